#!/usr/bin/env python3
"""How a level plays out, by three kinds of player against the rival: proves that a lane can be won and
measures how close the race is.

Both racers follow the block rules of the game: a landing on Plus or Minus pushes the racer on at once; a
Bomb or Death block kills it, and it comes back RETURN_BLOCKS behind (block 0 at the least) RETURN_DELAY
seconds later; a Broken block shatters SHATTER seconds after the landing under a racer still on it, which
then falls into the death zone and comes back the same way. Every jump lasts JUMP seconds whatever its
length. The game's figures come from tools/lane_rules.json. A race's time is the landing on the last
block, counted from the player's first press, which also releases the rival.

The players, all pressing REACTION seconds after the racer can move again (a landing that stays, or the
return after a death):
- the best player takes the jumps of the fastest race (a search over every choice);
- the plausible human looks one jump ahead: it takes the button whose jump ends (after the pushes) the
  farthest forward without a death, the sooner one of two that end on the same block, else the larger; and one press in MISTAKE_EVERY is a
  mistake that takes the button one smaller (the 2 when it meant the 1). Which press is the first mistake
  is the phase: every phase from 1 to MISTAKE_EVERY is played and the human's time is their mean;
- a one-button player presses the same button the moment the racer can move again; a lane where that
  comes round to the same block again never lets it finish.

The rival is measured two ways: its fastest race (every delay its shortest, every choice the best its
avoid list allows, or any choice when its accuracy is below 1), which the best player must beat by
WIN_MARGIN; and RIVAL_RACES races that follow its rules with seeded draws (the delay uniform between its
bounds; the jump drawn from 1 to 3 again while it lands on an avoided block, then kept with the chance
accuracy, else drawn once more freely), whose median is what the human's margin is measured against.
"""
import heapq
import random
import statistics

from content_kit import LANE_RULES as RULES

JUMP = RULES["jumpSeconds"]
RETURN_DELAY = RULES["returnDelaySeconds"]
RETURN_BLOCKS = RULES["returnBlocks"]
SHATTER = RULES["brokenDipSeconds"] + RULES["brokenShakeSeconds"]  # the sink, then the shake
PUSH = RULES["pushes"]
KILLS = tuple(RULES["kills"])
# The proof's own assumptions, not the game's: the fall from the lane to the death zone below it
# (3 m at 9.81 m/s², rounded up), how fast a person presses again and how often they slip.
FALL = 0.8
REACTION = 0.3
MISTAKE_EVERY = 20
RIVAL_RACES = 400
WIN_MARGIN = 0.5
INF = float("inf")


def settle(kinds, i, t, wait, events=None):
    """Where a racer that lands on block i at time t can next act, and when: (block, time, finished).

    wait is how long it stays on a block before its next jump, which decides whether a Broken block
    shatters under it. events, a list, receives what the game traces on the way: ("land", block, time),
    ("death", block, time) and ("respawn", block, time).
    """
    log = events.append if events is not None else lambda e: None
    last = len(kinds) - 1
    seen = set()
    while True:
        log(("land", i, t))
        if i == last:
            return i, t, True
        assert i not in seen, f"pushes from block {i} go round in a loop"
        seen.add(i)
        kind = kinds[i]
        back = max(0, i - RETURN_BLOCKS)
        if kind in PUSH:
            i, t = min(max(i + PUSH[kind], 0), last), t + JUMP
        elif kind in KILLS:
            log(("death", i, t))
            log(("respawn", back, t + RETURN_DELAY))
            return back, t + RETURN_DELAY, False
        elif kind == "Broken" and wait >= SHATTER:
            log(("death", i, t + SHATTER + FALL))
            log(("respawn", back, t + SHATTER + FALL + RETURN_DELAY))
            return back, t + SHATTER + FALL + RETURN_DELAY, False
        else:
            return i, t, False


def _dies(kinds, i, wait):
    last = len(kinds) - 1
    while i != last and kinds[i] in PUSH:
        i = min(max(i + PUSH[kinds[i]], 0), last)
    return i != last and (kinds[i] in KILLS or (kinds[i] == "Broken" and wait >= SHATTER))


def fastest(kinds, wait, first_wait, allowed):
    """The earliest finish over all jump choices, and the blocks landed on by the jumps of that race.

    wait: time between a racer's arrival on a block and its next jump; first_wait the same at the start;
    allowed(i, a): whether the racer may jump a blocks from block i.
    """
    last = len(kinds) - 1
    best = {0: 0.0}
    path = {0: []}
    queue = [(0.0, 0)]
    finish, finish_path = INF, None
    while queue:
        t, i = heapq.heappop(queue)
        if t >= finish:
            break
        if t > best.get(i, INF):
            continue
        start = t + (first_wait if i == 0 and t == 0 else wait)
        for a in (1, 2, 3):
            if not allowed(i, a):
                continue
            target = min(i + a, last)
            j, arrive, finished = settle(kinds, target, start + JUMP, wait)
            if finished:
                if arrive < finish:
                    finish, finish_path = arrive, path[i] + [target]
                continue
            if arrive < best.get(j, INF):
                best[j] = arrive
                path[j] = path[i] + [target]
                heapq.heappush(queue, (arrive, j))
    return finish, finish_path


def player_best(kinds):
    """The best player's time and path; its first press is at 0."""
    return fastest(kinds, REACTION, 0.0, lambda i, a: True)


def rival_best(kinds, min_delay, accuracy, avoid):
    avoid = set(avoid)
    if accuracy < 1:
        allowed = lambda i, a: True
    else:
        allowed = lambda i, a: i + a not in avoid
    return fastest(kinds, min_delay, min_delay, allowed)


def human_choice(kinds, i):
    """The button the plausible human means to press on block i."""
    last = len(kinds) - 1

    def gain(a):
        target = min(i + a, last)
        if _dies(kinds, target, REACTION):
            return (-1, 0.0, a)
        j, t, finished = settle(kinds, target, 0.0, REACTION)
        return (last + 1 if finished else j, -t, a)

    return max((1, 2, 3), key=gain)


def human_race(kinds, phase, presses=None, events=None):
    """The plausible human's time when presses phase, phase + MISTAKE_EVERY, ... (from 1) are mistakes.

    presses, a list, receives (time, button) of every press; events what settle records.
    """
    last = len(kinds) - 1
    i, t, press = 0, 0.0, 0
    for _ in range(50 * len(kinds)):
        press += 1
        a = human_choice(kinds, i)
        if press % MISTAKE_EVERY == phase % MISTAKE_EVERY:
            a = a - 1 if a > 1 else 2
        start = t + (REACTION if press > 1 else 0.0)
        if presses is not None:
            presses.append((start, a))
        i, t, finished = settle(kinds, min(i + a, last), start + JUMP, REACTION, events)
        if finished:
            return t
    return INF


def human_time(kinds):
    """The plausible human's mean time over every phase of its mistakes, and its worst."""
    times = [human_race(kinds, phase) for phase in range(1, MISTAKE_EVERY + 1)]
    return statistics.fmean(times), max(times)


def one_button(kinds, a):
    """The time of a player who only ever presses the button of a blocks, at once; INF when it never
    gets there."""
    last = len(kinds) - 1
    i, t = 0, 0.0
    seen = set()
    while i not in seen:
        seen.add(i)
        i, t, finished = settle(kinds, min(i + a, last), t + JUMP, 0.0)
        if finished:
            return t
    return INF


def rival_race(kinds, min_delay, max_delay, accuracy, avoid, rng):
    """One race of the rival under its rules, with rng's draws; INF if it takes absurdly long."""
    last = len(kinds) - 1
    avoid = set(avoid)
    i, t, landed = 0, 0.0, False
    for _ in range(50 * len(kinds)):
        delay = rng.uniform(min_delay, max_delay)
        free = any(i + d not in avoid for d in (1, 2, 3))
        a = rng.randrange(1, 4)
        while free and i + a in avoid:
            a = rng.randrange(1, 4)
        if rng.random() > accuracy:
            a = rng.randrange(1, 4)
        # The delay drawn on landing decides whether a Broken block holds (a return does not set it off).
        if landed and kinds[i] == "Broken" and delay >= SHATTER:
            i, t, landed = max(0, i - RETURN_BLOCKS), t + SHATTER + FALL + RETURN_DELAY, False
            continue
        target = min(i + a, last)
        j, arrive, finished = settle(kinds, target, t + delay + JUMP, 0.0)
        if finished:
            return arrive
        i, t, landed = j, arrive, not _dies(kinds, target, 0.0)
    return INF


def rival_times(kinds, level, avoid, races=RIVAL_RACES):
    """The rival's times over races seeded races (the seeds are the race numbers)."""
    args = (level["minMoveDelay"], level["maxMoveDelay"], level["accuracy"], avoid)
    return sorted(rival_race(kinds, *args, random.Random(seed)) for seed in range(races))


def prove(kinds, min_delay, accuracy, avoid, margin):
    """Asserts the player's best path wins by at least margin seconds; returns both times and the path."""
    player, path = player_best(kinds)
    rival, _ = rival_best(kinds, min_delay, accuracy, avoid)
    assert path is not None, "the player cannot reach the finish"
    assert player + margin <= rival, f"the player's best {player:.2f} s does not beat the rival's {rival:.2f} s"
    return player, rival, path


def measure(kinds, level, avoid):
    """One level's figures: every player's time and margin, and the share of the rival's races each
    one-button player beats."""
    best, _ = player_best(kinds)
    human, human_worst = human_time(kinds)
    fastest_rival, _ = rival_best(kinds, level["minMoveDelay"], level["accuracy"], avoid)
    rival = rival_times(kinds, level, avoid)
    median = statistics.median(rival)

    def beaten(t):
        return sum(r > t for r in rival) / len(rival)

    buttons = {a: one_button(kinds, a) for a in (1, 2, 3)}
    return dict(blocks=len(kinds), best=best, human=human, human_worst=human_worst,
                rival_fastest=fastest_rival, rival_median=median, best_margin=fastest_rival - best,
                human_margin=median - human, human_wins=beaten(human),
                buttons=buttons, button_wins={a: beaten(t) for a, t in buttons.items()})


# The goals every shipped level list meets, level by level.
FIRST_HUMAN_MARGIN = (2.5, 3.5)  # about 3 s on the first level
LAST_HUMAN_MARGIN = 0.75  # under this on the last
HUMAN_MARGIN_RISE = 0.5  # never more than this above the level before
ONE_BUTTON_FROM = 3  # from this level on, no one-button player beats a single race of the rival


def goal_problems(rows):
    """What breaks the goals in rows (each level's measure, in play order), as sentences; [] when none."""
    out = []
    for n, row in enumerate(rows, start=1):
        if row["best_margin"] < WIN_MARGIN:
            out.append(f"level {n}: the best player beats the rival's fastest race by {row['best_margin']:.2f} s, "
                       f"under {WIN_MARGIN} s")
        if row["human_margin"] <= 0:
            out.append(f"level {n}: the plausible human loses to the rival's median race by "
                       f"{-row['human_margin']:.2f} s")
        if n > 1 and row["human_margin"] > rows[n - 2]["human_margin"] + HUMAN_MARGIN_RISE:
            out.append(f"level {n}: the human's margin {row['human_margin']:.2f} s rises more than "
                       f"{HUMAN_MARGIN_RISE} s above level {n - 1}'s {rows[n - 2]['human_margin']:.2f} s")
        winners = [a for a, share in row["button_wins"].items() if share > 0]
        if n >= ONE_BUTTON_FROM and winners:
            out.append(f"level {n}: pressing only the {winners[0]} button beats the rival "
                       f"{row['button_wins'][winners[0]]:.0%} of the time")
    if rows:
        low, high = FIRST_HUMAN_MARGIN
        if not low <= rows[0]["human_margin"] <= high:
            out.append(f"level 1: the human's margin {rows[0]['human_margin']:.2f} s is not between {low} and {high} s")
        if rows[-1]["human_margin"] >= LAST_HUMAN_MARGIN:
            out.append(f"level {len(rows)}: the human's margin {rows[-1]['human_margin']:.2f} s is not under "
                       f"{LAST_HUMAN_MARGIN} s")
    return out


def table(rows):
    """The figures as a Markdown table, one line a level."""

    def secs(t):
        return "never" if t == INF else f"{t:.2f}"

    lines = ["| Level | Blocks | Best player | Margin | Human (worst) | Margin | Human wins | Rival fastest | "
             "Rival median | Only 1 | Only 2 | Only 3 |",
             "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|---|---|"]
    for n, r in enumerate(rows, start=1):
        buttons = [f"{secs(r['buttons'][a])} ({r['button_wins'][a]:.0%})" for a in (1, 2, 3)]
        lines.append(f"| {n} | {r['blocks']} | {r['best']:.2f} | {r['best_margin']:.2f} | {r['human']:.2f} "
                     f"({r['human_worst']:.2f}) | {r['human_margin']:.2f} | {r['human_wins']:.0%} | "
                     f"{r['rival_fastest']:.2f} | {r['rival_median']:.2f} | " + " | ".join(buttons) + " |")
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    import make_levels
    print(table([row for *_, row in make_levels.proved_levels()]), end="")
