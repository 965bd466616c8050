#!/usr/bin/env python3
"""Plays shipped levels in the game and holds what happens to the level proof's model.

  python3 tools/level_game_check.py build/default/hoprace [--levels 3 8 15] [--seeds 4]

For each level and seed the game runs headless with the plausible human's presses (tools/level_proof.py;
seed k puts the first mistake on press k of every twenty). Then:
- the player's landings, deaths and returns must be the model's, block for block, within TOLERANCE;
- each of the rival's own jumps is replayed through the model: the landings, pushes, deaths and
  returns that follow must be the model's too, and the wait before each jump must lie within the
  level's delays;
- the rival's finish times over the seeds are printed beside the model's median.
Exits 1 naming the first disagreement.
"""
import argparse
import json
import pathlib
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import level_proof as lp  # noqa: E402
import make_levels  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent
FRAME = 1 / 60
TOLERANCE = 2.5 * FRAME  # a press or a wait ends on the first frame after its time
START = 1.0  # the first press, in seconds after the game starts


def run_game(exe, n, seed, presses, seconds, work):
    """The traced events of the game on level n with the given presses ((time, button) from 0)."""
    save = work / f"level{n}-seed{seed}"
    save.mkdir()
    (save / "settings.json").write_text(json.dumps({"level": n - 1}))
    script = save / "presses.input"
    script.write_text("".join(f"{START + t:.4f} tap-object JumpButton{a}\n" for t, a in presses))
    trace = save / "trace.jsonl"
    frames = int((START + seconds) / FRAME)
    subprocess.run([str(exe), "--headless", "--save-dir", str(save), "--assets", str(ROOT / "assets"),
                    "--seed", str(seed), "--frames", str(frames), "--input", str(script), "--trace", str(trace)],
                   check=True, capture_output=True)
    return [json.loads(line) for line in trace.read_text().splitlines() if line.strip()]


def racer_events(events, racer):
    return [e for e in events if e.get("racer") == racer and e["event"] in ("jump", "land", "death", "respawn")]


def compare(want, got, what):
    """want: model events (kind, block, time); got: traced ones. Returns the largest time error."""
    got = [(e["event"], e["block"], e["t"]) for e in got]
    assert [w[:2] for w in want] == [g[:2] for g in got], f"{what}: the model has {want}, the game {got}"
    worst = 0.0
    for (kind, block, t), (_, _, gt) in zip(want, got):
        worst = max(worst, abs(gt - t))
        assert abs(gt - t) <= TOLERANCE, f"{what}: {kind} on {block} at {gt:.3f} s, the model says {t:.3f} s"
    return worst


def check_player(kinds, events, t0, phase, what):
    model = []
    lp.human_race(kinds, phase, events=model)
    traced = [e for e in racer_events(events, "player") if e["event"] != "jump"]
    return compare([(k, b, t0 + t) for k, b, t in model], traced, what), t0 + model[-1][2]


def check_rival(kinds, level, events, t0, what):
    """Replays the rival's own jumps; returns the largest time error, the number of jumps and its finish."""
    traced = racer_events(events, "rival")
    own = []  # indices of the rival's own jumps: those that do not start on the frame of a push landing
    for k, e in enumerate(traced):
        pushed = k > 0 and traced[k - 1]["event"] == "land" and traced[k - 1]["frame"] == e["frame"]
        if e["event"] == "jump" and not pushed:
            own.append(k)
    worst, ready, finish, where = 0.0, t0, None, 0
    for m, k in enumerate(own):
        jump = traced[k]
        assert jump["from"] == where, f"{what}: the rival jumps from {jump['from']}, the model left it on {where}"
        wait = jump["t"] - ready
        low, high = level["minMoveDelay"], level["maxMoveDelay"]
        assert low - TOLERANCE <= wait <= high + TOLERANCE, f"{what}: the rival waited {wait:.3f} s"
        end = own[m + 1] if m + 1 < len(own) else len(traced)
        after = [e for e in traced[k + 1:end] if e["event"] != "jump"]
        stay = traced[end]["t"] - after[-1]["t"] if end < len(traced) and after else 0.0
        model = []
        lp.settle(kinds, jump["to"], jump["t"] + lp.JUMP, stay, model)
        # A race cut off by the end of the run traces only the start of what the model foresees.
        worst = max(worst, compare(model[:len(after)], after, f"{what}, rival jump {m + 1}"))
        if model and model[-1][1] == len(kinds) - 1 and len(after) == len(model):
            finish = model[-1][2]
        ready = after[-1]["t"] if after else jump["t"]
        where = after[-1]["block"] if after else jump["to"]
    return worst, len(own), finish


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("exe", type=pathlib.Path, help="the game's executable")
    parser.add_argument("--levels", type=int, nargs="+", default=[3, 8, 15])
    parser.add_argument("--seeds", type=int, default=4, help="how many runs a level")
    parser.add_argument("--first-seed", type=int, default=1)
    args = parser.parse_args(argv)
    proved = {n: (level, kinds, avoid, row) for n, level, kinds, avoid, row in make_levels.proved_levels()}
    failed = False
    with tempfile.TemporaryDirectory() as tmp:
        for n in args.levels:
            level, kinds, avoid, row = proved[n]
            rival_finishes, worst, jumps, wins, agree = [], 0.0, 0, 0, 0
            try:
                for seed in range(args.first_seed, args.first_seed + args.seeds):
                    presses = []
                    human = lp.human_race(kinds, seed, presses)
                    events = run_game(args.exe, n, seed, presses, 2.5 * max(human, row["rival_median"]),
                                      pathlib.Path(tmp))
                    t0 = next(e["t"] for e in events if e["event"] == "jump" and e["racer"] == "player")
                    what = f"level {n}, seed {seed}"
                    err, player_finish = check_player(kinds, events, t0, seed, what)
                    rerr, count, rival_finish = check_rival(kinds, level, events, t0, what)
                    worst, jumps = max(worst, err, rerr), jumps + count
                    finishes = [e["racer"] for e in events if e["event"] == "finish"]
                    won = bool(finishes) and finishes[0] == "player"
                    wins += won
                    if rival_finish is not None:
                        rival_finishes.append(rival_finish - t0)
                        # On a tie the game meets the player's finish first.
                        first = player_finish <= rival_finish + FRAME / 2
                        agree += won == first
                        if won != first:
                            print(f"{what}: the player {'won' if won else 'lost'}, landing at "
                                  f"{player_finish - t0:.3f} s and the rival at {rival_finish - t0:.3f} s")
            except AssertionError as e:
                print(f"FAIL {e}", file=sys.stderr)
                failed = True
                continue
            game_median = f"{statistics.median(rival_finishes):.2f}" if rival_finishes else "-"
            print(f"level {n:2d}: {args.seeds} runs, {jumps} rival jumps replayed, largest time error "
                  f"{worst * 1000:.0f} ms; the player won {wins}, as the model's times say in {agree} of "
                  f"{len(rival_finishes)} finished races; rival finishes {game_median} s median "
                  f"({', '.join(f'{t:.2f}' for t in rival_finishes)}), the model's median "
                  f"{row['rival_median']:.2f} s")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
