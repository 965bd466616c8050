#!/usr/bin/env python3
"""Checks of the winnability search on small lanes whose best races can be worked out by hand."""
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import level_proof as lp  # noqa: E402
from make_levels import SHORT  # noqa: E402

J, R = lp.JUMP, lp.PLAYER_REACTION


def lane(text):
    return [SHORT[k] for k in text.split()]


class FastestRace(unittest.TestCase):
    def test_times_of_hand_worked_lanes(self):
        cases = [
            # lane, the player's best time, the blocks its jumps land on
            ("E E E E E E E", 2 * J + R, [3, 6]),  # two jumps of 3, one wait between
            ("E E +3 E E E E E", 3 * J + R, [2, 7]),  # the push from 2 to 5 beats 3, 6, 7
            ("E E E B B E E", 3 * J + 2 * R, [2, 5, 6]),  # over the Bombs, not through them
            ("E -1 E E E E E", 2 * J + R, [3, 6]),  # the push back at 1 is jumped over
        ]
        for text, want, path in cases:
            with self.subTest(text):
                got, got_path = lp.player_best(lane(text))
                self.assertAlmostEqual(got, want)
                self.assertEqual(got_path, path)

    def test_a_wall_of_three_kills_sends_the_racer_back_and_never_through(self):
        t, path = lp.player_best(lane("E D D D E"))
        self.assertEqual(t, float("inf"))
        self.assertIsNone(path)

    def test_a_kill_returns_three_blocks_back_after_the_pause(self):
        kinds = lane("E E E E E B E")
        self.assertEqual(lp.settle(kinds, 5, 10.0, R), (2, 10.0 + lp.RETURN_DELAY, False))
        self.assertEqual(lp.settle(kinds, 1, 0.0, R)[:2], (1, 0.0))

    def test_a_broken_block_shatters_only_under_a_racer_that_waits_too_long(self):
        kinds = lane("E E E E X E E")
        self.assertEqual(lp.settle(kinds, 4, 1.0, 2.0), (4, 1.0, False))
        self.assertEqual(lp.settle(kinds, 4, 1.0, 2.1), (1, 1.0 + 2.1 + lp.FALL + lp.RETURN_DELAY, False))

    def test_pushes_chain_and_stop_at_the_finish(self):
        kinds = lane("E +2 E -1 E +3 E")
        self.assertEqual(lp.settle(kinds, 1, 0.0, R), (2, 2 * J, False))  # 1 on to 3, then back to 2
        self.assertEqual(lp.settle(kinds, 5, 0.0, R), (6, J, True))

    def test_a_push_loop_is_refused(self):
        with self.assertRaises(AssertionError):
            lp.settle(lane("E E +2 E -2 E"), 2, 0.0, R)

    def test_the_rival_waits_its_shortest_delay_and_keeps_to_its_avoid_list_only_when_exact(self):
        kinds = lane("E E E E E E E")
        self.assertAlmostEqual(lp.rival_best(kinds, 1.0, 0.5, [3, 6])[0], 2 * (1.0 + J))
        # Always avoiding 3 and 6: from 0 only 1 or 2, and the finish from 4 or 5 is the clamped jump.
        self.assertAlmostEqual(lp.rival_best(kinds, 1.0, 1.0, [3, 6])[0], 3 * (1.0 + J))

    def test_prove_refuses_a_level_the_rival_wins(self):
        kinds = lane("E E E E E E E E E E")
        lp.prove(kinds, 1.0, 0.5, [], 0.5)
        with self.assertRaises(AssertionError):
            lp.prove(kinds, R, 0.5, [], 0.5)


if __name__ == "__main__":
    unittest.main()
