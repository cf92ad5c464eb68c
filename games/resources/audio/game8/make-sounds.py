#!/usr/bin/env python3
# Makes the three short sounds of the bingo game: synthesised here as WAV and
# encoded with lame (python3 make-sounds.py in this folder).
import math, random, struct, subprocess, wave

RATE = 22050

def write(name, samples):
    with wave.open(name + ".wav", "wb") as w:
        w.setnchannels(1); w.setsampwidth(2); w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 30000)) for s in samples))
    subprocess.run(["lame", "--quiet", "-b", "64", "-m", "m", name + ".wav", name + ".mp3"], check=True)
    subprocess.run(["rm", name + ".wav"], check=True)

def tone(freq, secs, decay):
    n = int(RATE * secs)
    return [math.sin(2 * math.pi * freq * i / RATE) * math.exp(-decay * i / n) for i in range(n)]

random.seed(8)
# A page turned over: a filtered noise swish rising and falling.
n = int(RATE * 0.35); last = 0.0; flip = []
for i in range(n):
    last = 0.8 * last + 0.2 * random.uniform(-1, 1)
    flip.append(last * 2.5 * math.sin(math.pi * i / n) ** 2)
write("page_flip", flip)
# Right: two rising bell tones.
write("right", [0.6 * s for s in tone(660, 0.15, 2) + tone(990, 0.3, 4)])
# Wrong: a low falling buzz.
n = int(RATE * 0.4)
write("wrong", [0.5 * (1 if math.sin(2 * math.pi * (180 - 60 * i / n) * i / RATE) > 0 else -1) * math.exp(-3 * i / n) for i in range(n)])
