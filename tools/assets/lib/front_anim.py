"""The moving parts of the front door, as data: the GameAnimation armatures
(the little ambulance of the loading and start animations, the unlock
sparkles and padlock), the two skeletons (the title scene and the "Tavrin"
logo) and the logo's star particles.

Armature and skeleton space is y up; the drawings in front_art are y down,
so a drawing point (x, y) is the bone point (x, -y).
"""
import json

import front_art as A

FRAME_RATE = 24


# ---- armatures ----------------------------------------------------------------

def bone(name, parent=None, z=0, x=0, y=0, displays=(), display=0):
    b = {'name': name, 'z': z, 'x': x, 'y': y, 'displays': list(displays)}
    if parent:
        b['parent'] = parent
    if display != 0:
        b['display'] = display
    return b


class Movement:
    def __init__(self, name, duration, loop, duration_to=0):
        self.name, self.duration, self.loop, self.duration_to = name, duration, loop, duration_to
        self.bones = {}

    def key(self, bone_name, frame, **values):
        k = {'frame': frame}
        k.update(values)
        self.bones.setdefault(bone_name, []).append(k)
        return self

    def to_json(self):
        return {'name': self.name, 'duration': self.duration, 'loop': self.loop, 'durationTo': self.duration_to,
                'bones': {b: sorted(ks, key=lambda k: k['frame']) for b, ks in sorted(self.bones.items())}}


def ambulance_bones():
    (bx, by), (fx, fy) = A.WHEELS
    return [
        bone('Layer_car', z=0),
        bone('Layer_shadow', 'Layer_car', 0, 0, -62, ['front_car_shadow.png']),
        bone('Layer_puff_1', 'Layer_car', 1, -128, -26, ['front_puff.png'], -1),
        bone('Layer_puff_2', 'Layer_car', 1, -128, -26, ['front_puff.png'], -1),
        bone('Layer_puff_3', 'Layer_car', 1, -128, -26, ['front_puff.png'], -1),
        bone('Layer_speed', 'Layer_car', 1, -178, 6, ['front_speed.png'], -1),
        bone('Layer_body', 'Layer_car', 3, 0, 0, ['front_amb_body.png']),
        bone('Layer_wheel_back', 'Layer_car', 4, bx, -by, ['front_amb_wheel.png']),
        bone('Layer_wheel_front', 'Layer_car', 4, fx, -fy, ['front_amb_wheel.png']),
        bone('Layer_light', 'Layer_body', 5, A.LIGHT[0], -A.LIGHT[1],
             ['front_siren_off.png', 'front_siren_red.png', 'front_siren_blue.png']),
    ]


def siren_keys(m, first, last, step=3):
    """The roof light flashes red and blue every `step` frames."""
    for i, f in enumerate(range(first, last + 1, step)):
        m.key('Layer_light', f, display=1 + i % 2, tween=False)


def ani_load():
    """The little ambulance rides on the spot: the body bobs on its springs,
    the wheels turn, the light flashes and puffs leave the exhaust."""
    m = Movement('Ani_load', 24, True)
    for f, y, r in ((0, 0, 0), (6, 5, -1), (12, 0, 0), (18, 5, 1), (24, 0, 0)):
        m.key('Layer_body', f, y=y, rotation=r, easing='sineInOut')
    for w in ('Layer_wheel_back', 'Layer_wheel_front'):
        m.key(w, 0, rotation=0).key(w, 24, rotation=360)
    siren_keys(m, 0, 23, 6)
    m.key('Layer_puff_1', 0, display=0, scaleX=0.5, scaleY=0.5)
    m.key('Layer_puff_1', 24, display=0, x=-44, y=10, scaleX=1.3, scaleY=1.3, opacity=0)
    m.key('Layer_puff_2', 0, display=0, x=-22, y=5, scaleX=0.9, scaleY=0.9, opacity=128)
    m.key('Layer_puff_2', 11, display=0, x=-42, y=10, scaleX=1.3, scaleY=1.3, opacity=0, tween=False)
    m.key('Layer_puff_2', 12, display=0, scaleX=0.5, scaleY=0.5)
    m.key('Layer_puff_2', 24, display=0, x=-22, y=5, scaleX=0.9, scaleY=0.9, opacity=128)
    return m


def ani_start():
    """The ambulance pops up where the start button was, revs with its
    light flashing, and zooms off to the right leaving puffs behind."""
    m = Movement('Ani_start', 34, False)
    m.key('Layer_car', 0, scaleX=0.2, scaleY=0.2, easing='backOut')
    m.key('Layer_car', 7, easing='sineOut')
    m.key('Layer_car', 13, easing='sineInOut')
    m.key('Layer_car', 17, x=-18, rotation=-4, scaleX=0.94, scaleY=1.05, easing='quadIn')
    m.key('Layer_car', 34, x=780, rotation=0)
    for f, y in ((0, 0), (3, 6), (6, 0), (9, 4), (12, 0), (14, 3), (17, 0)):
        m.key('Layer_body', f, y=y, easing='sineInOut')
    for w in ('Layer_wheel_back', 'Layer_wheel_front'):
        m.key(w, 0, rotation=0, easing='sineOut').key(w, 13, rotation=200).key(w, 17, rotation=140, easing='quadIn')
        m.key(w, 34, rotation=2000)
    siren_keys(m, 0, 34)
    for i, start in enumerate((15, 19, 23)):
        b = 'Layer_puff_%d' % (i + 1)
        m.key(b, 0, display=-1, tween=False)
        m.key(b, start, display=0, scaleX=0.4, scaleY=0.4, easing='quadOut')
        m.key(b, start + 11, display=0, x=-70, y=12 + 6 * i, scaleX=1.7, scaleY=1.7, opacity=0)
    m.key('Layer_speed', 0, display=-1, tween=False)
    m.key('Layer_speed', 18, display=0, opacity=0, scaleX=0.6)
    m.key('Layer_speed', 22, display=0)
    m.key('Layer_speed', 28, display=0, scaleX=1.3)
    m.key('Layer_speed', 34, display=0, scaleX=1.4, opacity=0)
    return m


def game_animation():
    return {'name': 'GameAnimation', 'bones': ambulance_bones(), 'movements': [ani_load().to_json(),
                                                                            ani_start().to_json()]}


SPARKLE_RING = [(-118, 40), (-60, 112), (44, 118), (116, 36), (84, -78), (-86, -84)]


def unlock_tip():
    """Sparkles twinkle one after another round the notice; loops."""
    bones = [bone('Layer_root')]
    m = Movement('Ani_unlock_tip', 48, True)
    for i, (x, y) in enumerate(SPARKLE_RING):
        name = 'Layer_star_%d' % (i + 1)
        big = 'front_sparkle.png' if i % 2 == 0 else 'front_sparkle_white.png'
        bones.append(bone(name, 'Layer_root', 1, x, y, [big]))
        p = i * 6
        m.key(name, p, scaleX=0, scaleY=0, rotation=0, easing='backOut')
        m.key(name, p + 9, rotation=45, easing='sineIn')
        m.key(name, p + 18, scaleX=0, scaleY=0, rotation=90)
    return {'name': 'UnlockTip', 'bones': bones, 'movements': [m.to_json()]}


def unlock_lock():
    """The padlock shakes, its shackle springs open, sparkles burst out and
    the lock fades away; plays once."""
    bones = [bone('Layer_lock', z=1, displays=['front_lock_body.png']),
             bone('Layer_shackle', 'Layer_lock', 0, -26, 24,
                  [{'name': 'front_lock_shackle.png', 'x': 26, 'y': 19}])]
    m = Movement('Ani_unlock', 36, False)
    for f, r in ((0, 0), (2, -8), (4, 8), (6, -6), (8, 5), (10, 0)):
        m.key('Layer_lock', f, rotation=r)
    m.key('Layer_lock', 22, easing='quadIn')
    m.key('Layer_lock', 36, scaleX=1.25, scaleY=1.25, opacity=0)
    m.key('Layer_shackle', 10, easing='backOut').key('Layer_shackle', 14, y=14, easing='backOut')
    m.key('Layer_shackle', 20, y=14, rotation=-38)
    for i, (dx, dy) in enumerate(((-78, 60), (78, 60), (-70, -50), (70, -50))):
        name = 'Layer_burst_%d' % (i + 1)
        bones.append(bone(name, 'Layer_lock', 2, 0, 6, ['front_sparkle.png'], -1))
        m.key(name, 12, display=0, scaleX=0.2, scaleY=0.2, easing='quadOut')
        m.key(name, 22, display=0, x=dx, y=dy, rotation=60)
        m.key(name, 32, display=0, x=dx * 1.2, y=dy * 1.2, rotation=120, scaleX=0, scaleY=0)
    return {'name': 'UnlockLock', 'bones': bones, 'movements': [m.to_json()]}


def armature_file(sheet):
    doc = {'frameRate': FRAME_RATE, 'sheets': [sheet],
           'armatures': [game_animation(), unlock_tip(), unlock_lock()]}
    return json.dumps(doc, indent=1) + '\n'


# ---- skeletons ----------------------------------------------------------------

def screen_point(p):
    """A point of the 640 x 960 drawing in the skeleton's space: origin at
    the screen centre, y up."""
    return (p[0] - A.W / 2.0, A.H / 2.0 - p[1])


def key(time, curve=None, **values):
    k = {'time': round(time, 3)}
    k.update(values)
    if curve:
        k['curve'] = curve
    return k


def heart_starts(name, length):
    """Each heart rises for 1.9 s every 2 s; the second one a second later."""
    shift = 0.0 if name == 'heart_1' else 1.0
    return [t for t in (shift + 2.0 * c for c in range(4)) if t + 1.9 <= length]


def title_skeleton():
    """The hospital title scene: sky, sun and clouds behind the building,
    swaying trees, a blinking light on the sign, a glow round the red cross,
    little hearts rising from the door. One 8 s loop."""
    T = 8.0
    bones = [{'name': 'root'}]
    slots, attachments = [], {}
    timelines = {}

    def add(name, region, pos, **placing):
        x, y = screen_point(pos)
        bones.append({'name': name, 'parent': 'root', 'x': x, 'y': y})
        slots.append({'name': name, 'bone': name, 'attachment': region})
        attachments[name] = {region: dict(placing)}

    add('sky', 'sky', (A.W / 2.0, A.H / 2.0), scaleX=22, scaleY=32)
    add('sun_rays', 'sun_rays', A.SUN)
    add('sun', 'sun', A.SUN)
    for i, (x, y) in enumerate(A.CLOUDS):
        add('cloud_%d' % (i + 1), 'cloud_%d' % (i + 1), (x, y))
    add('scene', 'scene', (A.W / 2.0, A.H / 2.0))
    add('tree_left', 'tree', A.TREES[0])
    add('tree_right', 'tree', A.TREES[1])
    add('glow', 'glow', A.CROSS_SIGN)
    add('light', 'light_on', A.BEACON)
    door = (A.HOSPITAL_X, A.ROAD_Y - 150)
    add('heart_1', 'heart', (door[0] - 40, door[1]))
    add('heart_2', 'heart', (door[0] + 44, door[1] - 10))

    tl = timelines
    tl['sun_rays'] = {'rotate': [key(0, angle=0), key(T, angle=90)]}
    tl['sun'] = {'scale': [key(0, 'sineInOut', x=1, y=1), key(2, 'sineInOut', x=1.06, y=0.96),
                           key(4, 'sineInOut', x=1, y=1), key(6, 'sineInOut', x=0.96, y=1.06), key(T, x=1, y=1)]}
    for i, drift in enumerate((34, -28, 22)):
        half = T / 2.0
        tl['cloud_%d' % (i + 1)] = {'translate': [key(0, 'sineInOut', x=0, y=0),
                                                  key(half, 'sineInOut', x=drift, y=3 * (i - 1)),
                                                  key(T, x=0, y=0)]}
    for name, phase in (('tree_left', 0), ('tree_right', 1)):
        sway = [key(t, 'sineInOut', angle=(2.5 if (k + phase) % 2 else -2.5)) for k, t in enumerate((0, 2, 4, 6, 8))]
        tl[name] = {'rotate': sway}
    for name, dx in (('heart_1', -12), ('heart_2', 14)):
        moves, scales = [], []
        for t0 in heart_starts(name, T):
            moves += [key(t0, x=0, y=0), key(t0 + 1.9, 'stepped', x=dx, y=96)]
            scales += [key(t0, x=0.4, y=0.4), key(t0 + 0.5, x=1, y=1), key(t0 + 1.9, 'stepped', x=1, y=1)]
        tl[name] = {'translate': moves, 'scale': scales}

    slot_tl = {'light': {'attachment': [{'time': round(t * 0.5, 3), 'name': ('light_on' if t % 2 == 0 else None)}
                                        for t in range(int(T / 0.5))]},
               'glow': {'color': [{'time': float(t), 'color': 'ffffff00' if t % 2 == 0 else 'ffffffc0',
                                   'curve': 'sineInOut'} for t in range(0, int(T) + 1)]}}
    for name in ('heart_1', 'heart_2'):
        starts = heart_starts(name, T)
        # hidden until its first rise
        colors = [] if starts[0] == 0 else [{'time': 0, 'color': 'ffffff00', 'curve': 'stepped'}]
        for t0 in starts:
            colors += [{'time': t0, 'color': 'ffffffff'}, {'time': round(t0 + 1.2, 3), 'color': 'ffffffff'},
                       {'time': round(t0 + 1.9, 3), 'color': 'ffffff00', 'curve': 'stepped'}]
        slot_tl[name] = {'color': colors}

    doc = {'bones': bones, 'slots': slots, 'attachments': attachments,
           'animations': {'animation': {'duration': T, 'bones': timelines, 'slots': slot_tl}}}
    return json.dumps(doc, indent=1) + '\n'


def logo_skeleton():
    """"Tavrin": the word bobs, its letters hop one after another and land
    with a little squash; the heart over the i beats. One 2 s loop."""
    T = 2.0
    bones = [{'name': 'root'}, {'name': 'word', 'parent': 'root'}]
    slots, attachments, timelines = [], {}, {}
    timelines['word'] = {'translate': [key(0, 'sineInOut', x=0, y=0), key(1, 'sineInOut', x=0, y=8),
                                       key(T, x=0, y=0)]}
    for i, ((k, _, h, _, _), (x, y)) in enumerate(zip(A.LETTERS, A.letter_centres())):
        name = 'letter_%d' % (i + 1)
        half = h / 2.0
        bones.append({'name': name, 'parent': 'word', 'x': x, 'y': -(y + half)})   # on the baseline
        slots.append({'name': name, 'bone': name, 'attachment': 'letter_' + k})
        attachments[name] = {'letter_' + k: {'y': half}}
        p = 0.1 + i * 0.12
        timelines[name] = {
            'translate': [key(0, x=0, y=0), key(p, 'quadOut', x=0, y=0), key(p + 0.22, 'quadIn', x=0, y=18),
                          key(p + 0.44, x=0, y=0), key(T, x=0, y=0)],
            'scale': [key(0, x=1, y=1), key(p + 0.4, 'quadOut', x=1, y=1), key(p + 0.5, 'sineInOut', x=1.1, y=0.88),
                      key(p + 0.66, x=1, y=1), key(T, x=1, y=1)],
        }
        if k == 'i':
            bones.append({'name': 'heart', 'parent': name, 'x': 0, 'y': 2 * half + 28})
            heart_slot = {'name': 'heart', 'bone': 'heart', 'attachment': 'heart'}
            beat = p + 0.5
            timelines['heart'] = {'scale': [key(0, x=1, y=1), key(beat, 'quadOut', x=1, y=1),
                                            key(beat + 0.12, 'quadIn', x=1.25, y=1.25), key(beat + 0.3, x=1, y=1),
                                            key(beat + 0.42, 'quadIn', x=1.15, y=1.15), key(beat + 0.6, x=1, y=1),
                                            key(T, x=1, y=1)]}
    slots.append(heart_slot)
    attachments['heart'] = {'heart': {}}
    doc = {'bones': bones, 'slots': slots, 'attachments': attachments,
           'animations': {'animation': {'duration': T, 'bones': timelines}}}
    return json.dumps(doc, indent=1) + '\n'


def atlas(frames, texture, size):
    """The atlas page of a packed sheet (frames placed by sheets.pack)."""
    regions = []
    for f in sorted(frames, key=lambda f: f.name):
        x, y, w, h = f.box
        ox, oy = f.offset
        regions.append({'name': f.name[:-4] if f.name.endswith('.png') else f.name,
                        'rect': [f.pos[0], f.pos[1], w, h], 'offset': [ox, oy], 'originalSize': list(f.canvas)})
    return json.dumps({'pages': [{'texture': texture, 'size': list(size), 'regions': regions}]}, indent=1) + '\n'


# ---- the logo's stars ---------------------------------------------------------

STAR_EMITTER = [
    ('maxParticles', 'integer', 14), ('duration', 'real', -1), ('emitterType', 'integer', 0),
    ('emissionRate', 'real', 9), ('angle', 'real', 90), ('angleVariance', 'real', 180),
    ('speed', 'real', 12), ('speedVariance', 'real', 8), ('gravityx', 'real', 0), ('gravityy', 'real', 6),
    ('particleLifespan', 'real', 1.3), ('particleLifespanVariance', 'real', 0.4),
    ('startColorRed', 'real', 1), ('startColorGreen', 'real', 0.96), ('startColorBlue', 'real', 0.72),
    ('startColorAlpha', 'real', 1), ('startColorVarianceGreen', 'real', 0.04),
    ('startColorVarianceBlue', 'real', 0.2),
    ('finishColorRed', 'real', 1), ('finishColorGreen', 'real', 0.9), ('finishColorBlue', 'real', 0.5),
    ('finishColorAlpha', 'real', 0),
    ('startParticleSize', 'real', 26), ('startParticleSizeVariance', 'real', 10),
    ('finishParticleSize', 'real', 6), ('finishParticleSizeVariance', 'real', 3),
    ('rotationStart', 'real', 0), ('rotationStartVariance', 'real', 45),
    ('rotationEnd', 'real', 90), ('rotationEndVariance', 'real', 45),
    ('sourcePositionVariancex', 'real', 34), ('sourcePositionVariancey', 'real', 22),
    ('positionType', 'integer', 0), ('textureFileName', 'string', 'Pravix_logo_star.png'),
    ('blendFuncSource', 'integer', 770), ('blendFuncDestination', 'integer', 1),
]


def star_plist():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">', '<plist version="1.0">', '<dict>']
    for k, t, v in STAR_EMITTER:
        lines.append('    <key>%s</key><%s>%s</%s>' % (k, t, ('%g' % v) if t != 'string' else v, t))
    lines += ['</dict>', '</plist>', '']
    return '\n'.join(lines)
