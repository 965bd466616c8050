#!/usr/bin/env python3
"""Scenery along the lanes of every level: trees, rocks, a fence and a crowd, each drawn as one
instanced batch per sub-mesh (PropDrawer / PropDrawerMulti) from bare placement markers.

props(n, blocks) is called from make_levels.py's level_template(); materials() gives the materials it uses.
"""
import math
import random

from content_kit import SPACING, comp

LANE_BAND = (-2.5 - 0.5, 0.5 + 0.5)  # the rival's lane edge to the player's, with half a metre spare
COURSE_SIDE = 2.5                      # levels with a wall-run course keep the right side for it

MATERIALS = {"prop_bark": [0.45, 0.3, 0.2], "prop_leaves": [0.3, 0.65, 0.3], "prop_rock": [0.55, 0.55, 0.6],
             "prop_fence": [0.9, 0.85, 0.75], "prop_shirt": [0.9, 0.45, 0.35], "prop_skin": [0.95, 0.8, 0.65]}


def marker(name, pos, rot=0.0, scale=1.0):
    s = [round(scale, 3)] * 3
    return {"name": name, "position": [round(p, 3) for p in pos], "rotation": [0, round(rot, 1), 0], "scale": s}


def drawer(name, path, markers, meshes, materials, offsets=None, scales=None):
    mesh = comp("MeshFilter", subMeshes=meshes, subMeshOffsets=offsets or [], subMeshScales=scales or [])
    mats = [f"asset:materials/{m}" for m in materials]
    draw = (comp("PropDrawer", meshFilter=f"@{path}/{name}:MeshFilter", meshMaterial=mats[0]) if len(meshes) == 1
            else comp("PropDrawerMulti", meshFilter=f"@{path}/{name}:MeshFilter", meshMaterials=mats))
    return {"name": name, "components": [mesh, draw], "children": markers}


def sides(course):
    """The x of the scenery rows: both sides, or the left only beside a course."""
    return [-1] if course else [-1, 1]


def trees(rng, length, course):
    xs = [x for side in sides(course) for x in ((-6.5, -8.5) if side < 0 else (4.5, 6.5))]
    return [marker(f"Tree{i:02d}", (x + rng.uniform(-0.4, 0.4), 0, z + rng.uniform(-1, 1)), rng.uniform(0, 360),
                   rng.uniform(0.8, 1.3))
            for i, (x, z) in enumerate((x, z) for z in range(-6, int(length) + 12, 5) for x in xs)]


def rocks(rng, length, course):
    xs = [x for side in sides(course) for x in ((-4.2,) if side < 0 else (2.2,))]
    return [marker(f"Rock{i:02d}", (x + rng.uniform(-0.4, 0.4), 0.05, z), rng.uniform(0, 360), rng.uniform(0.3, 0.6))
            for i, (x, z) in enumerate((x, rng.uniform(0, length)) for _ in range(int(length / 6) + 2) for x in xs)]


def fence(length, course):
    xs = [x for side in sides(course) for x in ((-3.3,) if side < 0 else (1.3,))]
    return [marker(f"Post{i:03d}", (x, 0.4, i // len(xs) * SPACING)) for i, x in
            ((i, xs[i % len(xs)]) for i in range(len(xs) * (int(length / SPACING) + 2)))]


def crowd(rng, length):
    return [marker(f"Fan{i:02d}", (-10.5 - (i % 2) * 1.2, 0, 2 + i * 1.1), rng.uniform(-30, 30), rng.uniform(0.9, 1.1))
            for i in range(int(length / 1.1))]


def check_clear(group):
    for m in group["children"]:
        x = m["position"][0]
        assert not LANE_BAND[0] <= x <= LANE_BAND[1], f"{group['name']}/{m['name']} at x {x} stands in the lanes"


def props(n, blocks, course=False):
    """The Props object of level n, whose lane has blocks blocks; course keeps the right side free."""
    rng = random.Random(n)
    length = blocks * SPACING
    path = f"Level{n:02d}/Props"
    groups = [
        drawer("Trees", path, trees(rng, length, course), ["cylinder", "sphere"], ["prop_bark", "prop_leaves"],
               offsets=[[0, 0.75, 0], [0, 2.1, 0]], scales=[[0.3, 1.5, 0.3], [1.5, 1.5, 1.5]]),
        drawer("Rocks", path, rocks(rng, length, course), ["sphere"], ["prop_rock"], scales=[[1.4, 0.8, 1.1]]),
        drawer("Fence", path, fence(length, course), ["cube"], ["prop_fence"], scales=[[0.15, 0.8, 0.15]]),
        drawer("Crowd", path, crowd(rng, length), ["capsule", "sphere"], ["prop_shirt", "prop_skin"],
               offsets=[[0, 0.6, 0], [0, 1.45, 0]], scales=[[0.5, 0.6, 0.5], [0.35, 0.35, 0.35]]),
    ]
    for g in groups:
        check_clear(g)
    assert math.isfinite(length)
    return [{"name": "Props", "children": groups}]


def materials():
    """The materials the props use, as {file name: asset}; make_levels.py writes (or checks) them."""
    return {name: {"type": "Material", "fields": {"name": name, "baseColor": rgb + [1.0]}}
            for name, rgb in MATERIALS.items()}
