#!/usr/bin/env python3
"""Writes the program's own approach sound: two short rising tones, 16 kHz, 16-bit mono."""
import math
import struct
import sys

RATE = 16000


def tone(freq, seconds, volume=0.45):
    count = int(RATE * seconds)
    out = []
    for i in range(count):
        t = i / RATE
        # A quick attack and an exponential fade, so the tone neither clicks nor rings on.
        envelope = min(1.0, i / 80.0) * math.exp(-6.0 * t / seconds)
        out.append(volume * envelope * math.sin(2 * math.pi * freq * t))
    return out


samples = tone(880.0, 0.12) + [0.0] * int(RATE * 0.03) + tone(1320.0, 0.16)
data = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
header += b"data" + struct.pack("<I", len(data))
with open(sys.argv[1] if len(sys.argv) > 1 else "approach.wav", "wb") as f:
    f.write(header + data)
