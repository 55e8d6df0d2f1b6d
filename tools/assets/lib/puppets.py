"""The patients' body armatures: bones, displays and the six expressions.

Every patient has the same rig. The body and head are pictures (the body
never moves: the treatment screen lays the clothes over it as still
pictures); the face is
made of small bones (eyes, eyeballs, brows, cheeks, mouth, a tear) whose
displays swap to make the expressions. Every display is a full-canvas frame
(trimmed in the sheet, with its offset), placed in its bone so that at rest
it sits exactly where it was drawn; the head bone sits on the neck, so the
head turns around the neck.

Movements (names used by Config/Ani.json):
  Ani_idle    rest: a gentle sway of the head; loops
  Ani_blink   a blink; once
  Ani_happy   eyes smiling shut, a big open smile, a little hop; once
  Ani_worry   brows up, a wobbly mouth, a tiny shake; loops while a tool is held
  Ani_sad     brows down, a frown and one tear; once
  Ani_faint   eyes closed, mouth a small "o", head resting to one side; loops
"""
import json

import patients as P

FRAME_RATE = 24


def puppet_point(svg_point):
    return (svg_point[0], -svg_point[1])


def bone_layout(p):
    """[(name, parent, z, absolute puppet position, [display frame names], rest display)]"""
    k = p.key
    head = puppet_point(P.NECK_PIVOT)
    bones = [
        ('Layer_body', None, 0, (0, 0), [k + '_body.png'], 0),
        ('Layer_head', 'Layer_body', 1, head, [k + '_head.png'], 0),
    ]
    for side, i in (('left', 0), ('right', 1)):
        s = 'l' if i == 0 else 'r'
        eye = puppet_point(P.EYES[i])
        bones += [
            ('Layer_cheek_' + side, 'Layer_head', 2, puppet_point(P.CHEEKS[i]), ['%s_cheek_%s.png' % (k, s)], 0),
            ('Layer_eye_' + side, 'Layer_head', 3, eye,
             ['%s_eye_open_%s.png' % (k, s), '%s_eye_closed_%s.png' % (k, s), '%s_eye_happy_%s.png' % (k, s)], 0),
            ('Layer_eyeball_' + side, 'Layer_head', 4, eye, ['%s_eyeball_%s.png' % (k, s)], 0),
            ('Layer_brow_' + side, 'Layer_head', 5, puppet_point(P.BROWS[i]), ['%s_brow_%s.png' % (k, s)], 0),
        ]
    bones += [
        ('Layer_mouth', 'Layer_head', 6, puppet_point(P.MOUTH),
         [k + '_mouth_smile.png', k + '_mouth_grin.png', k + '_mouth_worry.png',
          k + '_mouth_sad.png', k + '_mouth_o.png'], 0),
        ('Layer_tear', 'Layer_head', 7, puppet_point(P.TEAR), [k + '_tear.png'], -1),
    ]
    return bones


def display_frames(p):
    """Frame name -> SVG body of every display in the patient's sheet."""
    k = p.key
    frames = {k + '_body.png': P.body(p), k + '_head.png': P.head(p), k + '_tear.png': P.tear()}
    for i, s in ((0, 'l'), (1, 'r')):
        frames['%s_eye_open_%s.png' % (k, s)] = P.eye_open(i)
        frames['%s_eye_closed_%s.png' % (k, s)] = P.eye_closed(i)
        frames['%s_eye_happy_%s.png' % (k, s)] = P.eye_happy(i)
        frames['%s_eyeball_%s.png' % (k, s)] = P.eyeball(i)
        frames['%s_brow_%s.png' % (k, s)] = P.brow(p, i)
        frames['%s_cheek_%s.png' % (k, s)] = P.cheek(p, i)
    frames[k + '_mouth_smile.png'] = P.mouth_smile()
    frames[k + '_mouth_grin.png'] = P.mouth_grin()
    frames[k + '_mouth_worry.png'] = P.mouth_worry()
    frames[k + '_mouth_sad.png'] = P.mouth_sad()
    frames[k + '_mouth_o.png'] = P.mouth_o()
    return frames


# ---- expressions -------------------------------------------------------------
# A face: display of eyes, eyeballs, mouth and tear, brow tilt (degrees, the
# left brow; the right mirrors it), brow lift (points) and cheek opacity.

FACES = {
    'rest':  dict(eye=0, ball=0, mouth=0, tear=-1, tilt=0, lift=0, cheek=150),
    'blink': dict(eye=1, ball=-1, mouth=0, tear=-1, tilt=0, lift=0, cheek=150),
    'happy': dict(eye=2, ball=-1, mouth=1, tear=-1, tilt=0, lift=6, cheek=255),
    'worry': dict(eye=0, ball=0, mouth=2, tear=-1, tilt=-14, lift=4, cheek=110),
    'sad':   dict(eye=0, ball=0, mouth=3, tear=0, tilt=-20, lift=0, cheek=90),
    'faint': dict(eye=1, ball=-1, mouth=4, tear=-1, tilt=6, lift=-3, cheek=60),
}


def face_keys(face, frame, tween=True):
    """Key frames for every face bone at one frame."""
    f = FACES[face]
    keys = {
        'Layer_eye_left': {'display': f['eye']}, 'Layer_eye_right': {'display': f['eye']},
        'Layer_eyeball_left': {'display': f['ball']}, 'Layer_eyeball_right': {'display': f['ball']},
        'Layer_mouth': {'display': f['mouth']},
        'Layer_tear': {'display': f['tear']},
        'Layer_brow_left': {'rotation': f['tilt'], 'y': f['lift']},
        'Layer_brow_right': {'rotation': -f['tilt'], 'y': f['lift']},
        'Layer_cheek_left': {'opacity': f['cheek']}, 'Layer_cheek_right': {'opacity': f['cheek']},
    }
    out = {}
    for bone, values in keys.items():
        k = {'frame': frame}
        k.update(values)
        if not tween:
            k['tween'] = False
        out[bone] = k
    return out


class Movement:
    def __init__(self, name, duration, loop):
        self.name, self.duration, self.loop = name, duration, loop
        self.bones = {}

    def key(self, bone, frame, **values):
        k = {'frame': frame}
        k.update(values)
        self.bones.setdefault(bone, []).append(k)
        return self

    def face(self, face, frame, tween=True):
        for bone, k in face_keys(face, frame, tween).items():
            self.bones.setdefault(bone, []).append(k)
        return self

    def to_json(self):
        bones = {b: sorted(ks, key=lambda k: k['frame']) for b, ks in sorted(self.bones.items())}
        return {'name': self.name, 'duration': self.duration, 'loop': self.loop,
                'durationTo': 4, 'bones': bones}


def movements():
    idle = Movement('Ani_idle', 72, True).face('rest', 0).face('rest', 72)
    for f, r in ((0, 0), (18, 1.5), (36, 0), (54, -1.5), (72, 0)):
        idle.key('Layer_head', f, rotation=r, easing='sineInOut')

    blink = Movement('Ani_blink', 8, False)
    blink.face('rest', 0, tween=False).face('blink', 2, tween=False).face('rest', 5, tween=False).face('rest', 8)

    happy = Movement('Ani_happy', 36, False).face('happy', 0).face('happy', 36)
    for f, r, y in ((0, 0, 0), (6, -4, 6), (12, 0, 0), (18, 4, 6), (24, 0, 0), (30, -2, 3), (36, 0, 0)):
        happy.key('Layer_head', f, rotation=r, y=y, easing='sineInOut')

    worry = Movement('Ani_worry', 24, True).face('worry', 0).face('worry', 24)
    for f, r in ((0, 0), (6, 1.5), (12, 0), (18, -1.5), (24, 0)):
        worry.key('Layer_head', f, rotation=r)
    for bone in ('Layer_eyeball_left', 'Layer_eyeball_right'):
        worry.bones[bone][0].update(scaleX=0.85, scaleY=0.85)
        worry.bones[bone][1].update(scaleX=0.85, scaleY=0.85)

    sad = Movement('Ani_sad', 48, False).face('sad', 0).face('sad', 48)
    sad.key('Layer_head', 0, rotation=0, easing='sineOut').key('Layer_head', 12, rotation=4).key('Layer_head', 48, rotation=4)
    # One tear: appears, runs down the cheek and fades.
    sad.bones['Layer_tear'] = [
        {'frame': 0, 'display': -1, 'tween': False},
        {'frame': 6, 'display': 0, 'opacity': 0},
        {'frame': 12, 'display': 0, 'opacity': 255, 'easing': 'quadIn'},
        {'frame': 40, 'display': 0, 'opacity': 255, 'y': -36},
        {'frame': 48, 'display': -1, 'opacity': 0, 'y': -44},
    ]
    for bone in ('Layer_eyeball_left', 'Layer_eyeball_right'):
        for k in sad.bones[bone]:
            k['y'] = -3

    faint = Movement('Ani_faint', 96, True).face('faint', 0).face('faint', 96)
    for f, r in ((0, 6), (48, 7.5), (96, 6)):
        faint.key('Layer_head', f, rotation=r, easing='sineInOut')

    return [idle, blink, happy, worry, sad, faint]


def armature_json(p):
    bones = []
    positions = {}
    for name, parent, z, pos, displays, rest in bone_layout(p):
        positions[name] = pos
        px, py = positions[parent] if parent else (0, 0)
        bone = {'name': name, 'z': z, 'x': pos[0] - px, 'y': pos[1] - py,
                # Each display is a full-canvas frame: shift it back by the
                # bone's place so it lands where it was drawn.
                'displays': [{'name': d, 'x': -pos[0], 'y': -pos[1]} for d in displays]}
        if parent:
            bone['parent'] = parent
        if rest != 0:
            bone['display'] = rest
        bones.append(bone)
    doc = {'frameRate': FRAME_RATE, 'sheets': ['ani_%s.plist' % p.key],
           'armatures': [{'name': p.armature, 'bones': bones,
                          'movements': [m.to_json() for m in movements()]}]}
    return json.dumps(doc, indent=1, sort_keys=False) + '\n'
