#!/usr/bin/env python3
"""Writes the level assets and lane templates under assets/ from the tables below.

Run from the repository root: python3 tools/make_levels.py. The JSON it writes is committed; edit the
tables here, not the files.
"""
import json
import pathlib

import lane_look

SPACING = 1.5  # metres between block pivots along +Z

COLOURS = {
    "Empty": [0.86, 0.86, 0.9], "Jumper": [0.55, 0.8, 1.0], "Bonus": [1.0, 0.85, 0.3],
    "Bomb": [0.62, 0.42, 0.9], "Death": [0.85, 0.1, 0.1], "Broken": [0.65, 0.5, 0.35],
    "Plus_1": [0.45, 0.85, 0.45], "Plus_2": [0.3, 0.75, 0.3], "Plus_3": [0.15, 0.6, 0.15],
    "Minus_1": [0.95, 0.6, 0.3], "Minus_2": [0.9, 0.45, 0.2], "Minus_3": [0.85, 0.3, 0.1],
}
SHORT = {"E": "Empty", "J": "Jumper", "$": "Bonus", "B": "Bomb", "D": "Death", "X": "Broken",
         "+1": "Plus_1", "+2": "Plus_2", "+3": "Plus_3", "-1": "Minus_1", "-2": "Minus_2", "-3": "Minus_3"}
MINUS_DISTANCE = {"Minus_1": 1, "Minus_2": 2, "Minus_3": 3}

# Each level: its lane (block kinds in order, the last one is the finish) and the rival's settings.
LEVELS = [
    dict(lane="E E E +1 E E J E E +2 E E E $ E E", minMoveDelay=1.2, maxMoveDelay=2.6, accuracy=0.5),
    dict(lane="E E E B E +1 E E -1 E J E B E E +2 E E $ E", minMoveDelay=1.0, maxMoveDelay=2.4, accuracy=0.7),
    dict(lane="E E E +1 E X E E B E -2 E E D E +2 E X E E B E E E", minMoveDelay=0.9, maxMoveDelay=2.2,
         accuracy=0.8),
    dict(lane="E E E E -3 E +3 E E B X E D E -1 E E +2 E B E X E -2 E E D E E", minMoveDelay=0.8,
         maxMoveDelay=2.0, accuracy=0.9),
    dict(lane="E E E X E +2 E B E D E -2 E E X E +1 B E -3 E E +3 E D E E B E X E E", minMoveDelay=0.7,
         maxMoveDelay=1.8, accuracy=0.95),
]


def kinds_of(lane):
    kinds = [SHORT[k] for k in lane.split()]
    for i, k in enumerate(kinds):
        assert i >= MINUS_DISTANCE.get(k, 0), f"{k} at {i} would push back past the start"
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
    return {"template": {"name": f"Level{n:02d}", "children": [
        {"name": "Blocks", "components": [{"type": "BlockManager"}], "children": blocks}]}}


def avoid_indices(kinds):
    avoid = [i for i, k in enumerate(kinds) if k in ("Bomb", "Death", "Broken") or k.startswith("Minus")]
    for i in range(len(kinds)):
        assert any(i + d not in avoid for d in (1, 2, 3)), f"the rival would find no free target from {i}"
    return avoid


def main():
    root = pathlib.Path(__file__).resolve().parent.parent / "assets"
    lane_look.write_materials(root)
    for n, level in enumerate(LEVELS, start=1):
        kinds = kinds_of(level["lane"])
        write(root / f"templates/level{n:02d}.json", level_template(n, kinds))
        fields = {"levelPrefab": f"asset:templates/level{n:02d}", "minMoveDelay": level["minMoveDelay"],
                  "maxMoveDelay": level["maxMoveDelay"], "accuracy": level["accuracy"],
                  "avoidIndices": avoid_indices(kinds)}
        write(root / f"levels/level{n:02d}.json", {"type": "LevelData", "fields": fields})


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1) + "\n")


if __name__ == "__main__":
    main()
