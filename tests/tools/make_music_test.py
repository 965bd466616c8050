#!/usr/bin/env python3
"""The music and ambient loops: the same bytes every run, small mono files, whole bars, seamless, and the
bed quieter than the tune."""
import io
import json
import pathlib
import struct
import sys
import unittest
import wave

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import make_music  # noqa: E402
import make_sounds  # noqa: E402


def samples(data):
    with wave.open(io.BytesIO(data)) as w:
        frames = w.readframes(w.getnframes())
        return w.getnchannels(), w.getsampwidth(), w.getframerate(), struct.unpack(f"<{len(frames) // 2}h", frames)


class MakeMusicTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.files = {path[len("assets/"):]: data for name in make_music.TRACKS
                     for path, data in make_sounds.outputs(name).items()}

    def test_the_same_bytes_every_run(self):
        for name in make_music.TRACKS:
            self.assertEqual(make_sounds.outputs(name)[f"assets/sounds/{name}.wav"], self.files[f"sounds/{name}.wav"])

    def test_small_mono_loops_of_whole_bars_that_their_clips_describe(self):
        for name in ("music", "ambient"):
            with self.subTest(name):
                data = self.files[f"sounds/{name}.wav"]
                channels, width, rate, s = samples(data)
                self.assertEqual((channels, width, rate), (1, 2, 11025))
                self.assertLess(len(data), 200_000)
                seconds = len(s) / rate
                self.assertAlmostEqual(seconds / (4 * 60 / make_music.BPM), make_music.BARS, places=3)
                clip = json.loads(self.files[f"sounds/{name}.json"])
                self.assertEqual(clip["fields"], {"file": f"sounds/{name}.wav", "length": round(seconds, 3)})

    def test_the_seam_is_no_rougher_than_the_loop_itself(self):
        for name in ("music", "ambient"):
            with self.subTest(name):
                s = samples(self.files[f"sounds/{name}.wav"])[3]
                steps = sorted(abs(s[i + 1] - s[i]) for i in range(len(s) - 1))
                self.assertLessEqual(abs(s[0] - s[-1]), steps[int(len(steps) * 0.99)])

    def test_the_bed_lies_well_under_the_tune(self):
        def rms(name):
            s = samples(self.files[f"sounds/{name}.wav"])[3]
            return (sum(x * x for x in s) / len(s)) ** 0.5, max(abs(x) for x in s)
        (music, music_peak), (bed, bed_peak) = rms("music"), rms("ambient")
        self.assertLess(bed, music * 0.6)
        self.assertLessEqual(bed_peak, 0.36 * 30000)
        self.assertGreater(music_peak, 0.6 * 30000)


if __name__ == "__main__":
    unittest.main()
