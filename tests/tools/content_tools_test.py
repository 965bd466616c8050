#!/usr/bin/env python3
"""How the content tools hang together: importing one writes nothing, the Main scene lists the levels of
the level table, and a level's bad gate can be jumped over."""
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


class Gates(unittest.TestCase):
    def test_a_bad_gate_stands_only_where_a_player_can_miss_it(self):
        def gates(text):
            return [(i, negative) for i, _, negative in level_rewards.gate_blocks(3, make_levels.kinds_of(text))]
        # Blocks 8 and 11 are the only ways past the Death pairs; 12 can be jumped over from 11.
        self.assertEqual(gates("E E E E E E D D E D D E E E E E E E E E"), [(14, False), (12, True)])
        # Every plain block before the good gate is the one way on: no bad gate at all.
        self.assertEqual(gates("E D D E D D E D D E D D E D D E D D E E"), [(15, False)])


if __name__ == "__main__":
    unittest.main()
