"""The looping music and the ambient bed, as samples in -1..1 at RATE (11025 Hz: they carry no high
notes, and the files stay small); tools/make_sounds.py makes their WAV and AudioClip files.

Both loops are whole bars long and seamless: a note or a filter that rings past the loop's end wraps
round into its start, so the last sample leads into the first. Noise comes from fixed seeds.
"""
import math
import random

RATE = 11025

BPM = 120
BEAT = 60 / BPM
BARS = 4
LOOP = BARS * 4 * BEAT  # 8 s

# A bright major loop, one chord a bar: C, G, A minor, F. Notes as semitones above middle C.
CHORDS = [(0, 4, 7), (7, 11, 14), (9, 12, 16), (5, 9, 12)]
# The tune over them, in eighths: (eighth within the bar, semitone, eighths held); one line per bar.
TUNE = [
    [(0, 12, 2), (2, 16, 1), (3, 19, 1), (4, 16, 2), (6, 14, 2)],
    [(0, 14, 2), (2, 19, 1), (3, 23, 1), (4, 21, 2), (6, 19, 2)],
    [(0, 16, 2), (2, 21, 1), (3, 24, 1), (4, 23, 2), (6, 21, 1), (7, 19, 1)],
    [(0, 17, 2), (2, 21, 1), (3, 24, 1), (4, 21, 2), (6, 19, 2)],
]


def hz(semitone):
    return 261.63 * 2 ** (semitone / 12)


def wave_of(shape, phase):
    s = math.sin(phase)
    if shape == "square":
        return 0.5 if s > 0 else -0.5
    if shape == "tri":
        return 2 / math.pi * math.asin(s)
    return s


def note(out, start, length, freq, volume, shape="sine", decay=3.0, release=0.03, slide=1.0):
    """Adds a note that starts at start seconds; samples past the loop wrap to its start."""
    n = len(out)
    first = int(start * RATE)
    phase = 0.0
    for i in range(int((length + release) * RATE)):
        t = i / RATE
        f = freq * (1 + (slide - 1) * min(1.0, t / max(length, 1e-6)))
        phase += 2 * math.pi * f / RATE
        env = math.exp(-decay * t) * min(1.0, t * 300)
        if t > length:
            env *= max(0.0, 1 - (t - length) / release)
        out[(first + i) % n] += wave_of(shape, phase) * env * volume


def hat(out, start, volume, rng):
    n, first, y = len(out), int(start * RATE), 0.0
    for i in range(int(0.05 * RATE)):
        x = rng.uniform(-1, 1)
        y = x - 0.85 * y  # a crude high-pass: the hiss of a closed hat
        out[(first + i) % n] += y * math.exp(-90 * i / RATE) * volume


def music():
    out = [0.0] * int(LOOP * RATE)
    rng = random.Random(1)
    bar = 4 * BEAT
    for b, chord in enumerate(CHORDS):
        t0 = b * bar
        root = chord[0] - 24
        for beat in range(4):  # bass: root, octave, root, fifth
            step = (0, 12, 0, 7)[beat]
            note(out, t0 + beat * BEAT, BEAT * 0.8, hz(root + step), 0.32, "tri", decay=2.5)
        for k in range(8):  # a soft arpeggio of the chord an octave up
            note(out, t0 + k * BEAT / 2, BEAT / 2 * 0.9, hz(chord[k % 3] + 12), 0.07, "square", decay=7)
        for eighth, semitone, held in TUNE[b]:
            note(out, t0 + eighth * BEAT / 2, held * BEAT / 2 * 0.95, hz(semitone), 0.2, "tri", decay=1.5,
                 release=0.06)
        for beat in (0, 2):  # kick: a sine that drops in pitch
            note(out, t0 + beat * BEAT, 0.16, 110, 0.55, "sine", decay=18, slide=0.35)
        for k in range(8):
            if k % 2:
                hat(out, t0 + k * BEAT / 2, 0.08, rng)
    return normalised(out, 0.7)


def ambient():
    """A bed of soft wind with a low drone under it, swelling twice per loop."""
    n = int(LOOP * RATE)
    rng = random.Random(2)
    white = [rng.uniform(-1, 1) for _ in range(n)]
    out = [0.0] * n
    y = 0.0
    for sweep in range(2):  # two passes round the loop: the filter's state at the seam is the same
        for i in range(n):
            t = i / RATE
            cutoff = 0.02 + 0.03 * (0.5 + 0.5 * math.sin(2 * math.pi * t / LOOP))
            y += cutoff * (white[i] - y)
            if sweep:
                out[i] = y * 4 * (0.6 + 0.4 * math.sin(4 * math.pi * t / LOOP + 1))
    for i in range(n):
        t = i / RATE
        swell = 0.5 + 0.5 * math.sin(2 * math.pi * t / LOOP)
        out[i] += 0.12 * swell * (math.sin(2 * math.pi * 65.41 * t) + 0.6 * math.sin(2 * math.pi * 98.0 * t))
    return normalised(out, 0.35)


def normalised(samples, peak):
    top = max(abs(s) for s in samples)
    return [s * peak / top for s in samples]


# Each loop by name: its recipe, which draws its noise from its own seed.
TRACKS = {"music": music, "ambient": ambient}
