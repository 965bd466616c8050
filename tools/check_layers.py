#!/usr/bin/env python3
"""Fails on an #include that reaches up or sideways between the code's layers.

    engine   (src/engine)    sees itself
    backends (src/backends)  sees itself and the engine
    game     (src/game)      sees itself and the engine
    app      (src/app)       sees everything

A quoted include is resolved by its first path part against the folders of each layer; an include that
names no known folder is an error too, so a new folder has to be placed in a layer before it is used.
Device and physics library headers are allowed in the backends only.

    tools/check_layers.py [ROOT]      ROOT defaults to the repository
"""
import pathlib
import re
import sys

LAYERS = ("engine", "backends", "game", "app")
SEES = {
    "engine": {"engine"},
    "backends": {"backends", "engine"},
    "game": {"game", "engine"},
    "app": {"app", "game", "backends", "engine"},
}
# Libraries that only a backend may talk to.
BACKEND_ONLY = re.compile(
    r"^(SDL|epoxy/|GL/|GLES|ft2build|freetype|fontconfig/|stb_|bt[A-Z]|LinearMath/|BulletCollision/|"
    r"BulletDynamics/|emscripten)")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.M)
SOURCES = (".h", ".hpp", ".cpp", ".cc")


def layer_roots(src):
    """Maps the first part of an include path to the layer whose include root holds that folder."""
    roots = {"app": "app"}
    for layer, root in (("engine", src / "engine"), ("backends", src / "backends"), ("game", src / "game")):
        if root.is_dir():
            for d in root.iterdir():
                if d.is_dir():
                    roots[d.name] = layer
    return roots


def layer_of(src, path):
    rel = path.relative_to(src).parts
    return rel[0] if rel and rel[0] in LAYERS else None


def check(root):
    src = root / "src"
    roots = layer_roots(src)
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCES or not path.is_file():
            continue
        layer = layer_of(src, path)
        if layer is None:
            faults.append(f"{path.relative_to(root)}: not inside a layer folder ({', '.join(LAYERS)})")
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for m in INCLUDE.finditer(text):
            kind, name = m.group(1), m.group(2)
            line = text.count("\n", 0, m.start()) + 1
            where = f"{path.relative_to(root)}:{line}"
            if kind == "<":
                if BACKEND_ONLY.match(name) and layer != "backends":
                    faults.append(f"{where}: <{name}> belongs in src/backends only")
                continue
            if name.startswith(".") or "/" not in name:
                faults.append(f'{where}: "{name}" must be a path from a layer root (folder/file.h)')
                continue
            target = roots.get(name.split("/", 1)[0])
            if target is None:
                faults.append(f'{where}: "{name}" names no folder of any layer')
            elif target not in SEES[layer]:
                faults.append(f'{where}: "{name}" reaches from the {layer} into the {target}')
    return faults


def main(argv):
    root = pathlib.Path(argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    faults = check(root)
    for f in faults:
        print(f, file=sys.stderr)
    if faults:
        print(f"check_layers: {len(faults)} include(s) break the layers", file=sys.stderr)
        return 1
    print("check_layers: every include stays in its layer or below")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
