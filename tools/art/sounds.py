"""Synthesises the game's 16 sound effects and its music (pure Python, seeded) and encodes
them to mp3 with Debian's lame, under Resources/Quorlin/sound (docs/art.md)."""

import array
import math
import os
import random
import subprocess
import sys
import tempfile
import wave

sys.path.insert(0, os.path.dirname(__file__))
import common as c  # noqa: E402

RATE = 44100
TAU = 2 * math.pi


def buf(seconds):
    return array.array("f", bytes(4 * int(seconds * RATE)))


def mix(dst, src, at=0.0, gain=1.0, wrap=False):
    o = int(at * RATE)
    n = len(dst)
    for i, v in enumerate(src):
        j = o + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += v * gain


def tone(freq, seconds, decay, partials=((1, 1.0),), attack=0.002, vibrato=0.0, glide=0.0):
    """Decaying sines: partials (ratio, amplitude), exponential decay (seconds to 1/e)."""
    n = int(seconds * RATE)
    out = array.array("f", bytes(4 * n))
    phases = [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-t / decay)
        f = freq * (1 + glide * t) * (1 + vibrato * math.sin(TAU * 5.5 * t))
        v = 0.0
        for k, (ratio, amp) in enumerate(partials):
            phases[k] += TAU * f * ratio / RATE
            v += amp * math.sin(phases[k])
        out[i] = v * env
    return out


def noise_burst(seconds, decay, seed, lowpass=0.3):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out = array.array("f", bytes(4 * n))
    y = 0.0
    for i in range(n):
        t = i / RATE
        y += lowpass * (rng.uniform(-1, 1) - y)
        out[i] = y * math.exp(-t / decay)
    return out


def pluck(freq, seconds, seed, bright=0.5, damp=0.996, soften=0):
    """A plucked string (Karplus-Strong): the guzheng-like voice of the jingles and music."""
    rng = random.Random(seed)
    period = max(2, int(RATE / freq))
    line = [rng.uniform(-1, 1) for _ in range(period)]
    # soften the pluck
    for _ in range(int((1 - bright) * 3) + soften):
        line = [(line[i] + line[i - 1]) * 0.5 for i in range(period)]
    n = int(seconds * RATE)
    out = array.array("f", bytes(4 * n))
    idx = 0
    for i in range(n):
        nxt = (idx + 1) % period
        a = line[idx]
        line[idx] = damp * 0.5 * (a + line[nxt])
        out[i] = a
        idx = nxt
    fade = int(0.02 * RATE)
    for i in range(min(fade, n)):
        out[n - 1 - i] *= i / fade
    return out


def knock(seed, pitch=1.0, weight=1.0):
    """A wooden piece put down on a wooden board."""
    out = buf(0.25)
    mix(out, tone(820 * pitch, 0.25, 0.035, ((1, 1.0), (1.71, 0.5), (2.93, 0.25))), 0, 0.55 * weight)
    mix(out, tone(210 * pitch, 0.25, 0.05 * weight), 0, 0.35 * weight)
    mix(out, noise_burst(0.05, 0.006, seed, 0.6), 0, 0.5)
    return out


def bell(freq, seconds, decay, gain=1.0):
    return tone(freq, seconds, decay, ((1, 1.0), (2.01, 0.45), (2.76, 0.3), (5.4, 0.12)), attack=0.003)


def gong(freq, seconds):
    return tone(freq, seconds, seconds / 3, ((1, 1.0), (1.48, 0.5), (2.1, 0.35), (2.9, 0.2)), attack=0.01, vibrato=0.002)


def drum(freq, seconds, seed):
    out = buf(seconds)
    mix(out, tone(freq, seconds, seconds / 4, ((1, 1.0), (1.6, 0.3)), glide=-0.6), 0, 0.8)
    mix(out, noise_burst(0.08, 0.02, seed, 0.2), 0, 0.4)
    return out


PENTA = [0, 2, 4, 7, 9]


def note_freq(step, base=293.66):
    """Step of the D major pentatonic scale (0 = D4)."""
    octave, degree = divmod(step, 5)
    return base * 2 ** (octave + PENTA[degree] / 12)


def jingle(steps, spacing, seconds, seed, gain=0.5):
    out = buf(seconds)
    for i, s in enumerate(steps):
        mix(out, pluck(note_freq(s), min(1.6, seconds - i * spacing), seed + i, 0.7, 0.997), i * spacing, gain)
    return out


# ---------------------------------------------------------------- the sounds

def s_click():
    out = buf(0.09)
    mix(out, tone(1800, 0.09, 0.012, ((1, 1.0), (2.3, 0.3))), 0, 0.5)
    mix(out, noise_burst(0.03, 0.004, 1, 0.7), 0, 0.4)
    return out


def s_doorbell():
    out = buf(1.3)
    mix(out, bell(659.25, 1.0, 0.35), 0, 0.4)
    mix(out, bell(523.25, 1.0, 0.4), 0.28, 0.4)
    return out


def s_start():
    out = buf(1.6)
    mix(out, gong(196, 1.5), 0, 0.45)
    mix(out, jingle([5, 7, 9, 10], 0.09, 1.5, 10, 0.35), 0.05)
    return out


def s_move():
    return knock(2)


def capture(extra, seed):
    out = buf(0.2 + max(len(extra) / RATE, 0.3))
    mix(out, knock(seed, 0.9, 1.3), 0, 1.0)
    mix(out, extra, 0.04, 1.0)
    return out


def s_general():
    return capture(gong(110, 0.9), 20)


def s_guard():
    x = buf(0.5)
    mix(x, bell(1567.98, 0.5, 0.12), 0, 0.25)
    mix(x, bell(2093.0, 0.45, 0.1), 0.06, 0.2)
    return capture(x, 21)


def s_elephant():
    x = tone(233, 0.55, 0.25, ((1, 1.0), (2, 0.5), (3, 0.33), (4, 0.2)), attack=0.04, vibrato=0.01, glide=-0.3)
    return capture(array.array("f", (v * 0.35 for v in x)), 22)


def s_cavalry():
    x = buf(0.45)
    for i, t in enumerate((0.0, 0.09, 0.16, 0.27, 0.36)):
        mix(x, knock(40 + i, 1.3 + 0.1 * (i % 2), 0.6), t, 0.5)
    return capture(x, 23)


def s_rook():
    x = buf(0.5)
    mix(x, tone(72, 0.5, 0.15, ((1, 1.0), (2.2, 0.3))), 0, 0.7)
    mix(x, noise_burst(0.3, 0.08, 24, 0.05), 0, 0.6)
    return capture(x, 24)


def s_catapult():
    x = buf(0.7)
    mix(x, noise_burst(0.6, 0.15, 25, 0.04), 0.02, 1.4)
    mix(x, tone(120, 0.6, 0.15, glide=-0.8), 0.02, 0.6)
    return capture(x, 25)


def s_soldier():
    return capture(drum(180, 0.4, 26), 26)


def s_check():
    out = buf(1.6)
    mix(out, drum(90, 0.5, 30), 0, 0.7)
    mix(out, gong(146.83, 1.5), 0.05, 0.5)
    mix(out, bell(880, 0.8, 0.2), 0.05, 0.15)
    return out


def s_win():
    out = buf(2.6)
    mix(out, jingle([0, 2, 4, 5, 7, 9, 10], 0.12, 2.6, 50, 0.4))
    mix(out, gong(293.66, 1.8), 0.84, 0.25)
    mix(out, pluck(note_freq(10), 1.6, 57, 0.8), 0.84, 0.3)
    mix(out, pluck(note_freq(7), 1.6, 58, 0.8), 0.84, 0.25)
    return out


def s_lose():
    out = buf(2.4)
    mix(out, jingle([7, 5, 4, 2, 1, 0], 0.22, 2.4, 60, 0.4))
    mix(out, gong(98, 1.4), 1.0, 0.3)
    return out


def s_draw():
    out = buf(1.8)
    mix(out, jingle([4, 2, 4], 0.25, 1.8, 70, 0.4))
    mix(out, pluck(note_freq(0), 1.2, 74, 0.6), 0.5, 0.3)
    return out


def s_countdown():
    out = buf(1.0)
    mix(out, knock(80, 1.6, 0.6), 0, 0.6)
    mix(out, knock(81, 1.3, 0.6), 0.5, 0.6)
    return out


def music():
    """A calm loop of 40 s in D pentatonic at 72 beats a minute: a plucked melody over a
    soft drone and a low pulse; note tails wrap to the start, so the loop is seamless."""
    beat = 60 / 72
    bars = 12
    seconds = bars * 4 * beat
    out = buf(seconds)
    rng = random.Random(2026)
    # drone: D and A, slowly breathing; whole cycles in the loop, so its end meets its start
    n = len(out)
    d1, d2, d3 = (round(f * seconds) / seconds for f in (73.42, 110.0, 146.83))
    for i in range(n):
        t = i / RATE
        breath = 0.6 + 0.4 * math.sin(TAU * t / seconds * 3)
        out[i] += 0.045 * breath * (math.sin(TAU * d1 * t) + 0.6 * math.sin(TAU * d2 * t) + 0.3 * math.sin(TAU * d3 * t))
    # low pulse on the first beat of each bar
    roots = [0, 0, -2, -1, 0, 0, -3, -1, 0, -2, -1, 0]
    for b in range(bars):
        f = note_freq(roots[b] + 0, 146.83)
        mix(out, pluck(f, 3.0, 100 + b, 0.3, 0.998, 3), b * 4 * beat, 0.35, wrap=True)
        mix(out, pluck(f * 1.5, 2.0, 200 + b, 0.3, 0.997, 3), (b * 4 + 2) * beat, 0.18, wrap=True)
    # melody: a walk on the scale, phrases of two bars, resting at phrase ends
    step = 7
    t = 0.0
    k = 0
    while t < seconds - beat:
        bar = int(t / (4 * beat))
        in_bar = t - bar * 4 * beat
        end_of_phrase = bar % 2 == 1 and in_bar >= 2 * beat
        if end_of_phrase:
            mix(out, pluck(note_freq(step), 2.5, 300 + k, 0.6, 0.996, 3), t, 0.32, wrap=True)
            t = (bar + 1) * 4 * beat
            k += 1
            continue
        step = max(3, min(12, step + rng.choice([-2, -1, -1, 1, 1, 2, 0])))
        dur = rng.choice([beat, beat, beat / 2, beat * 1.5])
        mix(out, pluck(note_freq(step), 2.0, 300 + k, 0.6, 0.996, 3), t, 0.3, wrap=True)
        if rng.random() < 0.25:
            mix(out, pluck(note_freq(step - 2), 1.5, 600 + k, 0.5, 0.996, 3), t + beat / 4, 0.15, wrap=True)
        t += dur
        k += 1
    return lowpass_loop(out, 0.45)


def lowpass_loop(samples, a):
    """A gentle one-pole low-pass, run twice round the loop so its start has the state of
    its end (no click where the loop turns)."""
    y = 0.0
    for v in samples:
        y += a * (v - y)
    for i, v in enumerate(samples):
        y += a * (v - y)
        samples[i] = y
    return samples


SOUNDS = [
    ("ButtonClick", s_click), ("DoorBell", s_doorbell), ("StartGame", s_start), ("ChessMove", s_move),
    ("General", s_general), ("Guard", s_guard), ("Elephant", s_elephant), ("Cavalry", s_cavalry),
    ("Rook", s_rook), ("Catapult", s_catapult), ("Soldier", s_soldier), ("GeneralChecked", s_check),
    ("Win", s_win), ("Lose", s_lose), ("Draw", s_draw), ("TimeCountDown", s_countdown),
]


def normalise(samples, peak=0.85):
    m = max(1e-6, max(abs(v) for v in samples))
    g = peak / m
    return array.array("h", (int(max(-1.0, min(1.0, v * g)) * 32767) for v in samples))


def encode(samples, path, bitrate, peak=0.85):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.NamedTemporaryFile(suffix=".wav", delete=False) as tmp:
        name = tmp.name
    try:
        with wave.open(name, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(normalise(samples, peak).tobytes())
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", str(bitrate), "--noreplaygain", name, path], check=True)
    finally:
        os.unlink(name)


def main():
    root = os.path.join(c.RES_ROOT, "sound")
    for name, make in SOUNDS:
        encode(make(), os.path.join(root, name + ".mp3"), 64)
        print("sound/%s.mp3" % name)
    encode(music(), os.path.join(root, "music", "ChineseChess.mp3"), 80, 0.6)
    print("sound/music/ChineseChess.mp3")


if __name__ == "__main__":
    main()
