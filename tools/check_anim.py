#!/usr/bin/env python3
"""Fails when an animation is shipped half-wired: an Animator in a scene or template without a
controller (it would never play), or a clip or controller under assets/anim that nothing uses (built
for something, then never attached).

A controller is used when some Animator names it, directly or through a template copy's overrides; a
clip is used when a used controller plays it.

    tools/check_anim.py [ASSETS]      ASSETS defaults to the repository's assets/
"""
import json
import pathlib
import sys

PREFIX = "asset:anim/"


def _walk(value, pointer, visit):
    visit(value, pointer)
    if isinstance(value, dict):
        for k, v in value.items():
            _walk(v, f"{pointer}/{k}", visit)
    elif isinstance(value, list):
        for i, v in enumerate(value):
            _walk(v, f"{pointer}/{i}", visit)


def problems(assets):
    """One line per fault, each naming the file and the JSON pointer or the asset."""
    assets = pathlib.Path(assets)
    out, named, played = [], set(), {}
    for path in sorted(assets.rglob("*.json")):
        relative = path.relative_to(assets).as_posix()
        data = json.loads(path.read_text())

        names = {}  # JSON pointer of each object -> its path of names

        def visit(v, pointer, relative=relative, names=names):
            if not isinstance(v, dict):
                return
            parts = pointer.split("/")
            if len(parts) >= 2 and parts[-2] in ("objects", "children") or parts[-1] == "template":
                parent = pointer.rsplit("/children/", 1)[0] if parts[-2] == "children" else None
                here = names[pointer] = "/".join(filter(None, (names.get(parent), v.get("name", ""))))
                for c in v.get("components", []):
                    if c.get("type") != "Animator":
                        continue
                    controller = (c.get("fields") or {}).get("controller")
                    if controller:
                        named.add(controller)
                    else:
                        out.append(f"assets/{relative}: {here}: an Animator without a controller")
            for key, fields in (v.get("overrides") or {}).items():
                if key.endswith(":Animator") and isinstance(fields, dict) and fields.get("controller"):
                    named.add(fields["controller"])
        _walk(data, "", visit)
        if relative.startswith("anim/") and data.get("type") == "AnimatorController":
            played[PREFIX + relative[len("anim/"):-len(".json")]] = {
                s["clip"] for layer in data["fields"].get("layers", []) for s in layer.get("states", [])
                if isinstance(s, dict) and s.get("clip")}
    used_clips = set().union(*(played.get(c, set()) for c in named)) if named else set()
    for path in sorted((assets / "anim").glob("*.json")):
        name = PREFIX + path.stem
        kind = json.loads(path.read_text()).get("type")
        if kind == "AnimatorController" and name not in named:
            out.append(f"assets/anim/{path.name}: a controller that no Animator uses")
        elif kind == "AnimationClip" and name not in used_clips:
            out.append(f"assets/anim/{path.name}: a clip that no used controller plays")
    return out


def main(argv):
    root = pathlib.Path(argv[1]) if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "assets"
    found = problems(root)
    for line in found:
        print(line, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
