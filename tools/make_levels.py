#!/usr/bin/env python3
"""The level assets and lane templates under assets/, from the tables below; every level is proved
winnable before it is written.

tools/generate.py writes (or with --check, checks) what outputs() returns; edit the tables here, not
the files. Run on its own (python3 tools/make_levels.py) it prints the table of docs/levels.md first.
"""
import sys

import lane_look
import level_proof
import level_props
import level_rewards
import scene_tutorial
import wallrun_course
from content_kit import SPACING, json_bytes

COLOURS = {
    "Empty": [0.86, 0.86, 0.9], "Jumper": [0.55, 0.8, 1.0], "Bonus": [1.0, 0.85, 0.3],
    "Bomb": [0.62, 0.42, 0.9], "Death": [0.85, 0.1, 0.1], "Broken": [0.65, 0.5, 0.35],
    "Plus_1": [0.45, 0.85, 0.45], "Plus_2": [0.3, 0.75, 0.3], "Plus_3": [0.15, 0.6, 0.15],
    "Minus_1": [0.95, 0.6, 0.3], "Minus_2": [0.9, 0.45, 0.2], "Minus_3": [0.85, 0.3, 0.1],
}
SHORT = {"E": "Empty", "J": "Jumper", "$": "Bonus", "B": "Bomb", "D": "Death", "X": "Broken",
         "+1": "Plus_1", "+2": "Plus_2", "+3": "Plus_3", "-1": "Minus_1", "-2": "Minus_2", "-3": "Minus_3"}

# Each level: its lane (block kinds in order, the last one is the finish), the rival's settings and the
# kinds of block the rival tries not to land on. Level by level the lanes grow and fill with hazards
# until most blocks leave one safe jump, and the rival aims better and avoids more; its delays are tuned
# so that the race tightens (docs/levels.md). The first two lanes fit the tutorial's presses.
LEVELS = [
    dict(lane="E E E E E E E E +2 E E E E +2 E E",
         minMoveDelay=0.37, maxMoveDelay=0.55, accuracy=0.85, avoid="B"),
    dict(lane="E B E B B E E E E $ E +1 +2 E $ E B E",
         minMoveDelay=0.4, maxMoveDelay=0.59, accuracy=0.88, avoid="B"),
    dict(lane="E E E D B E E X D D E E D B E E D D E E",
         minMoveDelay=0.39, maxMoveDelay=0.54, accuracy=0.9, avoid="B D"),
    dict(lane="E D E D D E $ D B E B D E D E B E B B J E E",
         minMoveDelay=0.48, maxMoveDelay=0.66, accuracy=0.91, avoid="B D"),
    dict(lane="E E D B E B B X E D B E $ D E B E B D E E E $ E",
         minMoveDelay=0.37, maxMoveDelay=0.5, accuracy=0.915, avoid="B D"),
    dict(lane="E J J B B $ D E B E D B E B E B D X D E D D E E E E",
         minMoveDelay=0.37, maxMoveDelay=0.49, accuracy=0.92, avoid="B D"),
    dict(lane="E E E D D E D $ B D J B D $ X X B E D J D B E B X $ E E",
         minMoveDelay=0.34, maxMoveDelay=0.45, accuracy=0.93, avoid="B D"),
    dict(lane="E D E B E X B D E J B B E E B B E D E D E D D X B J B D E E",
         minMoveDelay=0.41, maxMoveDelay=0.53, accuracy=0.935, avoid="B D"),
    dict(lane="E B E B D E E E B E D E J D E -1 E -3 E D J D B X E -2 D $ E E E E",
         minMoveDelay=0.36, maxMoveDelay=0.45, accuracy=0.94, avoid="B D -1 -2 -3"),
    dict(lane="E E D B J D J B B E E X B D $ E B -3 E B D E E B D X E B B E D -2 E E",
         minMoveDelay=0.39, maxMoveDelay=0.49, accuracy=0.95, avoid="B D -1 -2 -3"),
    dict(lane="E E E B -3 E -3 E E -3 D E D B E E B $ B B E D B X $ B D E D $ B E B B E E",
         minMoveDelay=0.33, maxMoveDelay=0.41, accuracy=0.955, avoid="B D -1 -2 -3"),
    dict(lane="E B E B B E $ D D X D E D B E E B D E E B E J D B E D E B E D E B E B B E E",
         minMoveDelay=0.44, maxMoveDelay=0.53, accuracy=0.96, avoid="B D -1 -2 -3"),
    dict(lane="E D D X E B D J E B D E E B B X -1 B E B B E D E E X E D B E B E -2 $ B E B -3 X E",
         minMoveDelay=0.39, maxMoveDelay=0.46, accuracy=0.97, avoid="B D -1 -2 -3"),
    dict(lane="E D E -1 -3 J E B B E D B E D E D E D E -1 B E B E E B B J E -1 B E D B E D B E B -1 J E",
         minMoveDelay=0.38, maxMoveDelay=0.45, accuracy=0.975, avoid="B D -1 -2 -3"),
    dict(lane="E D B X E B -2 J E B B E E D -1 E B B E D -2 E E E D -1 E D B E $ J B -1 $ D E D E D D $ E E",
         minMoveDelay=0.33, maxMoveDelay=0.38, accuracy=0.98, avoid="B D -1 -2 -3"),
]


def kinds_of(lane):
    kinds = [SHORT[k] for k in lane.split()]
    for i, k in enumerate(kinds):
        assert i + level_proof.PUSH.get(k, 0) >= 0, f"{k} at {i} would push back past the start"
    assert kinds[0] == "Empty" and kinds[-1] == "Empty", "start and finish stand on plain blocks"
    return kinds


def block(i, kind, last):
    obj = {"template": "asset:templates/block", "name": f"Block{i:02d}", "position": [0, 0, i * SPACING],
           "overrides": {":Block": {"blockType": kind},
                         ":MeshRenderer": {"overrideColor": True, "color": COLOURS[kind]}}}
    obj["children"] = lane_look.block_marks(i, kind) + (lane_look.finish_gate() if last else [])
    if last:
        obj["children"] += [{"name": "Finish", "tag": "Finish", "position": [0, 1, 0],
                            "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1, 2, 1]}}]}]
    return obj


def level_template(n, kinds):
    blocks = [block(i, k, i == len(kinds) - 1) for i, k in enumerate(kinds)]
    template = {"template": {"name": f"Level{n:02d}", "children": [
        {"name": "Blocks", "components": [{"type": "BlockManager"}], "children": blocks}]
        + wallrun_course.level_scenery(n, len(kinds), level_props.props)}}
    level_rewards.add(template, n, kinds)
    return template


PLAIN = ("Empty", "Jumper", "Bonus")


def avoid_indices(kinds, avoid_kinds):
    avoided = {SHORT[k] for k in avoid_kinds.split()}
    avoid = [i for i, k in enumerate(kinds) if k in avoided]
    for i in range(len(kinds)):
        assert any(i + d not in avoid for d in (1, 2, 3)), f"the rival would find no free target from {i}"
    return avoid


def check_level(n, level, kinds, avoid):
    """Fails unless the level can be won; a tutorial level must also fit its tutorial's presses."""
    for i in range(len(kinds)):
        level_proof.settle(kinds, i, 0, 0)  # no push chain may loop
    player, rival, _ = level_proof.prove(kinds, level["minMoveDelay"], level["accuracy"], avoid,
                                         level_proof.WIN_MARGIN)
    if n <= len(scene_tutorial.TUTORIAL_PRESSES):
        i = 0
        for press in scene_tutorial.TUTORIAL_PRESSES[n - 1]:
            i = min(i + press, len(kinds) - 1)
            assert kinds[i] in PLAIN, f"the tutorial's press of {press} lands on {kinds[i]} at {i}"
    return player, rival


def level_ref(n):
    return f"asset:levels/level{n:02d}"


def level_refs():
    """The level assets in play order, as the Main scene's GameController lists them."""
    return [level_ref(n) for n in range(1, len(LEVELS) + 1)]


def proved_levels():
    """Each level's number, settings, block kinds, avoided blocks and figures (level_proof.measure); exits
    naming the level that cannot be won or that breaks the goals of level_proof.goal_problems."""
    out = []
    for n, level in enumerate(LEVELS, start=1):
        try:
            kinds = kinds_of(level["lane"])
            avoid = avoid_indices(kinds, level["avoid"])
            check_level(n, level, kinds, avoid)
        except AssertionError as e:
            sys.exit(f"level {n}: {e}")
        out.append((n, level, kinds, avoid, level_proof.measure(kinds, level, avoid)))
    problems = level_proof.goal_problems([row for *_, row in out])
    if problems:
        sys.exit("tools/make_levels.py: " + "; ".join(problems))
    return out


def levels_doc(proved):
    """docs/levels.md: how the races were measured, and the table."""
    return (DOC_HEAD + level_proof.table([row for *_, row in proved])).encode()


DOC_HEAD = """# Levels: how close the race is

Generated by `tools/make_levels.py` (through `tools/generate.py`); print the table with
`python3 tools/level_proof.py`. The model and its assumptions are described at the top of
`tools/level_proof.py`; in short, every player presses again 0.3 s after its racer can move:

- **Best player**: the fastest jumps (a search over every choice). Its margin is over the rival's
  *fastest* race (every delay its shortest, every choice the best), so the level can always be won.
- **Human**: looks one jump ahead and takes the button that ends farthest forward without a death (the
  sooner of two that end on one block, else the larger); every twentieth press is a mistake that takes the button one smaller (the 2 for the
  1). The time is the mean over the twenty places the first mistake can fall (worst in brackets). Its
  margin is over the rival's *median* race, of 400 seeded races under the rival's own rules; "Human wins"
  is the share of those races it beats.
- **Only 1 / 2 / 3**: a player who presses that one button the moment its racer can move; "never" when
  it comes round to the same block for ever. The share is of the rival's 400 races it beats.

Goals, checked whenever the levels are generated (so in `ctest`): the best player's margin is at least
0.5 s on every level; the human's margin is about 3 s on level 1, under 0.75 s on the last level, above 0
everywhere and never more than 0.5 s above the level before; from level 3 on no one-button player beats a
single race of the rival. Times are in seconds from the player's first press to the landing on the last
block (the finish trigger is reached 7 frames before that landing, by both racers alike).

"""


def outputs():
    files = {}
    proved = proved_levels()
    files["docs/levels.md"] = levels_doc(proved)
    for n, level, kinds, avoid, _ in proved:
        fields = {"levelPrefab": f"asset:templates/level{n:02d}", "minMoveDelay": level["minMoveDelay"],
                  "maxMoveDelay": level["maxMoveDelay"], "accuracy": level["accuracy"],
                  "avoidIndices": avoid}
        fields.update(level_rewards.level_fields(n))
        files[f"assets/templates/level{n:02d}.json"] = json_bytes(level_template(n, kinds))
        files[f"assets/levels/level{n:02d}.json"] = json_bytes({"type": "LevelData", "fields": fields})
    for name, material in {**level_props.materials(), **lane_look.materials()}.items():
        files[f"assets/materials/{name}.json"] = json_bytes(material)
    for relative, data in level_rewards.files().items():
        files[f"assets/{relative}"] = json_bytes(data)
    return files


if __name__ == "__main__":
    import generate
    print(level_proof.table([row for *_, row in proved_levels()]), end="")
    sys.exit(generate.main(["levels"] + sys.argv[1:]))
