#!/usr/bin/env python3
"""The level assets and lane templates under assets/, from the tables below; every level is proved
winnable before it is written.

tools/generate.py writes (or with --check, checks) what outputs() returns; edit the tables here, not
the files. Run on its own (python3 tools/make_levels.py) it prints each level's best times first.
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
# kinds of block the rival tries not to land on. Level by level the lanes grow and fill with hazards,
# and the rival waits less, aims better and avoids more; the first two lanes fit the tutorial's presses.
LEVELS = [
    dict(lane="E E E E E E E E +2 E E E E +2 E E",
         minMoveDelay=1.2, maxMoveDelay=2.6, accuracy=0.5, avoid="B"),
    dict(lane="E B E B B E E E E $ E +1 +2 E $ E B E",
         minMoveDelay=1.15, maxMoveDelay=2.48, accuracy=0.53, avoid="B"),
    dict(lane="E +1 E $ E E +1 +3 E D +1 +1 +3 +3 +2 E B E E E",
         minMoveDelay=1.09, maxMoveDelay=2.36, accuracy=0.57, avoid="B"),
    dict(lane="E E E E E $ E E E +3 D X +3 E E E $ J E E B E",
         minMoveDelay=1.04, maxMoveDelay=2.24, accuracy=0.6, avoid="B D"),
    dict(lane="E E E E E E +3 B E E +2 E +2 E E E +3 +3 E E E X D E",
         minMoveDelay=0.99, maxMoveDelay=2.12, accuracy=0.64, avoid="B D"),
    dict(lane="E +3 +2 E E E +2 E +1 E D E E E X +3 E E E -1 E X E +2 $ E",
         minMoveDelay=0.93, maxMoveDelay=2.0, accuracy=0.67, avoid="B D"),
    dict(lane="E E E X E +3 +1 +3 E E +3 D B E E X +1 +1 X E B E B D E E E E",
         minMoveDelay=0.88, maxMoveDelay=1.88, accuracy=0.7, avoid="B D"),
    dict(lane="E E B +1 E D J E E E E E +3 $ E X E E X -2 +2 +2 E $ -2 E +1 E E E",
         minMoveDelay=0.83, maxMoveDelay=1.76, accuracy=0.74, avoid="B D X"),
    dict(lane="E B -2 E J +1 E +3 E +1 +3 -2 E E E E E E E +3 D E E B -1 E E E X E E E",
         minMoveDelay=0.78, maxMoveDelay=1.64, accuracy=0.77, avoid="B D X"),
    dict(lane="E J E E B D E E D +2 E X $ E +2 E E $ E B E E E X $ E D +3 E +2 +3 $ -2 E",
         minMoveDelay=0.72, maxMoveDelay=1.52, accuracy=0.81, avoid="B D X"),
    dict(lane="E B E +2 E E J E E B E E E -1 E B E J E E B B +2 E +1 +3 J E X J +3 B $ X E E",
         minMoveDelay=0.67, maxMoveDelay=1.4, accuracy=0.84, avoid="B D X"),
    dict(lane="E E D E E E E E E X E B +1 E B E E E +3 +3 E X E X X $ $ D $ -2 E E E -1 +3 J E E",
         minMoveDelay=0.62, maxMoveDelay=1.28, accuracy=0.87, avoid="B D X -1 -2 -3"),
    dict(lane="E D E $ D E E J E J X E E D +2 B E B +3 -2 E +3 E E X J D E E E E +2 -2 E +3 -1 E +2 E E",
         minMoveDelay=0.56, maxMoveDelay=1.16, accuracy=0.91, avoid="B D X -1 -2 -3"),
    dict(lane="E E E $ X +3 D E E +1 J +1 E E -1 E -1 +3 -1 E E -3 X E E B E B -1 E E B E -2 +3 X E E E E E E",
         minMoveDelay=0.51, maxMoveDelay=1.04, accuracy=0.94, avoid="B D X -1 -2 -3"),
    dict(lane="E E X E B E D E E E +1 +3 B D J E E +2 D +1 E $ B E E D X E B E E -1 +3 E E J X E E E B +3 J E",
         minMoveDelay=0.46, maxMoveDelay=0.92, accuracy=0.98, avoid="B D X -1 -2 -3"),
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


# The player must beat the rival's best case by this much, so a win never rests on a single frame.
WIN_MARGIN = 0.5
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
    player, rival, _ = level_proof.prove(kinds, level["minMoveDelay"], level["accuracy"], avoid, WIN_MARGIN)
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
    """Each level's number, settings, block kinds, avoided blocks and both best times; exits naming the
    level that cannot be won."""
    out = []
    for n, level in enumerate(LEVELS, start=1):
        try:
            kinds = kinds_of(level["lane"])
            avoid = avoid_indices(kinds, level["avoid"])
            player, rival = check_level(n, level, kinds, avoid)
        except AssertionError as e:
            sys.exit(f"level {n}: {e}")
        out.append((n, level, kinds, avoid, player, rival))
    return out


def outputs():
    files = {}
    for n, level, kinds, avoid, _, _ in proved_levels():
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
    for n, _, kinds, _, player, rival in proved_levels():
        print(f"level {n:2d}: {len(kinds)} blocks, player's best {player:5.2f} s, rival's best {rival:5.2f} s")
    sys.exit(generate.main(["levels"] + sys.argv[1:]))
