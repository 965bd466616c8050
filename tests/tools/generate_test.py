#!/usr/bin/env python3
"""The content generator's check on copies of the shipped tree: a clean copy passes; a hand edit, a
missing file and a stray one are each named; writing mends exactly what was wrong."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import generate  # noqa: E402

MAIN = "assets/scenes/Main.json"


class GeneratedTree(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.files = generate.generate(list(generate.TOOLS), 4)

    def setUp(self):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        self.root = pathlib.Path(tmp.name)
        for folder in ("assets", "packaging", "docs"):
            shutil.copytree(ROOT / folder, self.root / folder)

    def problems(self):
        return generate.check(self.root, self.files) + [
            (path, "stray") for path in generate.strays(self.root, list(generate.TOOLS), self.files)]

    def hand_edit_main(self):
        main = self.root / MAIN
        text = main.read_text()
        self.assertIn('"fontSize": 48', text)
        main.write_text(text.replace('"fontSize": 48', '"fontSize": 47', 1))

    def test_the_shipped_tree_is_what_the_tools_make(self):
        self.assertIn(MAIN, self.files)
        self.assertIn("packaging/hoprace.png", self.files)
        self.assertEqual(self.problems(), [])

    def test_each_fault_is_named_and_nothing_else(self):
        self.hand_edit_main()
        (self.root / "assets/sprites/tick.png").unlink()
        (self.root / "assets/anim/old_clip.json").write_text("{}\n")
        (self.root / "assets/templates/hand_made.json").write_text("{}\n")  # templates/ is not the tools' alone
        self.assertEqual([p for p, _ in self.problems()],
                         [MAIN, "assets/sprites/tick.png", "assets/anim/old_clip.json"])
        self.assertEqual(self.problems()[0][1], "differs from what the tools make (stale, or edited by hand)")
        self.assertEqual(self.problems()[1][1], "missing")

    def test_writing_mends_only_the_edited_and_missing_files(self):
        self.hand_edit_main()
        (self.root / "assets/sprites/tick.png").unlink()
        self.assertEqual(generate.write(self.root, self.files), ["assets/scenes/Main.json", "assets/sprites/tick.png"])
        self.assertEqual((self.root / MAIN).read_bytes(), (ROOT / MAIN).read_bytes())
        self.assertEqual(self.problems(), [])

    def test_the_command_fails_on_a_hand_edit_of_the_main_scene_and_passes_once_mended(self):
        def run(*args):
            return subprocess.run([sys.executable, str(ROOT / "tools/generate.py"), "--root", str(self.root), *args],
                                  capture_output=True, text=True)
        self.hand_edit_main()
        failed = run("--check", "main")
        self.assertEqual(failed.returncode, 1)
        self.assertIn(f"{MAIN}: differs", failed.stderr)
        self.assertNotEqual((self.root / MAIN).read_bytes(), (ROOT / MAIN).read_bytes(), "--check wrote")
        self.assertEqual(run("main").returncode, 0)
        self.assertEqual(run("--check", "main").returncode, 0)
        self.assertEqual(run("--check", "no_such_tool").returncode, 2)


if __name__ == "__main__":
    unittest.main()
