#!/usr/bin/env python3
"""Checks of the level proof's players and rival on small lanes whose races can be worked out by hand."""
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import random  # noqa: E402

import level_proof as lp  # noqa: E402
from make_levels import SHORT  # noqa: E402

J, R = lp.JUMP, lp.REACTION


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


class TracedEvents(unittest.TestCase):
    def test_a_push_into_a_bomb_lands_twice_then_dies_and_returns(self):
        events = []
        lp.settle(lane("E E E E +2 E B E"), 4, 1.0, R, events)
        self.assertEqual(events, [("land", 4, 1.0), ("land", 6, 1.0 + J), ("death", 6, 1.0 + J),
                                  ("respawn", 3, 1.0 + J + lp.RETURN_DELAY)])


class PlausibleHuman(unittest.TestCase):
    def test_it_takes_the_button_that_ends_farthest_forward_alive_and_sooner_on_a_tie(self):
        cases = [
            ("E D E E E", 3),  # the 1 dies; the 3 goes farthest
            ("E +3 E E E E E", 1),  # the push from 1 ends on 4, past the 3's block
            ("E E D -2 E E", 1),  # the 3 is pushed back to 1, later than the 1 gets there
            ("E E D D E", 1),  # the only jump that lives
        ]
        for text, want in cases:
            with self.subTest(text):
                self.assertEqual(lp.human_choice(lane(text), 0), want)

    def test_a_mistake_takes_the_smaller_button_and_every_phase_is_averaged(self):
        kinds = lane("E E E E E E E")
        self.assertAlmostEqual(lp.human_race(kinds, 20), 2 * J + R)  # no twentieth press in the race
        presses = []
        self.assertAlmostEqual(lp.human_race(kinds, 1, presses), 3 * J + 2 * R)
        self.assertEqual([a for _, a in presses], [2, 3, 3])  # the 3 is clamped to the finish
        mean, worst = lp.human_time(kinds)
        self.assertAlmostEqual(mean, 2 * J + R + 2 / lp.MISTAKE_EVERY * (J + R))  # phases 1 and 2 slip
        self.assertAlmostEqual(worst, 3 * J + 2 * R)

    def test_a_mistake_on_the_one_button_presses_the_two_and_can_die(self):
        # 0 -> 2 (the slip) dies, back on 0 after the pause; then 1 and the finish.
        self.assertAlmostEqual(lp.human_race(lane("E E D D E"), 1), 3 * J + 2 * R + lp.RETURN_DELAY)


class OneButton(unittest.TestCase):
    def test_a_kill_on_its_path_sends_it_round_for_ever(self):
        kinds = lane("E E E D E E E")
        self.assertEqual(lp.one_button(kinds, 3), lp.INF)  # 3 dies, back on 0, 3 again
        self.assertEqual(lp.one_button(kinds, 1), lp.INF)
        self.assertAlmostEqual(lp.one_button(kinds, 2), 3 * J)  # 2, 4, 6 with no wait at all
        self.assertEqual(lp.one_button(lane("E E E D D E E E"), 2), lp.INF)  # 2, 4 dies, 1, 3 dies, 0...


class RivalRaces(unittest.TestCase):
    def race(self, text, delay, avoid, accuracy=1.0):
        return lp.rival_race(lane(text), delay, delay, accuracy, avoid, random.Random(7))

    def test_an_avoid_list_that_leaves_one_target_fixes_the_race(self):
        self.assertAlmostEqual(self.race("E D D E D D E", 0.6, [1, 2, 4, 5]), 2 * (0.6 + J))

    def test_a_broken_block_holds_under_a_short_wait_and_shatters_under_a_long_one(self):
        # From 0 only the Broken block is free; from it only the 3 (to 4), then the finish.
        self.assertAlmostEqual(self.race("E X E E E E", 2.0, [2, 3]), 3 * (2.0 + J))
        self.assertEqual(self.race("E X E E E E", 2.2, [2, 3]), lp.INF)  # back on 0 every time

    def test_seeded_races_repeat_and_a_careless_rival_dies(self):
        level = dict(minMoveDelay=0.5, maxMoveDelay=1.5, accuracy=0.0)
        kinds = lane("E E B E B E E B E E")
        times = lp.rival_times(kinds, level, [2, 4, 7], races=50)
        self.assertEqual(times, lp.rival_times(kinds, level, [2, 4, 7], races=50))
        self.assertGreater(max(times), min(times) + lp.RETURN_DELAY)


def row(human_margin, best_margin=1.0, button_wins=0.0):
    return dict(human_margin=human_margin, best_margin=best_margin, button_wins={1: 0.0, 2: button_wins, 3: 0.0})


class Goals(unittest.TestCase):
    def test_each_goal_is_held_level_by_level(self):
        good = [row(3.0), row(2.6), row(2.0), row(1.1), row(0.7)]
        self.assertEqual(lp.goal_problems(good), [])
        cases = [
            ("best margin", 2, row(2.0, best_margin=0.49), "level 3: the best player"),
            ("a loss", 3, row(-0.1), "level 4: the plausible human loses"),
            ("a rise", 2, row(3.11), "level 3: the human's margin 3.11 s rises"),
            ("one button", 2, row(2.0, button_wins=0.01), "level 3: pressing only the 2 button"),
            ("first level", 0, row(3.6), "level 1: the human's margin 3.60 s is not between"),
            ("last level", 4, row(0.75), "level 5: the human's margin 0.75 s is not under"),
        ]
        for name, n, bad, want in cases:
            with self.subTest(name):
                rows = list(good)
                rows[n] = bad
                problems = lp.goal_problems(rows)
                self.assertTrue(any(p.startswith(want) for p in problems), problems)

    def test_one_button_wins_on_the_first_two_levels_are_allowed(self):
        self.assertEqual(lp.goal_problems([row(3.0, button_wins=1.0), row(2.8, button_wins=0.5), row(0.7)]), [])


if __name__ == "__main__":
    unittest.main()
