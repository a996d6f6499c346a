#!/usr/bin/env python3
"""Synthesises the game's sound effects as 16-bit mono WAV files.

    python3 make_sounds.py OUT_DIR

Standard library only; every random draw comes from a generator with a fixed seed, so the
output is the same on every run.
"""

import math
import os
import random
import struct
import sys
import wave
import zlib

RATE = 22050


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(dest, src, at_seconds=0.0, gain=1.0):
    """Adds src into dest starting at a time, growing dest as needed."""
    start = int(at_seconds * RATE)
    if len(dest) < start + len(src):
        dest.extend([0.0] * (start + len(src) - len(dest)))
    for i, v in enumerate(src):
        dest[start + i] += v * gain


def envelope(n, attack, decay, release=0.012):
    """Linear attack, exponential decay with the given time constant (seconds), and a short
    linear release so that a voice never stops with a click."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i in range(n):
        level = i / a if i < a else math.exp(-(i - a) / (decay * RATE))
        out.append(level * min(1.0, (n - i) / r))
    return out


def bell(freq, seconds, decay, brightness=1.0, detune=1.0):
    """A struck bell or chime: a sine with a few inharmonic partials that fade faster."""
    n = int(seconds * RATE)
    env = envelope(n, 0.002, decay)
    partials = [(1.0, 1.0, 1.0), (2.76 * detune, 0.35 * brightness, 0.5), (5.4, 0.18 * brightness, 0.3),
                (2.0, 0.25, 0.7)]
    out = []
    for i in range(n):
        t = i / RATE
        v = 0.0
        for ratio, amp, speed in partials:
            v += amp * math.sin(2 * math.pi * freq * ratio * t) * math.exp(-t / (decay * speed))
        out.append(v * env[i] * 0.6)
    return out


def tone(freq, seconds, shape="sine", attack=0.005, decay=0.2, vibrato=0.0, glide_to=None):
    """An oscillator with an optional vibrato and glide, shaped by an envelope."""
    n = int(seconds * RATE)
    env = envelope(n, attack, decay)
    phase = 0.0
    out = []
    for i in range(n):
        t = i / RATE
        f = freq if glide_to is None else freq + (glide_to - freq) * (i / n)
        f *= 1.0 + vibrato * math.sin(2 * math.pi * 5.5 * t)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * p)
        elif shape == "square":
            v = 0.6 * (1.0 if p < 0.5 else -1.0) + 0.4 * math.sin(2 * math.pi * p)
        elif shape == "saw":
            v = 0.7 * (2.0 * p - 1.0) + 0.3 * math.sin(2 * math.pi * p)
        else:
            v = 1.0 - 4.0 * abs(p - 0.5)  # triangle
        out.append(v * env[i])
    return out


def lowpass(samples, cutoff):
    a = 1.0 - math.exp(-2 * math.pi * cutoff / RATE)
    y, out = 0.0, []
    for x in samples:
        y += a * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def bandpass(samples, centre, q):
    """Second-order band-pass (constant peak gain)."""
    w = 2 * math.pi * centre / RATE
    alpha = math.sin(w) / (2 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in samples:
        y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def noise(rng, seconds, attack=0.001, decay=0.05):
    n = int(seconds * RATE)
    env = envelope(n, attack, decay)
    return [rng.uniform(-1.0, 1.0) * env[i] for i in range(n)]


def finish(samples, peak):
    """Short fades at both ends, then scaled to the given peak."""
    fade = int(0.003 * RATE)
    for i in range(min(fade, len(samples))):
        samples[i] *= i / fade
        samples[-1 - i] *= i / fade
    top = max(abs(v) for v in samples) or 1.0
    return [v * peak / top for v in samples]


# ---------------------------------------------------------------- tiles


def tile_tap(rng):
    out = silence(0.09)
    mix_into(out, bandpass(noise(rng, 0.03, decay=0.004), 3200, 1.5), 0, 0.8)
    mix_into(out, tone(1250, 0.09, decay=0.018), 0, 0.6)
    mix_into(out, tone(2480, 0.06, decay=0.01), 0, 0.25)
    return finish(out, 0.55)


def tile_click(rng):
    out = silence(0.14)
    for at, pitch in ((0.0, 1.0), (0.012, 1.08)):
        mix_into(out, bandpass(noise(rng, 0.04, decay=0.005), 2600 * pitch, 2.0), at, 0.9)
        mix_into(out, tone(1750 * pitch, 0.12, decay=0.025), at, 0.5)
        mix_into(out, tone(3100 * pitch, 0.08, decay=0.012), at, 0.2)
    return finish(out, 0.7)


def tile_match(rng):
    out = silence(0.45)
    mix_into(out, bandpass(noise(rng, 0.02, decay=0.004), 3000, 1.5), 0, 0.3)
    mix_into(out, bell(1318.5, 0.3, 0.09), 0.0, 0.8)
    mix_into(out, bell(1975.5, 0.4, 0.12), 0.07, 0.9)
    return finish(out, 0.7)


# ---------------------------------------------------------------- coins


def coin_ping(rng, freq, seconds=0.35):
    out = bell(freq, seconds, 0.08, brightness=1.3)
    mix_into(out, highpass(noise(rng, 0.01, decay=0.002), 4000), 0, 0.3)
    return out


def satoshi_found(rng):
    out = silence(0.6)
    for i, f in enumerate((1046.5, 1318.5, 1568.0, 2093.0)):
        mix_into(out, coin_ping(rng, f, 0.35), i * 0.055, 0.8)
    mix_into(out, bell(4186.0, 0.3, 0.1, brightness=0.5), 0.22, 0.25)
    return finish(out, 0.75)


def satoshi_saved(rng):
    out = silence(0.32)
    mix_into(out, coin_ping(rng, 2093.0, 0.25), 0, 0.8)
    mix_into(out, coin_ping(rng, 3136.0, 0.25), 0.05, 0.6)
    return finish(out, 0.65)


def win_coins(rng):
    out = silence(1.3)
    for i in range(22):
        at = 0.9 * (i / 22) ** 0.8 + rng.uniform(0, 0.03)
        mix_into(out, coin_ping(rng, rng.uniform(1900, 3600), 0.3), at, rng.uniform(0.5, 0.9))
    return finish(out, 0.7)


def win_coins_saved(rng):
    out = silence(0.9)
    mix_into(out, bandpass(noise(rng, 0.06, decay=0.012), 1800, 1.0), 0, 0.8)
    mix_into(out, bandpass(noise(rng, 0.05, decay=0.01), 2600, 1.2), 0.06, 0.6)
    for f in (1568.0, 2093.0, 2637.0):
        mix_into(out, bell(f, 0.8, 0.22), 0.1, 0.5)
    return finish(out, 0.75)


# ---------------------------------------------------------------- board


def deal(rng):
    out = silence(1.0)
    swish = bandpass(noise(rng, 0.9, attack=0.25, decay=0.25), 1200, 0.7)
    mix_into(out, swish, 0, 0.25)
    for i in range(16):
        at = 0.05 + 0.75 * i / 16 + rng.uniform(-0.015, 0.015)
        pitch = rng.uniform(0.85, 1.2)
        mix_into(out, bandpass(noise(rng, 0.03, decay=0.004), 2600 * pitch, 2.0), at, 0.7)
        mix_into(out, tone(1500 * pitch, 0.07, decay=0.015), at, 0.35)
    return finish(out, 0.6)


def lose(rng):
    out = silence(2.0)
    notes = ((392.0, 0.0, 0.28), (370.0, 0.3, 0.28), (349.2, 0.6, 0.28), (329.6, 0.9, 1.0))
    for i, (f, at, length) in enumerate(notes):
        last = i == len(notes) - 1
        voice = tone(f, length + 0.05, "saw", attack=0.02, decay=0.35 if last else 0.25,
                     vibrato=0.012 if last else 0.0, glide_to=f * 0.94 if last else None)
        mix_into(out, lowpass(voice, 1400), at, 0.7)
    return finish(out, 0.6)


def fanfare_note(freq, seconds):
    voice = [0.6 * a + 0.4 * b for a, b in zip(tone(freq, seconds, "square", attack=0.01, decay=seconds * 0.8),
                                              tone(freq * 2, seconds, "triangle", attack=0.01, decay=seconds))]
    return lowpass(voice, 3500)


def win(rng):
    out = silence(2.0)
    for i, f in enumerate((523.3, 659.3, 784.0)):
        mix_into(out, fanfare_note(f, 0.2), i * 0.13, 0.6)
    for f in (523.3, 659.3, 784.0, 1046.5):
        mix_into(out, fanfare_note(f, 1.3), 0.42, 0.35)
    for i, f in enumerate((2093.0, 2637.0, 3136.0, 4186.0)):
        mix_into(out, bell(f, 0.6, 0.15, brightness=0.6), 0.42 + i * 0.07, 0.25)
    mix_into(out, highpass(noise(rng, 0.8, attack=0.01, decay=0.3), 6000), 0.42, 0.08)
    return finish(out, 0.75)


def applause(rng):
    out = silence(2.8)
    for _ in range(260):
        at = rng.uniform(0, 2.4)
        density = math.sin(math.pi * min(at / 2.4, 1.0)) ** 0.5
        if rng.random() > density:
            continue
        clap = bandpass(noise(rng, 0.04, attack=0.0005, decay=0.008), rng.uniform(900, 2400), 1.2)
        mix_into(out, clap, at, rng.uniform(0.3, 1.0))
    mix_into(out, lowpass(noise(rng, 2.6, attack=0.3, decay=0.9), 3000), 0, 0.04)
    return finish(out, 0.6)


# ---------------------------------------------------------------- interface


def ui_button(rng):
    out = tone(620, 0.1, attack=0.003, decay=0.03, glide_to=920)
    mix_into(out, bandpass(noise(rng, 0.015, decay=0.003), 2500, 1.0), 0, 0.2)
    return finish(out, 0.5)


def ui_new_game(rng):
    out = silence(0.7)
    mix_into(out, bandpass(noise(rng, 0.35, attack=0.2, decay=0.08), 1800, 0.8), 0, 0.5)
    mix_into(out, bell(784.0, 0.4, 0.12), 0.22, 0.8)
    mix_into(out, bell(1174.7, 0.45, 0.15), 0.32, 0.8)
    return finish(out, 0.65)


# ---------------------------------------------------------------- fireworks


def firework(rng, bang_hz, crackles, whistle):
    out = silence(1.8)
    start = 0.0
    if whistle:
        mix_into(out, tone(whistle, 0.35, attack=0.05, decay=0.3, glide_to=whistle * 1.6), 0, 0.15)
        start = 0.3
    boom = lowpass(noise(rng, 0.9, attack=0.002, decay=0.18), bang_hz)
    mix_into(out, boom, start, 1.0)
    mix_into(out, tone(55, 0.5, decay=0.15), start, 0.5)
    for _ in range(crackles):
        at = start + rng.uniform(0.15, 1.2)
        mix_into(out, highpass(noise(rng, 0.01, decay=0.0015), 3000), at, rng.uniform(0.1, 0.35))
    return finish(out, 0.7)


CLIPS = [
    ("gameApplause", applause),
    ("gameDeal", deal),
    ("gameLose", lose),
    ("gameSatoshiFound", satoshi_found),
    ("gameSatoshiSaved", satoshi_saved),
    ("gameWin", win),
    ("gameWinCoins", win_coins),
    ("gameWinCoinsSaved", win_coins_saved),
    ("tileClick", tile_click),
    ("tileMatch", tile_match),
    ("tileTap", tile_tap),
    ("uiButton", ui_button),
    ("uiNewGame", ui_new_game),
    ("firework1", lambda rng: firework(rng, 900, 30, None)),
    ("firework2", lambda rng: firework(rng, 1300, 45, 900)),
    ("firework3", lambda rng: firework(rng, 700, 20, None)),
    ("firework4", lambda rng: firework(rng, 1100, 60, 1200)),
]


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_sounds.py OUT_DIR")
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for name, make in CLIPS:
        # One generator per clip, seeded by its name, so that changing one clip leaves the others as they were.
        write_wav(os.path.join(out_dir, name + ".wav"), make(random.Random(zlib.crc32(name.encode()))))


if __name__ == "__main__":
    main()
