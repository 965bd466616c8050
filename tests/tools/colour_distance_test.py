#!/usr/bin/env python3
"""The colour distance against its published test pairs, and the colour-blind views on known confusions."""
import pathlib
import sys
import unittest
import unittest.mock

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import colour_distance as cd  # noqa: E402
import level_rewards  # noqa: E402

# Pairs of Sharma, Wu and Dalal (2005), table 1: the hue-angle wrap-arounds (13 to 19) and the spread
# of larger differences (20 to 25).
SHARMA = [
    ((50.0, 2.6772, -79.7751), (50.0, 0.0, -82.7485), 2.0425),
    ((50.0, 3.1571, -77.2803), (50.0, 0.0, -82.7485), 2.8615),
    ((50.0, 2.49, -0.001), (50.0, -2.49, 0.0009), 7.1792),
    ((50.0, 2.49, -0.001), (50.0, -2.49, 0.0011), 7.2195),
    ((50.0, -0.001, 2.49), (50.0, 0.0009, -2.49), 4.8045),
    ((50.0, -0.001, 2.49), (50.0, 0.0011, -2.49), 4.7461),
    ((50.0, 2.5, 0.0), (50.0, 0.0, -2.5), 4.3065),
    ((50.0, 2.5, 0.0), (73.0, 25.0, -18.0), 27.1492),
    ((50.0, 2.5, 0.0), (61.0, -5.0, 29.0), 22.8977),
    ((50.0, 2.5, 0.0), (56.0, -27.0, -3.0), 31.9030),
    ((50.0, 2.5, 0.0), (58.0, 24.0, 15.0), 19.4535),
    ((50.0, 2.5, 0.0), (50.0, 3.1736, 0.5854), 1.0),
]


class ColourDistanceTest(unittest.TestCase):
    def test_ciede2000_matches_the_published_pairs_both_ways(self):
        for lab1, lab2, expected in SHARMA:
            with self.subTest(lab1=lab1, lab2=lab2):
                self.assertAlmostEqual(cd.ciede2000(lab1, lab2), expected, places=4)
                self.assertAlmostEqual(cd.ciede2000(lab2, lab1), expected, places=4)

    def test_lab_of_white_and_black(self):
        for rgb, lab in (((1, 1, 1), (100, 0, 0)), ((0, 0, 0), (0, 0, 0))):
            for got, want in zip(cd.to_lab(rgb), lab):
                self.assertAlmostEqual(got, want, places=2)

    def test_the_colour_blind_views_leave_greys_alone_and_fold_red_onto_green(self):
        for matrix in (cd.PROTANOPIA, cd.DEUTERANOPIA):
            for grey in (0.2, 0.5, 0.9):
                for c in cd.simulate((grey, grey, grey), matrix):
                    self.assertAlmostEqual(c, grey, delta=0.01)
        # A red and a green of one lightness: far apart to full colour vision, near for the red-green blind.
        red, green = (0.8, 0.3, 0.25), (0.45, 0.55, 0.25)
        seen = cd.distances(red, green)
        self.assertGreater(seen["normal"], cd.MIN_DISTANCE)
        self.assertLess(seen["deuteranopia"], cd.MIN_DISTANCE)
        self.assertLess(seen["protanopia"], cd.MIN_DISTANCE)

    def test_too_close_names_each_vision_that_fails(self):
        player_blue = (0.2, 0.5, 1.0)
        self.assertEqual(set(cd.too_close(player_blue, (0.3, 0.5, 1.0))), {"normal", "protanopia", "deuteranopia"})
        # A magenta that full colour vision tells from blue but the red-blind do not.
        self.assertEqual(set(cd.too_close(player_blue, (0.9, 0.2, 0.5))), {"protanopia"})
        self.assertEqual(cd.too_close(player_blue, (1.0, 0.5, 0.1)), {})


class RivalColoursTest(unittest.TestCase):
    def test_the_level_tool_refuses_a_theme_that_dresses_the_rival_like_the_player(self):
        level_rewards.rival_looks_apart()  # the shipped themes pass
        cases = [("desert", [0.3, 0.5, 1.0], {"normal", "protanopia", "deuteranopia"}),  # the player's blue
                 ("ice", [0.9, 0.2, 0.5], {"protanopia"})]  # a magenta that only the red-blind confuse
        for name, enemy, visions in cases:
            with self.subTest(name):
                themes = [dict(t, enemy=enemy) if t["name"] == name else t for t in level_rewards.THEMES]
                with unittest.mock.patch.object(level_rewards, "THEMES", themes):
                    with self.assertRaises(SystemExit) as failed:
                        level_rewards.files()
                message = str(failed.exception.code)
                self.assertIn(f"themes/{name}.json: enemyColor", message)
                for vision in cd.VISIONS:
                    self.assertEqual(f"{vision} " in message, vision in visions, vision)


if __name__ == "__main__":
    unittest.main()
