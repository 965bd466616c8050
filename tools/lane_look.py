"""How blocks, the finish and the jump buttons look: the children that mark them, for make_levels.py
and make_main_scene.py. Labels are TextLabels without a UiRect (drawn standing in the world); icons are
quads with a sprite material lying on the block's top face."""

TOP = [0, 0.505, 0]           # just above a unit block's top face
MARK_AT = [0, 0.505, 0.1]     # the kind's mark, a little behind the middle of the top face
NUMBER_AT = [0, 0.506, -0.33]  # the block's number, along the top face's near edge
# No wider than its arch's banner (1.3 wide), so that the two lanes' labels stand apart.
FINISH_TEXT_SIZE = 28
BANNER_WIDTH = 1.3
FLAT = [90, 0, 0]             # a label or quad turned to lie on a top face, reading away from the camera

# Each kind: what lies on its top face, as ("text", string, colour) or ("icon", sprite name).
MARKS = {
    "Jumper": ("text", "\u2191", [0.1, 0.35, 0.7]),
    "Bonus": ("icon", "coin"),
    "Bomb": ("icon", "icon_bomb"),
    "Death": ("icon", "icon_skull"),
    "Broken": ("icon", "icon_crack"),
    "Plus_1": ("text", "+1", [1, 1, 1]), "Plus_2": ("text", "+2", [1, 1, 1]), "Plus_3": ("text", "+3", [1, 1, 1]),
    "Minus_1": ("text", "\u22121", [1, 1, 1]), "Minus_2": ("text", "\u22122", [1, 1, 1]),
    "Minus_3": ("text", "\u22123", [1, 1, 1]),
}
ICON_MATERIALS = ("coin", "icon_bomb", "icon_skull", "icon_crack", "icon_finish")


def label(name, text, size, colour, **placement):
    return {"name": name, **placement,
            "components": [{"type": "TextLabel", "fields": {"text": text, "fontSize": size, "color": colour}}]}


def icon(name, sprite, **placement):
    return {"name": name, **placement, "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "quad", "material": f"asset:materials/{sprite}"}}]}


def block_marks(i, kind):
    """The block's number and its kind's mark, on its top face. A broken block shows only its cracks:
    everything on it must be a mesh, so that all of it vanishes when it shatters."""
    marks = [] if kind == "Broken" else [label("Number", str(i), 26, [0.2, 0.22, 0.3, 0.8], position=NUMBER_AT,
                                               rotation=FLAT)]
    mark = MARKS.get(kind)
    if mark and mark[0] == "text":
        marks.append(label("Mark", mark[1], 52, mark[2], position=MARK_AT, rotation=FLAT))
    elif mark:
        marks.append(icon("Mark", mark[1], position=MARK_AT, rotation=FLAT, scale=[0.62, 0.62, 1]))
    return marks


def finish_gate():
    """A chequered floor and an arch with a chequered banner over the last block."""
    post = lambda x: {"name": f"Post{'L' if x < 0 else 'R'}", "position": [x, 1.2, 0], "scale": [0.12, 1.2, 0.12],
                      "components": [{"type": "MeshRenderer", "fields": {"mesh": "cylinder", "overrideColor": True,
                                                                         "color": [1, 1, 1]}}]}
    banner = {"name": "Banner", "position": [0, 2.35, 0], "scale": [BANNER_WIDTH, 0.45, 0.08],
              "components": [{"type": "MeshRenderer", "fields": {"mesh": "cube",
                                                                 "material": "asset:materials/icon_finish"}}]}
    return [icon("Floor", "icon_finish", position=TOP, rotation=FLAT, scale=[0.96, 0.96, 1]),
            post(-0.62), post(0.62), banner,
            label("FinishText", "FINISH", FINISH_TEXT_SIZE, [0.95, 0.2, 0.25], position=[0, 2.85, 0])]


def button_label(n):
    """The jump count on a jump button's top face; the scale undoes the button's own (0.7, 0.3, 0.5)."""
    return label("Label", str(n), 44, [1, 1, 1], position=[0, 0.51, 0], rotation=FLAT, scale=[1 / 0.7, 1 / 0.5, 1])


def materials():
    """One material per icon sprite, so quads can show them: {file name: asset}."""
    return {sprite: {"type": "Material", "fields": {"name": sprite, "baseMap": sprite}} for sprite in ICON_MATERIALS}
