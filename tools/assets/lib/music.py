"""The two music tracks: a sunny menu tune and a bouncy treatment tune.

Both are 16-bar loops. Every note is mixed into a buffer of exactly the loop's
length with wrap-around, so a note ringing past the last bar sounds at the
start: the track loops without a seam.
"""
import math

from audio import (RATE, bandpass, decay, envelope, highpass, looped, lowpass,
                   midi_hz, mix_into, noise, rng_for, silence, soft_clip, tone,
                   normalise)

NOTE_INDEX = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}


def note_number(name):
    """'C5' -> 72, 'F#4' -> 66."""
    base = NOTE_INDEX[name[0]]
    rest = name[1:]
    if rest.startswith('#'):
        base += 1
        rest = rest[1:]
    elif rest.startswith('b'):
        base -= 1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + base


def parse_melody(text):
    """'E5/.5 G5/1 -/1' -> [(midi or None, beats)]."""
    out = []
    for token in text.split():
        name, beats = token.split('/')
        out.append((None if name == '-' else note_number(name), float(beats)))
    return out


# Chord roots and qualities as note names of the triad, lowest first.
CHORDS = {
    'C': ('C', 'E', 'G'), 'G': ('G', 'B', 'D'), 'Am': ('A', 'C', 'E'),
    'F': ('F', 'A', 'C'), 'Em': ('E', 'G', 'B'), 'D': ('D', 'F#', 'A'),
    'Bm': ('B', 'D', 'F#'),
}


def triad(chord, octave):
    notes = []
    last = -1
    for name in CHORDS[chord]:
        n = note_number(name + str(octave))
        while n <= last:
            n += 12
        notes.append(n)
        last = n
    return notes


class Song:
    def __init__(self, name, bpm, chords, melody):
        self.name = name
        self.beat = 60.0 / bpm
        self.chords = chords
        self.melody = parse_melody(melody)
        self.bars = len(chords)
        self.buffer = silence(self.bars * 4 * self.beat)
        self.rng = rng_for(name)

    def add(self, sig, beat_pos, g):
        mix_into(self.buffer, sig, beat_pos * self.beat, g, wrap=True)

    def lead(self, kind, rate, g, staccato=1.0):
        pos = 0.0
        for note, beats in self.melody:
            if note is not None:
                seconds = max(0.12, beats * self.beat * staccato) + 0.25
                sig = decay(tone(midi_hz(note), seconds, kind, vibrato=0.003, vibrato_rate=5.5), rate)
                self.add(envelope(sig, 0.006, 0.12), pos, g)
            pos += beats
        assert abs(pos - self.bars * 4) < 1e-6, '%s: melody has %s beats' % (self.name, pos)

    def bass(self, g):
        for bar, chord in enumerate(self.chords):
            root, _, fifth = triad(chord, 2)
            for beat, note in enumerate((root, fifth, root, fifth)):
                sig = decay(tone(midi_hz(note), self.beat * 0.9, 'tri'), 4.0, attack=0.004)
                self.add(envelope(sig, 0.004, 0.05), bar * 4 + beat, g)

    def pad(self, g):
        for bar, chord in enumerate(self.chords):
            for note in triad(chord, 4):
                sig = tone(midi_hz(note), self.beat * 4, 'sine', vibrato=0.002, vibrato_rate=4.0)
                self.add(envelope(sig, 0.25, 0.4), bar * 4, g)

    def offbeat_chords(self, g):
        for bar, chord in enumerate(self.chords):
            for beat in range(4):
                for note in triad(chord, 4):
                    sig = decay(tone(midi_hz(note), self.beat * 0.45, 'pluck'), 12.0)
                    self.add(envelope(sig, 0.003, 0.04), bar * 4 + beat + 0.5, g)

    def drums(self, g, snare=True):
        for beat in range(self.bars * 4):
            if beat % 2 == 0:
                kick = decay(tone(lambda t: 130 - 80 * t, 0.18), 22, attack=0.002)
                self.add(kick, beat, g)
            elif snare:
                body = decay(bandpass(noise(0.14, self.rng), 1800, 0.8), 30)
                self.add(body, beat, g * 0.35)
            for half in (0.0, 0.5):
                hat = decay(highpass(noise(0.04, self.rng), 7000), 90, attack=0.001)
                self.add(hat, beat + half, g * 0.18)

    def finish(self):
        out = looped(lowpass, self.buffer, 9000)
        return normalise(soft_clip(normalise(out, 0.95), 1.1), 0.84)


MENU_MELODY = '''
E5/.5 G5/.5 E5/.5 C5/.5 D5/1 E5/1
D5/.5 B4/.5 G4/1 D5/.5 E5/.5 D5/1
C5/.5 E5/.5 A5/1 G5/.5 E5/.5 C5/1
F5/1 E5/.5 D5/.5 C5/2
E5/.5 G5/.5 C6/1 B5/.5 A5/.5 G5/1
G5/.5 F5/.5 D5/1 B4/.5 D5/.5 G5/1
A5/.5 G5/.5 F5/1 E5/.5 D5/.5 C5/1
C5/2 -/1 G4/1
A5/1.5 G5/.5 F5/1 C5/1
B4/.5 D5/.5 G5/1.5 F5/.5 D5/1
E5/.5 G5/.5 B5/1 G5/.5 E5/.5 B4/1
C5/.5 E5/.5 A5/2 -/1
F5/.5 A5/.5 C6/1 A5/.5 F5/.5 C5/1
D5/.5 G5/.5 B5/1 A5/.5 G5/.5 D5/1
E5/.5 G5/.5 C6/1.5 G5/.5 E5/1
D5/1 B4/.5 C5/.5 D5/1 G4/1
'''
MENU_CHORDS = ['C', 'G', 'Am', 'F', 'C', 'G', 'F', 'C',
               'F', 'G', 'Em', 'Am', 'F', 'G', 'C', 'G']

PLAY_MELODY = '''
G5/.5 G5/.5 B5/.5 D6/.5 B5/1 G5/1
E5/.5 G5/.5 B5/1 A5/.5 G5/.5 E5/1
E5/.5 E5/.5 G5/.5 C6/.5 B5/.5 A5/.5 G5/1
F#5/.5 A5/.5 D6/1 C6/.5 A5/.5 F#5/1
D6/.5 B5/.5 G5/.5 B5/.5 D6/1 B5/1
E6/.5 D6/.5 B5/.5 G5/.5 E5/1 G5/1
C6/.5 B5/.5 A5/.5 G5/.5 E5/.5 G5/.5 A5/1
F#5/1 A5/1 D5/1 -/1
E5/.5 G5/.5 C6/.5 G5/.5 E5/.5 G5/.5 C6/1
F#5/.5 A5/.5 D6/.5 A5/.5 F#5/.5 A5/.5 D6/1
B5/.5 A5/.5 F#5/.5 D5/.5 F#5/1 B5/1
G5/.5 F#5/.5 E5/1 B4/1 -/1
C6/1 B5/.5 A5/.5 G5/1 E5/1
D5/.5 F#5/.5 A5/.5 D6/.5 C6/1 A5/1
B5/.5 A5/.5 G5/1 D5/.5 G5/.5 B5/1
A5/1 F#5/.5 G5/.5 A5/1 D5/1
'''
PLAY_CHORDS = ['G', 'Em', 'C', 'D', 'G', 'Em', 'C', 'D',
               'C', 'D', 'Bm', 'Em', 'C', 'D', 'G', 'D']


def menu_track():
    """Unhurried and sunny: a marimba tune over soft pads."""
    song = Song('music-mian', 112, MENU_CHORDS, MENU_MELODY)
    song.pad(0.10)
    song.bass(0.30)
    song.drums(0.35, snare=False)
    song.lead('pluck', 4.0, 0.45)
    return song.finish()


def play_track():
    """Busier and bouncy: a bell-like tune over off-beat chords."""
    song = Song('music-play', 126, PLAY_CHORDS, PLAY_MELODY)
    song.offbeat_chords(0.07)
    song.bass(0.32)
    song.drums(0.4)
    song.lead('soft', 3.0, 0.40, staccato=0.7)
    return song.finish()


TRACKS = {'music-mian': menu_track, 'music-play': play_track}
