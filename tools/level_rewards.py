"""Per-level reward objects and looks: coins along the player's lane, multiplier gates over it, the bonus
staircase after the finish with a pulsing text over it, themed scenery, and one colour set per level.

make_levels.py calls add() from level_template() and level_fields() when it writes a level asset. The
rewards stand outside "Blocks", so the rival's copy of the lane has none: the rival races for the
finish, not for coins.
"""
import sys

import colour_distance
import level_proof
import scene_racers
from content_kit import SPACING

COIN_HEIGHT = 1.15  # the racer's capsule spans 0.5..1.7 over a block: a landing touches the coin
GATE_HEIGHT = 2.4  # the sign; its trigger hangs at a standing racer's feet (templates/gate.json): jumps miss it
SAFE = {"Empty"}
GATE_VALUES = ["MUL_2", "ADD_100", "MUL_3", "ADD_200", "MUL_2"]
NEGATIVE_GATES = ["MIN_100", "DIV_2", "MIN_200", "DIV_3"]

THEMES = [
    dict(name="meadow", floor=[0.45, 0.7, 0.4], wall=[0.9, 0.85, 0.75], enemy=[1.0, 0.35, 0.3],
         fog=[0.75, 0.88, 1.0], vfog=[0.8, 0.9, 1.0, 0.6], building=[0.7, 0.75, 0.85], side="side_grass",
         fence="fence_wood", crate="crate_wood"),
    dict(name="dusk", floor=[0.55, 0.4, 0.6], wall=[0.8, 0.6, 0.7], enemy=[1.0, 0.55, 0.2],
         fog=[0.95, 0.65, 0.55], vfog=[1.0, 0.7, 0.6, 0.6], building=[0.45, 0.35, 0.55], side="side_stone",
         fence="fence_iron", crate="crate_metal"),
    dict(name="ice", floor=[0.8, 0.9, 0.95], wall=[0.6, 0.75, 0.9], enemy=[0.9, 0.3, 0.1],
         fog=[0.85, 0.95, 1.0], vfog=[0.9, 0.95, 1.0, 0.7], building=[0.55, 0.7, 0.85], side="side_ice",
         fence="fence_ice", crate="crate_ice"),
    dict(name="desert", floor=[0.9, 0.78, 0.5], wall=[0.85, 0.6, 0.4], enemy=[0.8, 0.15, 0.15],
         fog=[1.0, 0.9, 0.7], vfog=[1.0, 0.9, 0.75, 0.5], building=[0.8, 0.65, 0.45], side="side_sand",
         fence="fence_bamboo", crate="crate_sand"),
]
# Metres from the camera, which rides 7.5 behind the player: the blocks around both racers stay clear and
# the far end of a long lane melts into the sky, which takes the fog colour at the horizon.
FOG_START, FOG_END = 16, 50
MATERIALS = ["wall", "floor", "floor_side", "enemy", "fence", "crate", "building", "fog", "background_city"]


def coin_blocks(kinds):
    """One coin in every three blocks from the second, on the first safe block of the three; never on the
    start or the finish."""
    coins = []
    for first in range(1, len(kinds) - 1, 3):
        safe = [i for i in range(first, min(first + 3, len(kinds) - 1)) if kinds[i] in SAFE]
        coins += safe[:1]
    return coins


def avoidable(kinds, i):
    """Whether the best player loses at most one press by never landing on block i."""
    barred = list(kinds)
    barred[i] = level_proof.KILLS[0]
    one_press = level_proof.JUMP + level_proof.REACTION
    return level_proof.player_best(barred)[0] <= level_proof.player_best(kinds)[0] + one_press


def gate_blocks(n, kinds):
    """A good gate late in the lane; from the second level a bad one earlier too, to be jumped over: on a
    block the lane lets a player miss, and none where every safe way leads across it."""
    def first_safe(start, fits=lambda i: True):
        return next((i for i in range(start, len(kinds) - 1) if kinds[i] in SAFE and fits(i)), None)
    gates = [(first_safe(int(len(kinds) * 0.7)), GATE_VALUES[(n - 1) % len(GATE_VALUES)], False)]
    good = gates[0][0]
    bad = first_safe(int(len(kinds) * 0.35), lambda i: i < good and avoidable(kinds, i)) if n >= 2 else None
    if bad is not None:
        gates.append((bad, NEGATIVE_GATES[(n - 2) % len(NEGATIVE_GATES)], True))
    return gates


def check(kinds, coins, gates):
    last = len(kinds) - 1
    for i in coins + [g[0] for g in gates]:
        assert 0 < i < last, f"reward object on block {i}: not on the start or the finish"
        assert kinds[i] in SAFE, f"reward object over a {kinds[i]} block {i}"
    assert len({g[0] for g in gates}) == len(gates), "two gates over one block"
    assert not set(coins) & {g[0] for g in gates}, "a coin under a gate would be touched by it"


def coin(i):
    return {"template": "asset:templates/coin", "name": f"Coin{i:02d}", "position": [0, COIN_HEIGHT, i * SPACING]}


def gate(i, value, negative):
    return {"template": "asset:templates/gate", "name": f"Gate{i:02d}", "position": [0, GATE_HEIGHT, i * SPACING],
            "overrides": {":Multiplier": {"value": value, "negative": negative}}}


def staircase(last_z):
    return {"name": "BonusSection", "position": [0, 0, last_z + 2.5], "components": [
        {"type": "BonusSection", "fields": {
            "stepPrefab": "asset:templates/bonus_step", "stepDims": [1.6, 0.4, 1.1], "numSteps": 10,
            "stepHeight": 0.45, "initialOffset": [0, 0, 0],
            "gradient": [{"time": 0, "color": [0.3, 0.85, 0.4]}, {"time": 0.5, "color": [1.0, 0.85, 0.2]},
                         {"time": 1, "color": [0.95, 0.25, 0.3]}]}}]}


def bonus_text(root_name, last_z):
    """Over the staircase, pulsing: a tap in the second after the finish leaps onto it."""
    return {"name": "BonusText", "position": [0, 3.4, last_z + 4], "components": [
        {"type": "TextLabel", "fields": {"text": "TAP FOR BONUS!", "fontSize": 55, "color": [1, 0.9, 0.3]}},
        {"type": "Animator", "fields": {"controller": "asset:anim/text_pulse"}},
        {"type": "TextController"},
        {"type": "ShownEvents", "fields": {"onShown": [{"target": f"@{root_name}/BonusText:TextController",
                                                         "method": "StartPulse"}]}}],
        "children": [{"name": "Highlight", "active": False, "position": [0, 0, 0.05], "scale": [4.2, 0.8, 1],
                      "components": [{"type": "MeshRenderer", "fields": {"mesh": "quad", "overrideColor": True,
                                                                           "color": [1, 0.5, 0.2, 0.35]}}]}]}


def level_plate(n):
    """A plate beside the start that wears the level's number."""
    return {"name": "LevelPlate", "position": [1.6, 0.6, 0], "scale": [0.9, 0.9, 0.1], "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "cube"}},
        {"type": "Collectible", "fields": {"value": n, "colorPair": {"color": [0.2, 0.6, 1.0],
                                                                     "emission": [0.1, 0.3, 0.6]}}}],
        "children": [{"name": "Label", "position": [0, 0, -0.6],
                      "components": [{"type": "TextLabel", "fields": {"fontSize": 50}}]}]}


def scenery(last_z):
    def part(name, material, position, scale, mesh="cube"):
        return {"name": name, "position": position, "scale": scale, "components": [
            {"type": "MeshRenderer", "fields": {"mesh": mesh, "material": f"asset:materials/{material}"}}]}
    length = last_z + 40
    buildings = [part(f"Building{k}", "building", [side * 14, 2, 8 + k * 12], [5, 10 + 3 * (k % 3), 5])
                 for k in range(4) for side in (-1, 1)]
    return {"name": "Scenery", "children": [
        part("Ground", "floor", [-1, -4, last_z / 2], [40, 1, length], "plane"),
        part("GroundEdge", "floor_side", [-1, -4.5, -6], [40, 1, 1]),
        part("FogWall", "fog", [-1, 4, last_z + 30], [60, 20, 1], "quad"),
        *[dict(b, name=f"{b['name']}{'L' if b['position'][0] < 0 else 'R'}") for b in buildings]]}


def add(template, n, kinds):
    """Adds the level's rewards and scenery to its template."""
    gates = gate_blocks(n, kinds)
    # A gate's trigger would touch a coin on its block: the gate takes the block.
    coins = [i for i in coin_blocks(kinds) if i not in {g[0] for g in gates}]
    check(kinds, coins, gates)
    last_z = (len(kinds) - 1) * SPACING
    template["template"]["children"] += [
        {"name": "Rewards", "children": [coin(i) for i in coins] + [gate(*g) for g in gates]},
        staircase(last_z), bonus_text(template["template"]["name"], last_z), level_plate(n), scenery(last_z)]
    return template


def level_fields(n):
    """The fields a level asset takes from here: its colour set."""
    return {"colorSet": f"asset:themes/{THEMES[(n - 1) % len(THEMES)]['name']}"}


def rival_looks_apart():
    """Exits naming the theme (or the rival's own part) whose colour the player's could be taken for, at
    full colour vision or red-green colour-blind (tools/colour_distance.py)."""
    player, rival = scene_racers.LOOKS["Player"], scene_racers.LOOKS["Rival"]
    rivals = [(f"themes/{t['name']}.json: enemyColor", t["enemy"]) for t in THEMES]
    rivals += [(f"tools/scene_racers.py: the rival's {part}", rival[part]) for part in ("limbs", "belly")]
    for where, colour in rivals:
        for part in ("body", "limbs"):
            near = colour_distance.too_close(colour, player[part])
            if near:
                seen = ", ".join(f"{vision} {d:.1f}" for vision, d in near.items())
                sys.exit(f"{where} {colour} is too near the player's {part} {player[part]}: {seen} "
                         f"(CIEDE2000 by vision; at least {colour_distance.MIN_DISTANCE:g} keeps the racers apart)")


def files():
    """The themes and their materials, as {path under assets/: asset}; make_levels.py writes them."""
    rival_looks_apart()
    out = {f"materials/{m}.json": {"type": "Material", "fields": {"name": m}} for m in MATERIALS}
    for t in THEMES:
        fields = {"floorColor": t["floor"], "floorSideTexture": t["side"], "wallColor": t["wall"],
                  "fenceTexture": t["fence"], "crateTexture": t["crate"], "enemyColor": t["enemy"],
                  "fogColor": t["fog"], "verticalFogColor": t["vfog"], "buildingColor": t["building"],
                  "fogStart": t.get("fog_start", FOG_START), "fogEnd": t.get("fog_end", FOG_END)}
        for m in MATERIALS:
            key = "".join(w.capitalize() if k else w for k, w in enumerate(m.split("_"))) + "Material"
            fields[key] = f"asset:materials/{m}"
        out[f"themes/{t['name']}.json"] = {"type": "ColorSet", "fields": fields}
    return out
