"""Proves that a lane can be won: a search over the player's jumps (1 to 3 blocks) finds a path to the
finish that beats the rival's best case, its shortest possible race.

Both racers follow the block rules of the game: a landing on Plus or Minus pushes the racer on at once; a
Bomb or Death block kills it, and it comes back RETURN_BLOCKS behind (block 0 at the least) RETURN_DELAY
seconds later; a Broken block shatters SHATTER seconds after the landing under a racer still on it, which
then falls into the death zone and comes back the same way. Every jump lasts JUMP seconds whatever its
length. The game's figures come from tools/lane_rules.json.

The player presses again PLAYER_REACTION seconds after each landing (a person, not a machine); the
first press starts the race and releases the rival, which then waits at least minMoveDelay after each
landing. With an accuracy below 1 the rival may ignore its avoid list, so its best case may too.
"""
import heapq

from content_kit import LANE_RULES as RULES

JUMP = RULES["jumpSeconds"]
RETURN_DELAY = RULES["returnDelaySeconds"]
RETURN_BLOCKS = RULES["returnBlocks"]
SHATTER = RULES["brokenDipSeconds"] + RULES["brokenShakeSeconds"]  # the sink, then the shake
PUSH = RULES["pushes"]
KILLS = tuple(RULES["kills"])
# The proof's own assumptions, not the game's: the fall from the lane to the death zone below it
# (3 m at 9.81 m/s², rounded up) and how fast a person presses again.
FALL = 0.8
PLAYER_REACTION = 0.4


def settle(kinds, i, t, wait):
    """Where a racer that lands on block i at time t can next act, and when: (block, time, finished).

    wait is how long it stays on a block before its next jump, which decides whether a Broken block
    shatters under it.
    """
    last = len(kinds) - 1
    seen = set()
    while True:
        if i == last:
            return i, t, True
        assert i not in seen, f"pushes from block {i} go round in a loop"
        seen.add(i)
        kind = kinds[i]
        if kind in PUSH:
            i, t = min(max(i + PUSH[kind], 0), last), t + JUMP
        elif kind in KILLS:
            return max(0, i - RETURN_BLOCKS), t + RETURN_DELAY, False
        elif kind == "Broken" and wait >= SHATTER:
            return max(0, i - RETURN_BLOCKS), t + SHATTER + FALL + RETURN_DELAY, False
        else:
            return i, t, False


def fastest(kinds, wait, first_wait, allowed):
    """The earliest finish over all jump choices, and the blocks landed on by the jumps of that race.

    wait: time between a racer's arrival on a block and its next jump; first_wait the same at the start;
    allowed(i, a): whether the racer may jump a blocks from block i.
    """
    last = len(kinds) - 1
    best = {0: 0.0}
    path = {0: []}
    queue = [(0.0, 0)]
    finish, finish_path = float("inf"), None
    while queue:
        t, i = heapq.heappop(queue)
        if t >= finish:
            break
        if t > best.get(i, float("inf")):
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
            if arrive < best.get(j, float("inf")):
                best[j] = arrive
                path[j] = path[i] + [target]
                heapq.heappush(queue, (arrive, j))
    return finish, finish_path


def player_best(kinds):
    return fastest(kinds, PLAYER_REACTION, 0.0, lambda i, a: True)


def rival_best(kinds, min_delay, accuracy, avoid):
    avoid = set(avoid)
    if accuracy < 1:
        allowed = lambda i, a: True
    else:
        allowed = lambda i, a: i + a not in avoid
    return fastest(kinds, min_delay, min_delay, allowed)


def prove(kinds, min_delay, accuracy, avoid, margin):
    """Asserts the player's best path wins by at least margin seconds; returns both times and the path."""
    player, path = player_best(kinds)
    rival, _ = rival_best(kinds, min_delay, accuracy, avoid)
    assert path is not None, "the player cannot reach the finish"
    assert player + margin <= rival, f"the player's best {player:.2f} s does not beat the rival's {rival:.2f} s"
    return player, rival, path
