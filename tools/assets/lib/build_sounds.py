"""Renders the 52 sounds into Resources/Sound/android/*.ogg."""
import os
import subprocess
import tempfile
import zlib
from multiprocessing import Pool

import audio
import music
import sounds

# Effects at a quality that keeps them crisp; music a little lower, it is long.
EFFECT_QUALITY = '3'
MUSIC_QUALITY = '2'


def names():
    return sorted(list(sounds.RECIPES) + list(music.TRACKS))


def render(name):
    if name in music.TRACKS:
        return music.TRACKS[name]()
    return sounds.render(name)


# Continuous sounds that would drown everything else at full level.
LEVELS = {
    'jiuhuchedisheng_big': 0.5, 'jiuhuchedisheng_small': 0.45, 'jiuhuche': 0.7,
    'jixie': 0.6, 'mechinetouch': 0.6, 'selectcar': 0.7, 'tiwenji': 0.7,
    'didi': 0.7, 'xindiantu': 0.7,
}
# Vorbis overshoots the source peak a little on noisy sounds; the decoded
# file must stay under this.
MAX_DECODED_PEAK = 0.95


def decoded_peak(path):
    """Peak of the decoded file, as sox measures it."""
    res = subprocess.run(['sox', path, '-n', 'stat'], capture_output=True, text=True)
    peak = 0.0
    for line in res.stderr.splitlines():
        if line.startswith(('Maximum amplitude', 'Minimum amplitude')):
            peak = max(peak, abs(float(line.split(':')[1])))
    return peak


def encode(name, out_dir):
    samples = audio.gain(render(name), LEVELS.get(name, 1.0))
    quality = MUSIC_QUALITY if name in music.TRACKS else EFFECT_QUALITY
    # A serial derived from the name keeps the file byte-identical run to run.
    serial = str(zlib.crc32(name.encode()) & 0x7FFFFFFF)
    out = os.path.join(out_dir, name + '.ogg')
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, name + '.wav')
        for _ in range(4):
            audio.write_wav(wav, samples)
            subprocess.run(['oggenc', '-Q', '-q', quality, '-s', serial, '-o', out, wav], check=True)
            peak = decoded_peak(out)
            if peak <= MAX_DECODED_PEAK:
                break
            samples = audio.gain(samples, 0.9 * MAX_DECODED_PEAK / peak)
    return name, len(samples) / audio.RATE, peak, audio.rms(samples)


def build(resources, only=None, jobs=None):
    out_dir = os.path.join(resources, 'Sound', 'android')
    os.makedirs(out_dir, exist_ok=True)
    todo = [n for n in names() if not only or n in only]
    with Pool(jobs) as pool:
        results = pool.starmap(encode, [(n, out_dir) for n in todo])
    for name, seconds, pk, level in results:
        loop = 'loop' if name in sounds.LOOPS or name in music.TRACKS else ''
        print('  sound %-24s %5.2f s  decoded peak %.2f  rms %.2f %s' % (name, seconds, pk, level, loop))
    return results
