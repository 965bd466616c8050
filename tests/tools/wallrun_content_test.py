#!/usr/bin/env python3
"""The wall-run content: the runner clips animate parts the runner's body has, its controller takes what
NPCController sets, the course has no faces that fight, says how to start and has a round stick, and a
level course over the player's way is refused."""
import json
import pathlib
import sys
import unittest
from unittest import mock

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import course_view  # noqa: E402
import make_anim  # noqa: E402
import runner_body  # noqa: E402
import wallrun_course  # noqa: E402
from content_kit import comp, obj  # noqa: E402


def paths(o, prefix=""):
    here = f"{prefix}/{o['name']}" if prefix else o["name"]
    return {here}.union(*(paths(c, here) for c in o.get("children", [])))


class WallRunContentTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.anim = {p: json.loads(d) for p, d in make_anim.outputs().items()}

    def test_every_runner_clip_animates_parts_of_the_runners_body(self):
        body = paths(runner_body.model(obj, comp, [1, 0, 0], wallrun_course.HALF_HEIGHT))
        clips = {p: a for p, a in self.anim.items() if "/runner_" in p}
        self.assertEqual(len(clips), 7)
        for path, clip in clips.items():
            for curve in clip["fields"]["curves"]:
                self.assertIn(curve["path"], body, path)

    def test_the_runner_controller_takes_the_runners_parameters_and_plays_a_clip_in_each_state(self):
        fields = self.anim["assets/anim/runner.json"]["fields"]
        self.assertEqual(set(fields["triggers"]), {"run", "dance", "sad", "die"})
        self.assertEqual(set(fields["bools"]), {"jump", "fly"})
        states = {s["name"]: s["clip"] for s in fields["layers"][0]["states"]}
        for state in ("run", "jump", "fly", "dance", "sad", "die"):
            self.assertTrue(states[state].startswith("asset:anim/runner_"), state)
        moves = {(t["from"], t["to"]) for t in fields["layers"][0]["transitions"]}
        self.assertTrue({("jump", "fly"), ("run", "fly"), ("fly", "run")} <= moves, "a hop leads into a flight")

    def test_faces_in_one_plane_are_found_and_the_course_has_none(self):
        self.assertEqual(wallrun_course.fighting_faces(wallrun_course.surfaces(4)), [])
        shared_top = [{"name": "Wall", "position": [0, 2.25, 22.5], "scale": [4, 7.5, 1]},
                      {"name": "Top", "position": [0, 5.5, 28], "scale": [4, 1, 12]}]
        self.assertIn(("Wall", "Top", "y", 6.0), wallrun_course.fighting_faces(shared_top))
        side_by_side = [{"name": "A", "position": [0, 0, 0], "scale": [1, 1, 1]},
                        {"name": "B", "position": [1, 0, 0], "scale": [1, 1, 1]}]
        self.assertEqual(wallrun_course.fighting_faces(side_by_side), [], "touching faces look opposite ways")

    def test_a_course_that_shows_over_the_players_way_is_refused(self):
        lane_end = (24 - 1) * 1.5  # the fifth level's lane
        self.assertEqual(course_view.covered(wallrun_course.runner_reach(*wallrun_course.LEVEL_COURSE), lane_end), [])
        near = ([3.1, 0, 0], 2.7)
        self.assertNotEqual(course_view.covered(wallrun_course.runner_reach(*near), lane_end), [])
        with mock.patch.object(wallrun_course, "LEVEL_COURSE", near):
            with self.assertRaisesRegex(AssertionError, "shows over the player's way"):
                wallrun_course.level_course(5, 24)

    def test_the_course_alone_says_how_to_start_and_its_stick_is_round(self):
        scene = json.loads((ROOT / "assets/scenes/WallRun.json").read_text())
        canvas = next(o for o in scene["objects"] if o["name"] == "Canvas")
        child = {c["name"]: c for c in canvas["children"]}
        texts = [comp_["fields"]["text"] for c in child["TapToPlay"]["children"] for comp_ in c["components"]
                 if comp_["type"] == "TextLabel"]
        self.assertEqual(texts, ["TAP TO START", "THEN DRAG TO SWING THE CAMERA"])
        self.assertIn("TapToPlayButton", [c["type"] for c in child["TapToPlay"]["components"]])
        # An image without a sprite draws a square: the stick's base and knob must be round ones.
        images = [comp_["fields"].get("sprite") for c in child["Stick"]["children"] for comp_ in c["components"]
                  if comp_["type"] == "UiImage"]
        self.assertEqual(images, ["ring", "circle"])
        for sprite in images:
            self.assertTrue((ROOT / f"assets/sprites/{sprite}.png").is_file(), sprite)

    def test_a_point_on_the_lane_ahead_is_over_it_and_one_far_to_the_side_is_not(self):
        self.assertNotEqual(course_view.covered([(0, 1, 20)], 30), [])
        self.assertEqual(course_view.covered([(12, 1, 20)], 30), [])


if __name__ == "__main__":
    unittest.main()
