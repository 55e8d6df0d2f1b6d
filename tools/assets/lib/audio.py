"""Small additive synthesiser for the game's sound effects and music.

Everything is mono float samples in [-1, 1] at RATE Hz, held in array('d').
Randomness always comes from a caller-supplied random.Random with a fixed
seed, so a sound renders to the same samples on every run.
"""
import math
import random
import struct
import wave
from array import array

RATE = 44100
TWO_PI = 2.0 * math.pi


def silence(seconds):
    return array('d', bytes(8 * int(seconds * RATE)))


def count(seconds):
    return int(seconds * RATE)


# ---- oscillators -------------------------------------------------------------

def _wave_value(kind, phase):
    """phase in cycles (0..1)."""
    if kind == 'sine':
        return math.sin(TWO_PI * phase)
    if kind == 'tri':
        return 4.0 * abs(phase - 0.5) - 1.0
    if kind == 'square':
        return 1.0 if phase < 0.5 else -1.0
    if kind == 'saw':
        return 2.0 * phase - 1.0
    if kind == 'soft':  # sine with a little second and third harmonic: warm, round
        return (math.sin(TWO_PI * phase) + 0.25 * math.sin(2 * TWO_PI * phase)
                + 0.1 * math.sin(3 * TWO_PI * phase)) / 1.2
    if kind == 'pluck':  # brighter, marimba-like when given a fast decay
        return (math.sin(TWO_PI * phase) + 0.35 * math.sin(4 * TWO_PI * phase)) / 1.3
    raise ValueError(kind)


def tone(freq, seconds, kind='sine', vibrato=0.0, vibrato_rate=5.0, whole_cycles=False):
    """A tone of constant or swept pitch. freq is a number or a function of
    t in [0, 1] (the position in the tone) returning Hz. With whole_cycles the
    pitch is nudged so the tone ends exactly where it began: a loop without
    a click at its seam."""
    n = count(seconds)
    sweep = callable(freq)
    steps = array('d', bytes(8 * n))
    for i in range(n):
        f = freq(i / n) if sweep else freq
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TWO_PI * vibrato_rate * i / RATE)
        steps[i] = f / RATE
    if whole_cycles and n:
        total = sum(steps)
        scale = max(1, round(total)) / total
        steps = array('d', (s * scale for s in steps))
    out = array('d', bytes(8 * n))
    phase = 0.0
    for i in range(n):
        out[i] = _wave_value(kind, phase)
        phase += steps[i]
        phase -= math.floor(phase)
    return out


def noise(seconds, rng):
    n = count(seconds)
    return array('d', (rng.uniform(-1.0, 1.0) for _ in range(n)))


# ---- envelopes ---------------------------------------------------------------

def envelope(sig, attack=0.005, release=0.05, hold=None):
    """Linear attack, flat hold, linear release; hold defaults to the rest."""
    n = len(sig)
    a = max(1, count(attack))
    r = max(1, count(release))
    out = array('d', sig)
    for i in range(min(a, n)):
        out[i] *= i / a
    start = n - r if hold is None else min(n, a + count(hold))
    for i in range(max(0, start), n):
        k = 1.0 - (i - start) / r
        out[i] *= k if k > 0 else 0.0
    return out


def decay(sig, rate, attack=0.002):
    """Exponential decay by `rate` per second after a short attack."""
    a = max(1, count(attack))
    out = array('d', sig)
    for i in range(len(out)):
        g = math.exp(-rate * i / RATE)
        if i < a:
            g *= i / a
        out[i] *= g
    return out


def shape(sig, fn):
    """Multiply by fn(t), t running 0..1 over the signal."""
    n = len(sig)
    return array('d', (sig[i] * fn(i / n) for i in range(n)))


# ---- filters -----------------------------------------------------------------

def _biquad(sig, b0, b1, b2, a1, a2):
    out = array('d', bytes(8 * len(sig)))
    x1 = x2 = y1 = y2 = 0.0
    for i, x in enumerate(sig):
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out[i] = y
    return out


def _coeffs(kind, freq, q):
    w = TWO_PI * freq / RATE
    alpha = math.sin(w) / (2.0 * q)
    c = math.cos(w)
    if kind == 'low':
        b = ((1 - c) / 2, 1 - c, (1 - c) / 2)
    elif kind == 'high':
        b = ((1 + c) / 2, -(1 + c), (1 + c) / 2)
    else:  # band, 0 dB peak
        b = (alpha, 0.0, -alpha)
    a0 = 1 + alpha
    return (b[0] / a0, b[1] / a0, b[2] / a0, -2 * c / a0, (1 - alpha) / a0)


def lowpass(sig, freq, q=0.707):
    return _biquad(sig, *_coeffs('low', freq, q))


def highpass(sig, freq, q=0.707):
    return _biquad(sig, *_coeffs('high', freq, q))


def bandpass(sig, freq, q=1.0):
    return _biquad(sig, *_coeffs('band', freq, q))


def looped(filter_fn, sig, *args):
    """Filters a loop without a seam: the filter runs over two copies and the
    second one, whose state came round from the end, is kept."""
    twice = array('d', sig)
    twice.extend(sig)
    return filter_fn(twice, *args)[len(sig):]


# ---- mixing ------------------------------------------------------------------

def gain(sig, g):
    return array('d', (x * g for x in sig))


def mix_into(dest, sig, at_seconds=0.0, g=1.0, wrap=False):
    """Adds sig into dest starting at at_seconds; with wrap the part past the
    end comes round to the start (for loops)."""
    start = count(at_seconds)
    n = len(dest)
    if wrap:
        for i, x in enumerate(sig):
            dest[(start + i) % n] += x * g
        return dest
    end = min(n, start + len(sig))
    for i in range(max(0, start), end):
        dest[i] += sig[i - start] * g
    return dest


def sequence(parts, gap=0.0):
    """Concatenates signals with `gap` seconds of silence between them."""
    out = array('d')
    for k, p in enumerate(parts):
        if k:
            out.extend(silence(gap))
        out.extend(p)
    return out


def soft_clip(sig, drive=1.0):
    return array('d', (math.tanh(x * drive) for x in sig))


def fade_edges(sig, seconds=0.004):
    """Removes clicks at both ends of a one-shot sound."""
    return envelope(sig, attack=seconds, release=seconds)


def peak(sig):
    return max((abs(x) for x in sig), default=0.0)


def rms(sig):
    if not sig:
        return 0.0
    return math.sqrt(sum(x * x for x in sig) / len(sig))


def normalise(sig, target_peak=0.84):
    """Scales to a fixed peak a little under full scale: loud enough to hear
    and with room left for the encoder's small overshoots."""
    p = peak(sig)
    if p <= 0.0:
        return sig
    return gain(sig, target_peak / p)


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


# ---- files -------------------------------------------------------------------

def write_wav(path, sig, rate=RATE):
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        frames = bytearray()
        for x in sig:
            v = int(round(max(-1.0, min(1.0, x)) * 32767))
            frames += struct.pack('<h', v)
        w.writeframes(bytes(frames))


def read_wav(path):
    """Mono 16-bit WAV into floats (espeak-ng writes this)."""
    with wave.open(path, 'rb') as w:
        assert w.getsampwidth() == 2
        ch = w.getnchannels()
        data = w.readframes(w.getnframes())
        rate = w.getframerate()
    vals = struct.unpack('<%dh' % (len(data) // 2), data)
    if ch > 1:
        vals = vals[::ch]
    return array('d', (v / 32768.0 for v in vals)), rate


def resample(sig, src_rate, dst_rate=RATE, pitch=1.0):
    """Linear-interpolation resampling; pitch > 1 also raises the pitch
    (and shortens the sound), like a tape played faster."""
    step = src_rate / dst_rate * pitch
    n = int(len(sig) / step)
    out = array('d', bytes(8 * n))
    for i in range(n):
        p = i * step
        k = int(p)
        f = p - k
        a = sig[k]
        b = sig[k + 1] if k + 1 < len(sig) else a
        out[i] = a + (b - a) * f
    return out


def rng_for(name):
    """A random source seeded from the sound's name: stable across runs."""
    seed = 0
    for ch in name:
        seed = (seed * 131 + ord(ch)) & 0xFFFFFFFF
    return random.Random(seed)
