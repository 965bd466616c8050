"""Synthesises the game's sound effects for assets/sounds/ (16-bit mono WAV) with their AudioClip assets;
tools/generate.py writes or checks them. The files are committed; change the recipes here.
Every sound is a sum of voices: a tone that slides in pitch or a burst of noise, each with its own
start, length and decay.
"""
import io
import math
import random
import struct
import wave

import make_music
from content_kit import json_bytes

RATE = 22050


def tone(f0, f1, start, length, volume=0.5, decay=6.0, shape="sine"):
    return ("tone", f0, f1, start, length, volume, decay, shape)


def noise(start, length, volume=0.4, decay=10.0, lowpass=0.3):
    return ("noise", start, length, volume, decay, lowpass)


def render(voices, seed):
    rng = random.Random(seed)
    total = max(v[3] + v[4] if v[0] == "tone" else v[1] + v[2] for v in voices)
    out = [0.0] * int(total * RATE + RATE * 0.02)
    for v in voices:
        if v[0] == "tone":
            _, f0, f1, start, length, volume, decay, shape = v
            phase = 0.0
            for i in range(int(length * RATE)):
                t = i / RATE
                f = f0 + (f1 - f0) * (t / length)
                phase += 2 * math.pi * f / RATE
                s = math.sin(phase)
                if shape == "square":
                    s = 0.6 if s > 0 else -0.6
                elif shape == "tri":
                    s = 2 / math.pi * math.asin(s)
                env = math.exp(-decay * t) * min(1.0, t * 400)  # a 2.5 ms attack avoids clicks
                out[int(start * RATE) + i] += s * env * volume
        else:
            _, start, length, volume, decay, lowpass = v
            y = 0.0
            for i in range(int(length * RATE)):
                t = i / RATE
                y += lowpass * (rng.uniform(-1, 1) - y)
                out[int(start * RATE) + i] += y * math.exp(-decay * t) * volume * min(1.0, t * 400)
    # a short fade at the end, and a limiter so stacked voices never clip
    fade = int(0.01 * RATE)
    for i in range(fade):
        out[-1 - i] *= i / fade
    peak = max(1.0, max(abs(s) for s in out))
    return [s / peak for s in out]


SOUNDS = {
    "jump": [tone(320, 720, 0, 0.18, 0.5, 9, "tri")],
    "land": [tone(150, 70, 0, 0.12, 0.6, 25), noise(0, 0.08, 0.3, 40, 0.15)],
    "push": [tone(260, 520, 0, 0.1, 0.4, 12, "square"), tone(520, 900, 0.08, 0.14, 0.35, 12, "tri")],
    "death": [tone(420, 90, 0, 0.5, 0.55, 4, "square"), noise(0, 0.3, 0.25, 8, 0.2)],
    "shatter": [noise(0, 0.45, 0.7, 7, 0.7), tone(1800, 1200, 0, 0.12, 0.2, 30), tone(2400, 1500, 0.05, 0.1, 0.15, 30)],
    "coin": [tone(988, 988, 0, 0.08, 0.4, 10, "square"), tone(1319, 1319, 0.07, 0.25, 0.4, 9, "square")],
    "win": [tone(523, 523, 0, 0.16, 0.4, 5, "tri"), tone(659, 659, 0.14, 0.16, 0.4, 5, "tri"),
            tone(784, 784, 0.28, 0.16, 0.4, 5, "tri"), tone(1047, 1047, 0.42, 0.5, 0.45, 3, "tri")],
    "fail": [tone(392, 370, 0, 0.25, 0.45, 3, "tri"), tone(330, 311, 0.25, 0.25, 0.45, 3, "tri"),
             tone(262, 220, 0.5, 0.55, 0.45, 3, "tri")],
    "button": [tone(880, 660, 0, 0.06, 0.4, 30, "tri")],
    "panel": [tone(440, 880, 0, 0.2, 0.35, 6), noise(0, 0.2, 0.15, 12, 0.05)],
    # New recipes go last: each sound's noise seed is its place in this table.
    "coin_spread": [noise(0, 0.35, 0.35, 9, 0.5), tone(660, 1320, 0, 0.3, 0.3, 7, "tri")],
    "coin_collect": [tone(1568, 1568, 0, 0.06, 0.3, 20, "square"), tone(2093, 2093, 0.05, 0.12, 0.3, 18, "square")],
    "motivation": [tone(587, 587, 0, 0.1, 0.35, 8, "tri"), tone(880, 880, 0.09, 0.25, 0.4, 6, "tri")],
}


def parts():
    """Each sound and loop renders on its own, so tools/generate.py can spread them over processes."""
    return list(SOUNDS) + list(make_music.TRACKS)


def outputs(name=None):
    """The WAV and AudioClip asset of one sound or loop (tools/make_music.py), or of all of them."""
    if name is None:
        return {path: data for part in parts() for path, data in outputs(part).items()}
    if name in make_music.TRACKS:
        samples, rate = make_music.TRACKS[name](), make_music.RATE
    else:
        samples, rate = render(SOUNDS[name], seed=list(SOUNDS).index(name)), RATE
    wav = io.BytesIO()
    with wave.open(wav, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(s * 30000)) for s in samples))
    clip = {"type": "AudioClip", "fields": {"file": f"sounds/{name}.wav", "length": round(len(samples) / rate, 3)}}
    return {f"assets/sounds/{name}.wav": wav.getvalue(), f"assets/sounds/{name}.json": json_bytes(clip, indent=None)}


if __name__ == "__main__":
    import sys

    import generate
    sys.exit(generate.main(["sounds"] + sys.argv[1:]))
