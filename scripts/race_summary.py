#!/usr/bin/env python3
"""Reads a game trace (JSON Lines, as --trace writes it) on standard input and prints what a player
would want to know of the race: each level with its result, the time from the first press to the
player's finish, and the coins; then the totals. Lines that are not trace events are skipped."""
import json
import sys


def summarise(lines):
    levels = []
    level = None
    coins = None
    for line in lines:
        try:
            event = json.loads(line)
        except ValueError:
            continue
        if not isinstance(event, dict):
            continue
        kind, t = event.get("event"), event.get("t", 0.0)
        if kind == "analytics" and event.get("status") == "Start":
            level = {"number": int(event.get("level", "0")) + 1, "result": "unfinished", "started": None,
                     "time": None, "coinsBefore": coins, "coins": coins}
            levels.append(level)
        elif kind == "label" and str(event.get("path", "")).endswith("TopBar/GoldIcon/CoinText"):
            if level is not None and level["started"] is None:
                try:
                    coins = int(event.get("text"))
                except (TypeError, ValueError):
                    continue
                level["coinsBefore"] = level["coins"] = coins
        elif kind == "game_state" and level is not None:
            state = event.get("state")
            if state == "LEVEL_PLAYING" and level["started"] is None:
                level["started"] = t
            elif state in ("LEVEL_BONUS", "LEVEL_FAIL") and level["result"] == "unfinished":
                level["result"] = "won" if state == "LEVEL_BONUS" else "failed"
                if level["started"] is not None:
                    level["time"] = t - level["started"]
        elif kind == "store_write" and event.get("key") == "coins":
            coins = event.get("value")
            if level is not None:
                level["coins"] = coins
    return levels


def report(levels):
    out = []
    for lv in levels:
        line = f"  level {lv['number']:<3} {lv['result']:<10}"
        line += f" {lv['time']:6.2f} s" if lv["time"] is not None else " " * 9
        if lv["coins"] is not None:
            gained = lv["coins"] - (lv["coinsBefore"] or 0)
            line += f"   coins {lv['coins']}" + (f" (+{gained})" if gained > 0 else "")
        out.append(line.rstrip())
    won = sum(lv["result"] == "won" for lv in levels)
    last = next((lv["coins"] for lv in reversed(levels) if lv["coins"] is not None), 0)
    out.append(f"  {won} of {len(levels)} level{'s' if len(levels) != 1 else ''} won, {last} coins in the save")
    return "\n".join(out)


if __name__ == "__main__":
    print(report(summarise(sys.stdin)))
