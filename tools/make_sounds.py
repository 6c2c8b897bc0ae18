#!/usr/bin/env python3
"""Synthesises the game's short sound clips into data/audio/ as small mono 16-bit WAV files.

Only the standard library is used, and the noise is seeded, so running it again rewrites the same
bytes. Usage: tools/make_sounds.py [output directory]   (default: data/audio next to this folder)
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050  # samples a second; plenty for short effects, and half the size of 44.1 kHz


def envelope(t, duration, attack=0.005, release=None):
    """A linear attack and an exponential-looking decay to silence at 'duration'."""
    if t < attack:
        return t / attack
    release = duration - attack if release is None else release
    x = max(0.0, 1.0 - (t - attack) / release)
    return x * x


def render(duration, voice):
    return [voice(i / RATE) for i in range(int(duration * RATE))]


def low_pass(samples, amount):
    """One-pole filter: amount 0..1, higher keeps more treble."""
    out, y = [], 0.0
    for s in samples:
        y += amount * (s - y)
        out.append(y)
    return out


def normalise(samples, peak=0.85):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def write(path, samples):
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def click():
    return render(0.04, lambda t: math.sin(2 * math.pi * 1800 * t) * envelope(t, 0.04, 0.001))


def shot(rng):
    def voice(t):
        freq = 900 * math.exp(-t * 18) + 180  # a falling "pew"
        return (0.7 * math.sin(2 * math.pi * freq * t) + 0.3 * rng.uniform(-1, 1)) * envelope(t, 0.16, 0.002)
    return render(0.16, voice)


def explosion(rng):
    noise = render(0.8, lambda t: rng.uniform(-1, 1) * envelope(t, 0.8, 0.004))
    rumble = render(0.8, lambda t: math.sin(2 * math.pi * (60 + 40 * math.exp(-t * 6)) * t) * envelope(t, 0.8, 0.01))
    return [0.75 * n + 0.5 * r for n, r in zip(low_pass(noise, 0.08), rumble)]


def hit(rng):
    noise = render(0.12, lambda t: rng.uniform(-1, 1) * envelope(t, 0.12, 0.001))
    thump = render(0.12, lambda t: math.sin(2 * math.pi * 140 * t) * envelope(t, 0.12, 0.001))
    return [0.5 * n + 0.7 * k for n, k in zip(low_pass(noise, 0.3), thump)]


def tone(freq, t, duration):
    """A soft bell: a fundamental with a quieter octave."""
    return (math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t)) * envelope(t, duration, 0.004)


def sequence(notes, note_length, tail):
    total = note_length * (len(notes) - 1) + tail
    out = [0.0] * int(total * RATE)
    for index, freq in enumerate(notes):
        start = int(index * note_length * RATE)
        for i, s in enumerate(render(tail, lambda t, f=freq: tone(f, t, tail))):
            if start + i < len(out):
                out[start + i] += s
    return out


def coin():
    return sequence([987.8, 1318.5], 0.07, 0.22)


def win():
    return sequence([523.3, 659.3, 784.0, 1046.5, 784.0, 1046.5], 0.13, 0.55)


def lose():
    return sequence([392.0, 370.0, 349.2, 293.7], 0.22, 0.6)


def music_loop():
    """Two bars of a calm pad with a plucked line; its length is a whole number of beats, so it loops
    without a seam."""
    bpm, beats = 96, 8
    beat = 60.0 / bpm
    duration = beat * beats
    n = int(duration * RATE)
    out = [0.0] * n
    chords = [(220.0, 261.6, 329.6), (196.0, 246.9, 293.7)]
    for i in range(n):
        t = i / RATE
        bar = int(t / (beat * 4)) % len(chords)
        pad = sum(math.sin(2 * math.pi * f * t) for f in chords[bar]) / 3
        swell = 0.6 + 0.4 * math.sin(2 * math.pi * t / (beat * 4) - math.pi / 2)
        out[i] += 0.35 * pad * swell
    melody = [440.0, 523.3, 587.3, 659.3, 587.3, 523.3, 493.9, 440.0]
    for index, freq in enumerate(melody):
        start = int(index * beat * RATE)
        length = beat * 0.9
        for k in range(int(length * RATE)):
            t = k / RATE
            if start + k < n:
                out[start + k] += 0.3 * math.sin(2 * math.pi * freq * t) * math.exp(-t * 5)
    # Fade the first and last few milliseconds to zero so the loop point never clicks.
    ramp = int(0.005 * RATE)
    for k in range(ramp):
        out[k] *= k / ramp
        out[n - 1 - k] *= k / ramp
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "audio")
    os.makedirs(target, exist_ok=True)
    rng = random.Random(20240601)
    clips = {
        "click": click(),
        "shot": shot(rng),
        "explosion": explosion(rng),
        "hit": hit(rng),
        "coin": coin(),
        "win": win(),
        "lose": lose(),
        "music_loop": music_loop(),
    }
    for name, samples in clips.items():
        path = os.path.join(target, name + ".wav")
        write(path, normalise(samples, 0.6 if name == "music_loop" else 0.85))
        print(f"{path}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
