#!/usr/bin/env python3
"""The layer check on small planted trees, and on the real one."""
import pathlib
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import check_layers  # noqa: E402


def tree(files):
    tmp = tempfile.TemporaryDirectory()
    root = pathlib.Path(tmp.name)
    base = {
        "src/engine/platform/scene/object.h": "#pragma once\n#include <nlohmann/json_fwd.hpp>\n",
        "src/backends/bullet/world.cpp": '#include "platform/scene/object.h"\n#include <btBulletDynamicsCommon.h>\n',
        "src/game/flow/controller.h": '#include "platform/scene/object.h"\n#include "lane/block.h"\n',
        "src/game/lane/block.h": "#pragma once\n",
        "src/backends/headless/device.h": "#pragma once\n",
        "src/app/main.cpp": '#include "flow/controller.h"\n#include "bullet/world.h"\n#include "app/options.h"\n',
    }
    base.update(files)
    for name, text in base.items():
        (root / name).parent.mkdir(parents=True, exist_ok=True)
        (root / name).write_text(text)
    return tmp, root


class CheckLayers(unittest.TestCase):
    def test_the_repository_passes(self):
        self.assertEqual(check_layers.check(ROOT), [])

    def test_a_clean_planted_tree_passes(self):
        tmp, root = tree({})
        with tmp:
            self.assertEqual(check_layers.check(root), [])

    def test_includes_that_break_the_layers_are_each_named(self):
        cases = [
            ("src/engine/platform/scene/host.cpp", '#include "flow/controller.h"\n', "from the engine into the game"),
            ("src/engine/platform/scene/host.cpp", '#include "bullet/world.h"\n', "from the engine into the backends"),
            ("src/game/lane/lane.cpp", '#include "headless/device.h"\n', "from the game into the backends"),
            ("src/backends/headless/device.cpp", '#include "lane/block.h"\n', "from the backends into the game"),
            ("src/game/hud/hud.cpp", '#include "app/frontend.h"\n', "from the game into the app"),
            ("src/game/hud/hud.cpp", "#include <SDL.h>\n", "src/backends only"),
            ("src/engine/platform/x.cpp", '#include "../game/flow/controller.h"\n', "path from a layer root"),
            ("src/game/hud/hud.cpp", '#include "nowhere/x.h"\n', "names no folder"),
            ("src/stray.cpp", "", "not inside a layer folder"),
        ]
        for name, text, message in cases:
            with self.subTest(name=name, include=text.strip()):
                tmp, root = tree({name: text})
                with tmp:
                    faults = check_layers.check(root)
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(message, faults[0])
                self.assertTrue(faults[0].startswith(name), faults[0])

    def test_the_command_exits_non_zero_on_a_fault(self):
        tmp, root = tree({"src/engine/platform/y.h": '\n\n#include "flow/controller.h"\n'})
        with tmp:
            self.assertEqual(check_layers.main(["check_layers.py", str(root)]), 1)
            self.assertIn("src/engine/platform/y.h:3:", check_layers.check(root)[0])


if __name__ == "__main__":
    unittest.main()
