#!/usr/bin/env python3
"""How the content tools hang together: importing one writes nothing, the Main scene lists the levels of
the level table, the top bar fits the largest coin total, and a level's bad gate can be jumped over."""
import pathlib
import subprocess
import sys
import unittest
from unittest import mock

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import content_kit  # noqa: E402
import level_rewards  # noqa: E402
import make_levels  # noqa: E402
import make_main_scene  # noqa: E402

# Imports every tool with each way of writing a file refused, and says which ones tried.
IMPORT_ALL = """
import builtins, importlib, io, pathlib, sys
sys.path.insert(0, sys.argv[1])
real_open = builtins.open
def no_write(*args, **kwargs):
    raise RuntimeError("a file written on import")
def guarded_open(file, mode="r", *args, **kwargs):
    if any(m in mode for m in "wax+"):
        no_write()
    return real_open(file, mode, *args, **kwargs)
builtins.open = io.open = guarded_open
pathlib.Path.write_text = pathlib.Path.write_bytes = pathlib.Path.mkdir = no_write
for name in sys.argv[2:]:
    importlib.import_module(name)
"""


class ContentTools(unittest.TestCase):
    def test_no_tool_writes_a_file_when_imported(self):
        names = sorted(p.stem for p in (ROOT / "tools").glob("*.py"))
        self.assertIn("make_main_scene", names)
        run = subprocess.run([sys.executable, "-c", IMPORT_ALL, str(ROOT / "tools"), *names],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)

    def test_the_main_scene_lists_every_level_of_the_table_in_order(self):
        def levels():
            game = content_kit.find(make_main_scene.scene()["objects"], "GameManager")
            return content_kit.component(game, "GameController")["fields"]["levelData"]
        shipped = levels()
        self.assertEqual(shipped[0], "asset:levels/level01")
        self.assertEqual(len(shipped), len(make_levels.LEVELS))
        with mock.patch.object(make_levels, "LEVELS", make_levels.LEVELS + [make_levels.LEVELS[-1]]):
            self.assertEqual(levels(), shipped + ["asset:levels/level16"])


class TopBar(unittest.TestCase):
    def test_the_coin_total_has_room_for_ten_digits_beside_its_icon_inside_the_view(self):
        bar = content_kit.find(content_kit.find(make_main_scene.scene()["objects"], "Canvas")["children"], "TopBar")
        icon = content_kit.find(bar["children"], "GoldIcon")
        label = content_kit.find(icon["children"], "CoinText")

        def span(o, origin=0.0):
            f = content_kit.component(o, "UiRect")["fields"]
            x = origin + f["anchoredPosition"][0]
            return x - f["size"][0] / 2, x + f["size"][0] / 2, x

        icon_left, icon_right, icon_x = span(icon)
        text_left, text_right, _ = span(label, icon_x)
        self.assertGreaterEqual(text_left, icon_right + 8, "the count clear of its icon")
        self.assertLessEqual(text_right, 360 - 8, "inside the 720-wide view's margin")
        # A digit of the HUD's font is about 0.56 of its size wide: ten of them, unshrunk.
        font = content_kit.component(label, "TextLabel")["fields"]["fontSize"]
        self.assertGreaterEqual(font, 40)
        self.assertGreaterEqual(text_right - text_left, 10 * 0.56 * font)
        level_right = span(content_kit.find(bar["children"], "LevelText"))[1]
        self.assertLessEqual(level_right, icon_left, "the level's name stops before the icon")

    def test_the_tutorial_ring_is_a_band_open_in_the_middle(self):
        ring = content_kit.find(make_main_scene.scene()["objects"], "TutorialRing")
        self.assertEqual(content_kit.component(ring, "MeshRenderer")["fields"]["mesh"], "ring")


class Finish(unittest.TestCase):
    def test_each_lanes_finish_label_is_no_wider_than_its_banner(self):
        import lane_look
        parts = {o["name"]: o for o in lane_look.finish_gate()}
        text = content_kit.component(parts["FinishText"], "TextLabel")["fields"]
        # DejaVu Sans Bold's advances of F, I, N, I, S, H in ems; 0.01 world units per font pixel.
        width = (0.68 + 0.37 + 0.84 + 0.37 + 0.72 + 0.84) * text["fontSize"] * 0.01
        self.assertEqual(text["text"], "FINISH")
        self.assertLessEqual(width, parts["Banner"]["scale"][0])


class Gates(unittest.TestCase):
    def test_a_gate_is_an_open_frame_round_a_see_through_panel(self):
        import json
        gate = json.loads((ROOT / "assets/templates/gate.json").read_text())["template"]
        self.assertNotIn("MeshRenderer", [c["type"] for c in gate["components"]], "no solid block round the racer")
        parts = {o["name"]: o for o in gate["children"]}
        self.assertEqual(sorted(n for n in parts if n.startswith("Frame")),
                         ["FrameBottom", "FrameLeft", "FrameRight", "FrameTop"])
        for name in ("gate_inside", "gate_negative_inside"):
            alpha = json.loads((ROOT / f"assets/materials/{name}.json").read_text())["fields"]["baseColor"][3]
            self.assertLessEqual(alpha, 0.5, name)

    def test_a_bad_gate_stands_only_where_a_player_can_miss_it(self):
        def gates(text):
            return [(i, negative) for i, _, negative in level_rewards.gate_blocks(3, make_levels.kinds_of(text))]
        # Blocks 8 and 11 are the only ways past the Death pairs; 12 can be jumped over from 11.
        self.assertEqual(gates("E E E E E E D D E D D E E E E E E E E E"), [(14, False), (12, True)])
        # Every plain block before the good gate is the one way on: no bad gate at all.
        self.assertEqual(gates("E D D E D D E D D E D D E D D E D D E E"), [(15, False)])


if __name__ == "__main__":
    unittest.main()
