#!/usr/bin/env python3
"""Synthesizes the game's sounds into assets/sounds/ as mono 16-bit WAV files at 22050 Hz.

Standard library only: each sound is a sample function of time built from sines, sweeps and a
repeatable noise source, shaped by envelopes and written with struct; each file's INFO list names
this generator as its software. The output is the same on every run.
Run from anywhere: python3 tools/make_sounds.py [--out DIR]
"""

import math
import struct

from generator import made_by, output_folder

RATE = 22050
TAU = 2 * math.pi


def riff_chunk(kind, body):
    """A RIFF chunk: its four-letter kind, its size, its body padded to an even length."""
    return kind + struct.pack("<I", len(body)) + body + b"\0" * (len(body) % 2)


def write_wav(path, samples, software):
    """Writes samples in -1..1 as a mono 16-bit WAV, scaled so the loudest peak is 0.8. The INFO
    list after the samples names `software`; the header before them is the plain 44-byte one."""
    peak = max(abs(s) for s in samples) or 1.0
    frames = b"".join(struct.pack("<h", int(round(s / peak * 0.8 * 32767))) for s in samples)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)  # PCM, mono, 16-bit
    info = riff_chunk(b"LIST", b"INFO" + riff_chunk(b"ISFT", software.encode("ascii") + b"\0"))
    body = b"WAVE" + riff_chunk(b"fmt ", fmt) + riff_chunk(b"data", frames) + info
    path.write_bytes(riff_chunk(b"RIFF", body))


def render(seconds, sample):
    """sample(t) for each sample time t of a sound `seconds` long."""
    return [sample(i / RATE) for i in range(int(seconds * RATE))]


class Noise:
    """White noise from a fixed-seed linear congruential generator, so files never change."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) % 2**31
        return self.state / 2**30 - 1.0


def fade(t, length, attack=0.01, release=0.03):
    """A gain of 1 with short linear ramps at both ends, so no sound starts or ends on a click."""
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def decay(t, rate):
    return math.exp(-rate * t)


class Sweep:
    """A tone whose frequency moves between points [(time, hertz)...]; the phase is integrated
    sample by sample so the pitch glides without jumps."""

    def __init__(self, points, harmonics=(1.0,)):
        self.points = points
        self.harmonics = harmonics
        self.phase = 0.0

    def frequency(self, t):
        for (t0, f0), (t1, f1) in zip(self.points, self.points[1:]):
            if t <= t1:
                return f0 + (f1 - f0) * (t - t0) / (t1 - t0)
        return self.points[-1][1]

    def step(self, t):
        self.phase += TAU * self.frequency(t) / RATE
        return sum(a * math.sin(self.phase * (k + 1)) for k, a in enumerate(self.harmonics))


def rooster():
    """Four crowing syllables, rising then falling, with a nasal buzz of harmonics."""
    length = 0.95
    voice = Sweep([(0, 520), (0.12, 700), (0.22, 760), (0.36, 820), (0.62, 880), (0.8, 620),
                   (length, 520)], harmonics=(1.0, 0.6, 0.45, 0.3, 0.2))
    syllables = [(0.0, 0.12), (0.15, 0.24), (0.27, 0.4), (0.43, length)]

    def sample(t):
        gain = sum(fade(t - a, b - a, 0.015, 0.03) for a, b in syllables if a <= t <= b)
        wobble = 1 + 0.15 * math.sin(TAU * 28 * t)
        return voice.step(t) * gain * wobble

    return render(length, sample)


def cow():
    """A low moo: a slow swell on a falling fundamental with a breathy edge."""
    length = 1.0
    voice = Sweep([(0, 150), (0.3, 165), (length, 115)], harmonics=(1.0, 0.7, 0.5, 0.35, 0.2, 0.1))
    breath = Noise(7)

    def sample(t):
        swell = min(1.0, t / 0.25) * fade(t, length, 0.01, 0.25)
        return (voice.step(t) + 0.08 * breath.next()) * swell

    return render(length, sample)


def sheep():
    """A bleat: a mid tone shaken by a fast tremolo."""
    length = 0.7
    voice = Sweep([(0, 420), (0.2, 460), (length, 390)], harmonics=(1.0, 0.5, 0.35, 0.2))

    def sample(t):
        tremolo = 0.55 + 0.45 * math.sin(TAU * 17 * t)
        return voice.step(t) * tremolo * fade(t, length, 0.03, 0.15)

    return render(length, sample)


def hens():
    """A run of short clucks at uneven intervals and pitches."""
    length = 0.8
    clucks = [(0.0, 780), (0.11, 860), (0.2, 720), (0.36, 900), (0.47, 820), (0.62, 950)]
    scratch = Noise(11)

    def sample(t):
        total = 0.0
        for start, hertz in clucks:
            age = t - start
            if 0 <= age < 0.09:
                pitch = hertz * (1 + 0.6 * age / 0.09)
                total += math.sin(TAU * pitch * age) * decay(age, 45) * min(1.0, age / 0.004)
        return total + 0.03 * scratch.next() * fade(t, length)

    return render(length, sample)


def bell():
    """A farmyard bell: inharmonic partials ringing down."""
    length = 1.0
    partials = [(440, 1.0, 4), (1214, 0.5, 6), (2376, 0.3, 9), (3520, 0.15, 12)]

    def sample(t):
        ring = sum(a * math.sin(TAU * f * t) * decay(t, r) for f, a, r in partials)
        return ring * fade(t, length, 0.002, 0.05)

    return render(length, sample)


def horn():
    """A tractor horn: two square-ish tones a third apart, honked twice."""
    length = 0.6
    honks = [(0.0, 0.24), (0.32, length)]

    def sample(t):
        gain = sum(fade(t - a, b - a, 0.01, 0.03) for a, b in honks if a <= t <= b)
        tone = sum(math.sin(TAU * f * k * t) / k for f in (330, 415) for k in (1, 3, 5))
        return tone * gain

    return render(length, sample)


def birds():
    """Songbirds: quick upward chirps high up."""
    length = 0.9
    chirps = [(0.0, 2600), (0.09, 3100), (0.3, 2800), (0.39, 3400), (0.6, 3000), (0.69, 3600)]

    def sample(t):
        total = 0.0
        for start, hertz in chirps:
            age = t - start
            if 0 <= age < 0.07:
                # The phase of a linear sweep from hertz to 1.4 × hertz over 70 ms.
                phase = TAU * hertz * (age + 0.4 * age * age / (2 * 0.07))
                total += math.sin(phase) * math.sin(math.pi * age / 0.07)
        return total

    return render(length, sample)


def click():
    """A button click: a brief tick with a little noise."""
    length = 0.06
    snap = Noise(3)

    def sample(t):
        tick = math.sin(TAU * 1800 * t) + 0.5 * snap.next()
        return tick * decay(t, 90) * fade(t, length, 0.001, 0.01)

    return render(length, sample)


def engine():
    """A diesel idle that loops: every partial fits a whole number of cycles into the second, so
    the end meets the start without a seam."""
    length = 1.0
    partials = [(36, 1.0), (72, 0.7), (108, 0.45), (144, 0.3), (216, 0.15), (18, 0.4)]

    def sample(t):
        firing = 0.7 + 0.3 * math.sin(TAU * 6 * t)
        return firing * sum(a * math.sin(TAU * f * t) for f, a in partials)

    return render(length, sample)


def pickup():
    """A pickup chime: two bright notes, the second higher."""
    length = 0.35
    notes = [(0.0, 988), (0.09, 1319)]

    def sample(t):
        total = 0.0
        for start, hertz in notes:
            age = t - start
            if age >= 0:
                tone = math.sin(TAU * hertz * age) + 0.3 * math.sin(TAU * 2 * hertz * age)
                total += tone * decay(age, 12) * min(1.0, age / 0.003)
        return total * fade(t, length, 0.001, 0.04)

    return render(length, sample)


SOUNDS = {
    "farm_rooster": rooster,
    "farm_cow": cow,
    "farm_sheep": sheep,
    "farm_hens": hens,
    "farm_bell": bell,
    "farm_horn": horn,
    "farm_birds": birds,
    "button_click": click,
    "engine_hum": engine,
    "pickup": pickup,
}


def main():
    out = output_folder(__doc__) / "sounds"
    out.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        write_wav(out / f"{name}.wav", make(), made_by(__file__))


if __name__ == "__main__":
    main()
