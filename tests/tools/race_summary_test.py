#!/usr/bin/env python3
"""The headless race's summary, on a planted trace."""
import pathlib
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "scripts"))
import race_summary  # noqa: E402

TRACE = """\
{"frame":1,"t":0.0167,"event":"analytics","level":"00004","status":"Start","version":"0.1.0"}
{"frame":1,"t":0.0167,"event":"label","path":"Canvas/TopBar/GoldIcon/CoinText","text":"120"}
{"frame":61,"t":1.0167,"event":"game_state","state":"LEVEL_PLAYING"}
not a trace line
{"frame":231,"t":3.85,"event":"game_state","state":"LEVEL_BONUS"}
{"frame":231,"t":3.85,"event":"store_write","key":"coins","value":150}
{"frame":291,"t":4.85,"event":"store_write","key":"coins","value":180}
{"frame":596,"t":9.9,"event":"analytics","level":"00005","status":"Start","version":"0.1.0"}
{"frame":596,"t":9.9,"event":"label","path":"Canvas/TopBar/GoldIcon/CoinText","text":"180"}
{"frame":631,"t":10.5,"event":"game_state","state":"LEVEL_PLAYING"}
{"frame":700,"t":12.0,"event":"game_state","state":"LEVEL_FAIL"}
{"frame":900,"t":15.0,"event":"analytics","level":"00005","status":"Start","version":"0.1.0"}
{"frame":931,"t":15.5,"event":"game_state","state":"LEVEL_PLAYING"}
"""


class RaceSummaryTest(unittest.TestCase):
    def test_levels_results_times_and_coins(self):
        levels = race_summary.summarise(TRACE.splitlines())
        self.assertEqual([(lv["number"], lv["result"]) for lv in levels], [(5, "won"), (6, "failed"), (6, "unfinished")])
        self.assertAlmostEqual(levels[0]["time"], 2.8333, places=3)
        self.assertAlmostEqual(levels[1]["time"], 1.5, places=3)
        text = race_summary.report(levels)
        self.assertEqual(text.splitlines(), [
            "  level 5   won          2.83 s   coins 180 (+60)",
            "  level 6   failed       1.50 s   coins 180",
            "  level 6   unfinished            coins 180",
            "  1 of 3 levels won, 180 coins in the save",
        ])

    def test_an_empty_trace_says_so(self):
        self.assertEqual(race_summary.report(race_summary.summarise([])), "  0 of 0 levels won, 0 coins in the save")


if __name__ == "__main__":
    unittest.main()
