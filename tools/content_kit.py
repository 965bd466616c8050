"""What every content tool shares: the scene-object builders, the lane's spacing, and how a generated
file is turned into the bytes that are committed.

Tools never write files themselves: each returns {path from the repository root: bytes} and
tools/generate.py writes or checks them all.
"""
import json
import pathlib
import struct
import zlib

SPACING = 1.5  # metres between block pivots along +Z
# The game's lane timings and distances, which the level proof and the racers' scene objects use;
# tests/lane/lane_rules_test.cpp holds the C++ code to the same table.
LANE_RULES = json.loads((pathlib.Path(__file__).resolve().parent / "lane_rules.json").read_text())
CENTRE = (0.5, 0.5)


def comp(t, enabled=True, **fields):
    """A component of type t; a disabled one says so, one without fields has none."""
    c = {"type": t}
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def obj(name, *components, children=(), **kw):
    """A scene object: its name, then kw (placement, tag, layer, active...), components, children."""
    o = {"name": name}
    o.update(kw)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def rect(pos=(0, 0), size=(100, 100), amin=CENTRE, amax=CENTRE, anchored=True):
    """A UiRect; anchored=False leaves the anchors to the component's defaults."""
    fields = dict(anchoredPosition=list(pos), size=list(size))
    if anchored:
        fields.update(anchorMin=list(amin), anchorMax=list(amax))
    return comp("UiRect", **fields)


def find(objects, path):
    """The object at path ("Canvas/TopBar/LevelText") in a list of root objects."""
    name, _, rest = path.partition("/")
    for o in objects:
        if o["name"] == name:
            return find(o.get("children", []), rest) if rest else o
    raise KeyError(path)


def component(o, type_name):
    """The first component of the given type on object o."""
    return next(c for c in o["components"] if c["type"] == type_name)


def json_bytes(data, indent=1):
    """The committed form of a JSON asset."""
    return (json.dumps(data, indent=indent) + "\n").encode()


def png_bytes(width, height, rgba):
    """An 8-bit RGBA PNG of rows top to bottom; rgba is a flat list of channel values."""
    stride = width * 4
    raw = b"".join(b"\x00" + bytes(rgba[y * stride:(y + 1) * stride]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
