#!/usr/bin/env python3
"""The animation wiring check on a small planted content tree."""
import json
import pathlib
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import check_anim  # noqa: E402


def animator(controller=None):
    return {"type": "Animator", "fields": {"controller": controller}} if controller else {"type": "Animator"}


def controller(*clips):
    return {"type": "AnimatorController", "fields": {"layers": [
        {"name": "Base", "states": ["idle"] + [{"name": c, "clip": f"asset:anim/{c}"} for c in clips]}]}}


CLIP = {"type": "AnimationClip", "fields": {"length": 1, "curves": []}}


def tree(files):
    tmp = tempfile.TemporaryDirectory()
    for relative, data in files.items():
        path = pathlib.Path(tmp.name) / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(json.dumps(data))
    return tmp


WIRED = {
    "scenes/Main.json": {"objects": [
        {"name": "Canvas", "children": [{"name": "Text", "components": [animator("asset:anim/pulse")]}]},
        # A copy of a template whose own Animator is given its controller here.
        {"name": "Runner", "template": "asset:templates/runner",
         "overrides": {":Animator": {"controller": "asset:anim/run"}}}]},
    "templates/runner.json": {"template": {"name": "Runner", "components": [animator("asset:anim/run")]}},
    "anim/pulse.json": controller("beat"),
    "anim/run.json": controller("legs"),
    "anim/beat.json": CLIP,
    "anim/legs.json": CLIP,
}


class CheckAnimTest(unittest.TestCase):
    def test_fully_wired_content_passes(self):
        with tree(WIRED) as root:
            self.assertEqual(check_anim.problems(root), [])

    def test_each_half_wired_piece_is_named(self):
        files = dict(WIRED)
        files["scenes/Main.json"] = {"objects": [
            {"name": "Canvas", "children": [{"name": "Text", "components": [animator()]},
                                            {"name": "Coin", "components": [animator("asset:anim/run")]}]}]}
        files["anim/spare.json"] = controller("legs")   # plays a clip that is used elsewhere
        files["anim/orphan.json"] = CLIP
        with tree(files) as root:
            self.assertEqual(sorted(check_anim.problems(root)), [
                "assets/anim/beat.json: a clip that no used controller plays",  # its controller went unused
                "assets/anim/orphan.json: a clip that no used controller plays",
                "assets/anim/pulse.json: a controller that no Animator uses",
                "assets/anim/spare.json: a controller that no Animator uses",
                "assets/scenes/Main.json: Canvas/Text: an Animator without a controller",
            ])


if __name__ == "__main__":
    unittest.main()
