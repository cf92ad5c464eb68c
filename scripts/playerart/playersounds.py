#!/usr/bin/env python3
"""Makes the two sounds of the program's exercise players: ok (a rising
three-note chime) and err (a short falling buzz), as 44.1 kHz mono WAV, then
encodes them to MP3 with lame. Run by hand when a sound changes:
    python3 playersounds.py <checkout>/resources/web/html5/exc/tmpl_common
"""
import math, os, struct, subprocess, sys, tempfile, wave

RATE = 44100

def tone(freq, secs, vol, shape):
    n = int(RATE * secs)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.01) * math.exp(-t * 5.0)
        out.append(vol * env * shape(2 * math.pi * freq * t))
    return out

def sine(x):
    return math.sin(x) + 0.25 * math.sin(2 * x)

def buzz(x):
    return 0.6 * math.copysign(1.0, math.sin(x)) * 0.5 + 0.5 * math.sin(x)

def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 30000)) for s in samples))

def main():
    folder = sys.argv[1]
    ok = tone(523.25, 0.16, 0.5, sine) + tone(659.25, 0.16, 0.5, sine) + tone(783.99, 0.45, 0.55, sine)
    err = tone(220.0, 0.16, 0.35, buzz) + tone(165.0, 0.30, 0.35, buzz)
    for name, samples in (("ok", ok), ("err", err)):
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, name + ".wav")
            write(wav, samples)
            subprocess.check_call(["lame", "--quiet", "-b", "96", "--noreplaygain", wav,
                                   os.path.join(folder, name + ".mp3")])

main()
