"""The game's sound effects, each a short recipe over the synthesiser.

Every recipe takes a seeded random source and returns its samples. Sounds
marked LOOP are rendered round a circular buffer so that their end flows into
their start: the game loops them (sirens, engine, heartbeat, ticking clock,
and the tools that keep working while held).
"""
import math
import os
import subprocess
import tempfile
from array import array

from audio import (RATE, bandpass, count, decay, envelope, fade_edges, gain,
                   highpass, looped, lowpass, midi_hz, mix_into, noise,
                   normalise, read_wav, resample, sequence, shape, silence,
                   soft_clip, tone)

RECIPES = {}
LOOPS = set()


def recipe(name, loop=False):
    def register(fn):
        RECIPES[name] = fn
        if loop:
            LOOPS.add(name)
        return fn
    return register


# ---- small building blocks ---------------------------------------------------

def pop(f_start, f_end, seconds, kind='sine', rate=30.0):
    """A bubble-like pop: a quick pitch glide with a fast decay."""
    return decay(tone(lambda t: f_start + (f_end - f_start) * t, seconds, kind), rate)


def bell(freq, seconds, rate=4.0, partials=((1.0, 1.0), (2.76, 0.35), (5.4, 0.15))):
    out = silence(seconds)
    for ratio, amp in partials:
        mix_into(out, decay(tone(freq * ratio, seconds), rate * (1 + ratio * 0.5)), 0.0, amp)
    return out


def click(rng, seconds=0.02, centre=3000.0, q=2.0):
    return decay(bandpass(noise(seconds, rng), centre, q), 250.0, attack=0.0005)


def thump(freq_start, freq_end, seconds, rate=18.0):
    return decay(tone(lambda t: freq_start + (freq_end - freq_start) * t, seconds), rate, attack=0.003)


def swoosh(rng, seconds, f_from, f_to, q=1.5):
    """Band-passed noise whose band glides: air moving past."""
    n = noise(seconds, rng)
    out = array('d', bytes(8 * len(n)))
    block = 256
    for start in range(0, len(n), block):
        t = start / len(n)
        f = f_from * (f_to / f_from) ** t
        seg = bandpass(n[max(0, start - 512):start + block], f, q)
        seg = seg[-min(block, len(n) - start):]
        out[start:start + len(seg)] = seg
    return shape(out, lambda t: math.sin(math.pi * t) ** 1.5)


def arpeggio(notes, step, note_len, kind='pluck', rate=7.0):
    out = silence(step * len(notes) + note_len)
    for k, note in enumerate(notes):
        mix_into(out, decay(tone(midi_hz(note), note_len, kind), rate), k * step)
    return out


def beep(freq, seconds, kind='sine'):
    return envelope(tone(freq, seconds, kind), attack=0.004, release=0.02)


def sparkle(rng, seconds, count_=10, low=72, high=100):
    out = silence(seconds + 0.4)
    for _ in range(count_):
        at = rng.uniform(0.0, seconds)
        note = rng.randint(low, high)
        mix_into(out, bell(midi_hz(note), 0.35, rate=9.0), at, 0.35)
    return out


def loop_buffer(seconds):
    return silence(seconds)


# ---- interface ---------------------------------------------------------------

@recipe('button')
def button(rng):
    s = pop(950, 520, 0.1, rate=40)
    return mix_into(s, click(rng, 0.01, 4000), 0.0, 0.3)


@recipe('switchbutton')
def switchbutton(rng):
    out = silence(0.22)
    mix_into(out, pop(700, 600, 0.08, rate=50), 0.0)
    mix_into(out, pop(1100, 1250, 0.1, rate=45), 0.07)
    mix_into(out, click(rng, 0.01, 3500), 0.0, 0.3)
    return out


@recipe('select_role')
def select_role(rng):
    out = silence(0.8)
    mix_into(out, pop(400, 900, 0.15, 'soft', rate=18), 0.0, 0.8)
    mix_into(out, arpeggio([72, 76, 79, 84], 0.07, 0.35), 0.08, 0.6)
    return out


@recipe('selectcar')
def selectcar(rng):
    # A friendly toy horn: two short honks of a soft major third.
    honk = silence(0.2)
    for f in (440.0, 554.4):
        mix_into(honk, envelope(tone(f, 0.2, 'square'), 0.01, 0.04), 0.0, 0.5)
    honk = lowpass(honk, 1800)
    return sequence([honk, honk], gap=0.08)


@recipe('itemuse')
def itemuse(rng):
    out = swoosh(rng, 0.3, 500, 3500, q=2.0)
    mix_into(out, pop(500, 1000, 0.15, rate=25), 0.05, 0.4)
    return out


@recipe('daojutantiao')
def daojutantiao(rng):
    # A springy pop-up: a rising boing with a wobble.
    s = tone(lambda t: 260 + 380 * t, 0.45, 'soft', vibrato=0.06, vibrato_rate=18)
    return decay(s, 6.0)


@recipe('dianjicuowu')
def dianjicuowu(rng):
    # A soft "uh-uh": two low, rounded, falling notes. Not a buzzer.
    a = decay(tone(lambda t: 330 - 30 * t, 0.16, 'tri'), 12)
    b = decay(tone(lambda t: 262 - 40 * t, 0.22, 'tri'), 10)
    return lowpass(sequence([a, b], gap=0.04), 1500)


@recipe('symptomfly')
def symptomfly(rng):
    out = swoosh(rng, 0.7, 300, 2600, q=1.2)
    mix_into(out, gain(tone(lambda t: 400 + 800 * t, 0.5, 'sine'), 0.0), 0.0)
    mix_into(out, sparkle(rng, 0.4, 4, 84, 96), 0.35, 0.5)
    return out


@recipe('binglibenduihao')
def binglibenduihao(rng):
    # The pen ticks the record: a quick scratch, then a bright ding.
    out = silence(0.8)
    mix_into(out, gain(swoosh(rng, 0.14, 2500, 5000, q=3.0), 0.6), 0.0)
    mix_into(out, bell(midi_hz(91), 0.6, rate=5.0), 0.12, 0.8)
    return out


@recipe('item_complete')
def item_complete(rng):
    out = silence(1.1)
    mix_into(out, arpeggio([79, 84, 88, 91, 96], 0.05, 0.5, 'sine', 6.0), 0.0, 0.6)
    mix_into(out, sparkle(rng, 0.6, 8, 88, 100), 0.1, 0.6)
    return out


@recipe('menu_complete')
def menu_complete(rng):
    # A little fanfare: up the major chord, then the chord itself.
    out = silence(1.7)
    for k, note in enumerate([67, 72, 76]):
        mix_into(out, decay(tone(midi_hz(note), 0.25, 'soft'), 5.0), k * 0.14, 0.6)
    for note in (72, 76, 79, 84):
        mix_into(out, envelope(tone(midi_hz(note), 1.0, 'soft', 0.004, 5.5), 0.01, 0.6), 0.44, 0.35)
    mix_into(out, sparkle(rng, 0.8, 8, 84, 100), 0.45, 0.4)
    return out


@recipe('unlockrole')
def unlockrole(rng):
    out = silence(2.0)
    mix_into(out, arpeggio([60, 64, 67, 72, 76, 79, 84], 0.06, 0.4, 'pluck', 6.0), 0.0, 0.5)
    for note in (72, 76, 79):
        mix_into(out, envelope(tone(midi_hz(note), 1.3, 'soft', 0.005, 5.0), 0.02, 0.8), 0.45, 0.35)
    mix_into(out, sparkle(rng, 1.2, 14, 84, 100), 0.4, 0.45)
    return out


@recipe('mechinetouch')
def mechinetouch(rng):
    return sequence([beep(1320, 0.09), beep(880, 0.12)], gap=0.03)


# ---- treatment tools ---------------------------------------------------------

@recipe('camera')
def camera(rng):
    out = silence(0.4)
    mix_into(out, click(rng, 0.03, 2500, 1.5), 0.0)
    mix_into(out, gain(swoosh(rng, 0.08, 1500, 4000), 0.5), 0.01)
    mix_into(out, click(rng, 0.04, 1800, 1.5), 0.1)
    mix_into(out, thump(300, 150, 0.08, 40), 0.1, 0.4)
    return out


@recipe('yangqi', loop=True)
def yangqi(rng):
    # Oxygen flowing: a soft hiss that breathes twice a loop.
    out = looped(highpass, noise(2.0, rng), 1800)
    out = looped(lowpass, out, 6000)
    return shape(out, lambda t: 0.55 + 0.45 * math.sin(2 * math.pi * 2 * t) ** 2)


@recipe('xindiantu', loop=True)
def xindiantu(rng):
    out = loop_buffer(1.0)
    mix_into(out, beep(1000, 0.12), 0.0, wrap=True)
    return out


@recipe('xueyayi', loop=True)
def xueyayi(rng):
    # Squeezing the cuff's bulb: three puffs of air a loop.
    out = loop_buffer(1.5)
    for k in range(3):
        puff = shape(lowpass(noise(0.22, rng), 900), lambda t: math.sin(math.pi * t) ** 2)
        mix_into(out, puff, k * 0.5, wrap=True)
        mix_into(out, thump(140, 90, 0.1, 25), k * 0.5, 0.3, wrap=True)
    return out


@recipe('mianhua')
def mianhua(rng):
    a = swoosh(rng, 0.3, 800, 1600, q=0.8)
    b = swoosh(rng, 0.3, 1600, 800, q=0.8)
    return sequence([a, b], gap=0.04)


@recipe('xintiao', loop=True)
def xintiao(rng):
    # Lub-dub, 70 beats a minute.
    out = loop_buffer(60.0 / 70.0)
    mix_into(out, thump(70, 45, 0.16, 16), 0.0, wrap=True)
    mix_into(out, thump(85, 50, 0.12, 20), 0.22, 0.7, wrap=True)
    return out


@recipe('niezi_boli')
def niezi_boli(rng):
    return bell(2500, 0.5, rate=9.0, partials=((1.0, 1.0), (1.57, 0.5), (2.1, 0.3)))


@recipe('niezi_bone')
def niezi_bone(rng):
    # Wooden clacks: two knocks with a little hollow body.
    out = silence(0.32)
    for at in (0.0, 0.14):
        mix_into(out, click(rng, 0.05, 1400, 4.0), at)
        mix_into(out, decay(tone(620, 0.06, 'tri'), 60), at, 0.4)
    return out


@recipe('chuangketie')
def chuangketie(rng):
    # A band-aid: peel the backing (a light crackle), then pat it down.
    out = silence(0.55)
    rip = highpass(noise(0.22, rng), 2500)
    rip = shape(rip, lambda t: (0.3 + 0.7 * t) * (1 - t) * 3)
    mix_into(out, rip, 0.0, 0.4)
    mix_into(out, thump(180, 110, 0.1, 30), 0.3)
    mix_into(out, gain(lowpass(noise(0.05, rng), 700), 0.5), 0.3)
    return out


@recipe('yaogao')
def yaogao(rng):
    # Squeezing ointment: a soft wet squish rising in pitch.
    n = lowpass(noise(0.5, rng), 1500)
    out = array('d', bytes(8 * len(n)))
    for k in range(5):
        seg = bandpass(n, 350 + 200 * k, 6.0)
        mix_into(out, shape(seg, lambda t, k=k: max(0.0, math.sin(math.pi * (t * 5 - k))) if k <= t * 5 < k + 1 else 0.0), 0.0)
    return out


@recipe('shuilongtou', loop=True)
def shuilongtou(rng):
    # A running tap: a steady wash with droplets.
    out = looped(bandpass, noise(2.0, rng), 1200, 0.6)
    out = gain(out, 0.6)
    for _ in range(22):
        f0 = rng.uniform(600, 1100)
        drop = decay(tone(lambda t, f0=f0: f0 * (1 + 0.8 * t), 0.05), 60)
        mix_into(out, drop, rng.uniform(0, 2.0), 0.5, wrap=True)
    return out


@recipe('heyao')
def heyao(rng):
    gulps = []
    for k in range(3):
        g = decay(tone(lambda t: 180 + 260 * t, 0.16, 'soft'), 14)
        gulps.append(lowpass(g, 900))
    out = sequence(gulps, gap=0.14)
    mix_into(out, pop(500, 900, 0.1, rate=25), len(out) / RATE - 0.1, 0.3)
    return out


@recipe('yaoshui')
def yaoshui(rng):
    # Drops of medicine falling into a glass.
    out = silence(0.8)
    for at, f0 in ((0.0, 700), (0.22, 900), (0.42, 800)):
        mix_into(out, decay(tone(lambda t, f0=f0: f0 * (1 + 1.2 * t), 0.08), 40), at)
    return out


@recipe('tiwenji', loop=True)
def tiwenji(rng):
    out = loop_buffer(1.2)
    for k in range(3):
        mix_into(out, beep(1760, 0.08), k * 0.16, 0.8, wrap=True)
    return out


@recipe('jixie', loop=True)
def jixie(rng):
    # A machine humming: a soft whirr with a slow wobble.
    base = tone(110, 1.5, 'saw', whole_cycles=True)
    base = looped(lowpass, base, 600)
    whir = looped(bandpass, noise(1.5, rng), 900, 3.0)
    out = silence(1.5)
    mix_into(out, base, 0.0, 0.7)
    mix_into(out, whir, 0.0, 0.5)
    return shape(out, lambda t: 0.8 + 0.2 * math.sin(2 * math.pi * 3 * t))


@recipe('jiaozhengqian')
def jiaozhengqian(rng):
    # Setting the bone with the brace: four ratchet clicks and a soft clunk.
    out = silence(0.75)
    for k in range(4):
        mix_into(out, click(rng, 0.03, 2200, 3.0), k * 0.09)
    mix_into(out, thump(200, 110, 0.2, 18), 0.4, 0.8)
    mix_into(out, bell(midi_hz(84), 0.3, rate=8.0), 0.42, 0.25)
    return out


@recipe('zhushe')
def zhushe(rng):
    # The syringe: a tiny pop and a gentle push of air, no sting.
    out = silence(0.7)
    mix_into(out, pop(1200, 900, 0.05, rate=60), 0.0, 0.5)
    push = shape(highpass(noise(0.5, rng), 3000), lambda t: math.sin(math.pi * t) * (1 - 0.6 * t))
    mix_into(out, push, 0.05, 0.5)
    mix_into(out, gain(tone(lambda t: 500 + 300 * t, 0.5, 'sine'), 0.0), 0.05)
    return out


@recipe('dianji')
def dianji(rng):
    # A tap that gives a little bzzt and a bright bloop, like a toy.
    out = silence(0.55)
    buzz = lowpass(envelope(tone(130, 0.14, 'square'), 0.005, 0.04), 1200)
    mix_into(out, buzz, 0.0, 0.5)
    mix_into(out, pop(500, 1400, 0.25, 'soft', rate=10), 0.12, 0.8)
    return out


@recipe('shabu')
def shabu(rng):
    a = swoosh(rng, 0.35, 700, 2200, q=1.0)
    b = swoosh(rng, 0.35, 900, 2600, q=1.0)
    return sequence([a, b], gap=0.06)


@recipe('time', loop=True)
def time(rng):
    out = loop_buffer(1.0)
    mix_into(out, click(rng, 0.02, 3200, 5.0), 0.0, wrap=True)
    mix_into(out, click(rng, 0.02, 2200, 5.0), 0.5, 0.8, wrap=True)
    return out


@recipe('naoling')
def naoling(rng):
    # A small cheerful bell ringing: a clapper striking twenty times a second.
    out = silence(1.6)
    strikes = int(1.2 * 20)
    for k in range(strikes):
        mix_into(out, bell(1320, 0.3, rate=10.0, partials=((1.0, 1.0), (2.4, 0.3))), k / 20.0, 0.5)
    return shape(out, lambda t: 1.0 if t < 0.75 else max(0.0, (1.0 - t) / 0.25))


@recipe('didi', loop=True)
def didi(rng):
    out = loop_buffer(0.8)
    mix_into(out, beep(1175, 0.1), 0.0, wrap=True)
    mix_into(out, beep(1175, 0.1), 0.16, wrap=True)
    return out


# ---- vehicles ----------------------------------------------------------------

def siren(seconds, high, low, half, kind):
    """Two-tone siren: `half` seconds on each tone, gliding softly between
    them, as a loop of `seconds` (a whole number of cycles)."""
    def freq(t):
        phase = (t * seconds / (2 * half)) % 1.0
        # Smooth step between the two tones instead of a hard switch.
        x = 0.5 - 0.5 * math.cos(2 * math.pi * phase)
        return low + (high - low) * x
    out = tone(freq, seconds, kind, whole_cycles=True)
    return looped(lowpass, out, 2200)


@recipe('jiuhuchedisheng_big', loop=True)
def jiuhuchedisheng_big(rng):
    return siren(2.0, 880, 660, 0.5, 'soft')


@recipe('jiuhuchedisheng_small', loop=True)
def jiuhuchedisheng_small(rng):
    # The toy ambulance on the home screen: higher, quicker, gentler.
    return gain(siren(1.2, 1320, 990, 0.3, 'sine'), 0.8)


@recipe('jiuhuche', loop=True)
def jiuhuche(rng):
    # The ambulance's engine idling: a low rumble pulsing with the pistons.
    seconds = 2.0
    rumble = looped(lowpass, tone(48, seconds, 'saw', whole_cycles=True), 260)
    grit = looped(lowpass, noise(seconds, rng), 300)
    out = silence(seconds)
    mix_into(out, rumble, 0.0, 0.8)
    mix_into(out, grit, 0.0, 0.6)
    return shape(out, lambda t: 0.7 + 0.3 * math.sin(2 * math.pi * 24 * t))


@recipe('shache')
def shache(rng):
    # Braking: a short tyre squeal that slides down, softened.
    s = tone(lambda t: 1500 - 400 * t, 0.9, 'tri', vibrato=0.02, vibrato_rate=23)
    s = lowpass(s, 2500)
    out = shape(s, lambda t: math.sin(math.pi * min(1.0, t * 1.3)) if t < 0.77 else 0.0)
    mix_into(out, gain(lowpass(noise(0.9, rng), 1200), 0.3), 0.0)
    return out


@recipe('opencar')
def opencar(rng):
    out = silence(0.55)
    mix_into(out, click(rng, 0.03, 1800, 2.0), 0.0)
    mix_into(out, click(rng, 0.03, 2500, 2.0), 0.05, 0.7)
    mix_into(out, gain(swoosh(rng, 0.4, 400, 1200, q=1.0), 0.5), 0.1)
    return out


@recipe('closecar')
def closecar(rng):
    out = silence(0.5)
    mix_into(out, thump(110, 55, 0.35, 12), 0.0)
    mix_into(out, gain(lowpass(noise(0.08, rng), 600), 0.7), 0.0)
    mix_into(out, click(rng, 0.03, 2000, 2.0), 0.02, 0.5)
    return out


@recipe('xiache')
def xiache(rng):
    # Hopping out: two light footsteps with a little boing.
    out = silence(0.65)
    for at in (0.0, 0.26):
        mix_into(out, thump(160, 90, 0.12, 30), at)
        mix_into(out, gain(lowpass(noise(0.04, rng), 1500), 0.4), at)
    mix_into(out, pop(400, 800, 0.2, 'soft', rate=12), 0.05, 0.3)
    return out


# ---- voices ------------------------------------------------------------------

# (espeak-ng voice, its pitch 0-99, words, playback pitch factor)
# Short, warm exclamations: a cheer when a tool is done, a small "oh" when
# something is uncomfortable. Nothing that sounds hurt or frightened.
VOICES = {
    'boy_happy': ('en-us+m3', 70, 'Yay!', 1.35),
    'girl_happy': ('en-us+f4', 80, 'Yippee!', 1.3),
    'man_happy': ('en-us+m1', 45, 'Hooray!', 1.0),
    'woman_happy': ('en-us+f2', 65, 'Wonderful!', 1.05),
    'boy_sad': ('en-us+m3', 55, 'Oh, no.', 1.35),
    'girl_sad': ('en-us+f4', 65, 'Aww.', 1.3),
    'man_sad': ('en-us+m1', 35, 'Oh dear.', 1.0),
    'woman_sad': ('en-us+f2', 50, 'Oh my.', 1.05),
}


def speak(voice, pitch, words, factor, speed):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, 'voice.wav')
        subprocess.run(['espeak-ng', '-v', voice, '-p', str(pitch), '-s', str(speed),
                        '-w', path, words], check=True)
        samples, rate = read_wav(path)
    samples = resample(samples, rate, RATE, factor)
    # Round the robot edge off a little: lose the fizz above 6 kHz.
    return lowpass(samples, 6000)


def voice_recipe(name, voice, pitch, words, factor):
    happy = name.endswith('happy')

    def make(rng):
        speed = 150 if happy else 110
        out = speak(voice, pitch, words, factor, speed)
        if happy:
            tail = sparkle(rng, 0.3, 5, 86, 98)
            res = silence(len(out) / RATE + 0.5)
            mix_into(res, out, 0.0)
            mix_into(res, tail, len(out) / RATE * 0.6, 0.15)
            return res
        return out
    return make


for _name, _args in VOICES.items():
    RECIPES[_name] = voice_recipe(_name, *_args)


# ---- finishing ---------------------------------------------------------------

def render(name):
    """The finished samples of one effect: trimmed edges, fixed peak."""
    from audio import rng_for
    sig = RECIPES[name](rng_for(name))
    if name not in LOOPS:
        sig = fade_edges(sig)
    return normalise(soft_clip(normalise(sig, 0.95), 1.0))
