"""The six patients, drawn as SVG parts on one shared canvas.

All six share one body plan so that the symptom spots of the treatment
(placed in puppet points, origin at the canvas centre, y up) land on the same
body parts for everyone: head round (0, 255), mouth at (0, 212), chest at
(45, 80), upper arms at (+-130, 110), elbows at (+-150, 25), hands at
(+-190, -110), knees at (+-55, -190), shins at (+-55, -265).

SVG coordinates here are y-down with the origin at the canvas centre, so a
puppet point (x, y) is drawn at (x, -y).
"""
from art import (LINE, OUTLINE, PALETTE, circle, color, ellipse, limb, line,
                 path, rect)

CANVAS = (480, 760)
VIEW = (-240, -380, 480, 760)

# Body plan (SVG coordinates).
HEAD = (0, -255)
NECK_PIVOT = (0, -165)
EYES = ((-38, -262), (38, -262))
BROWS = ((-38, -297), (38, -297))
CHEEKS = ((-64, -226), (64, -226))
MOUTH = (0, -212)
TEAR = (-44, -236)
ARMS = (((-105, -132), (-152, -25), (-180, 78)), ((105, -132), (152, -25), (180, 78)))
HANDS = ((-190, 110), (190, 110))
LEGS = (((-48, 40), (-55, 190), (-58, 292)), ((48, 40), (55, 190), (58, 292)))
FEET = ((-66, 318), (66, 318))
ARM_W = 58
LEG_W = 64


class Patient:
    def __init__(self, key, role, unlock_picture, skin, hair, hair_style,
                 clothes, underwear, brow=None, blush='blush', extras=()):
        self.key = key                # file-name stem: "boy" -> ani_boy.plist, BoyAnimation.json
        self.role = role              # index 0..5
        self.unlock_picture = unlock_picture
        self.skin = color(skin)
        self.hair = color(hair)
        self.hair_style = hair_style
        self.clothes = clothes        # function(patient) -> svg
        self.underwear = underwear    # function(patient) -> svg
        self.brow = color(brow or hair)
        self.blush = color(blush)
        self.extras = extras          # face details drawn into the head picture

    @property
    def armature(self):
        return self.key.capitalize() + 'Animation'


# ---- body --------------------------------------------------------------------

def torso_path():
    return ('M-70,-160 Q-100,-160 -104,-128 L-100,40 Q-98,78 -60,80 L60,80 '
            'Q98,78 100,40 L104,-128 Q100,-160 70,-160 Z')


def body(p):
    """Skin from the neck down: torso, arms, hands, legs, feet."""
    outlines, fills = [], []
    for arm in ARMS:
        o, f = limb(arm, ARM_W, p.skin)
        outlines.append(o)
        fills.append(f)
    for leg in LEGS:
        o, f = limb(leg, LEG_W, p.skin)
        outlines.append(o)
        fills.append(f)
    parts = outlines
    parts += [rect(-24, -185, 48, 40, 10, p.skin)]
    parts += [path(torso_path(), p.skin)]
    parts += fills
    for hx, hy in HANDS:
        parts.append(circle(hx, hy, 29, p.skin))
        # a thumb, pointing in
        parts.append(ellipse(hx - 22 if hx > 0 else hx + 22, hy - 14, 11, 9, p.skin))
    for fx, fy in FEET:
        parts.append(ellipse(fx, fy, 38, 22, p.skin))
    # A little belly button and collarbones, as soft lines.
    parts.append(line('M-4,20 Q0,26 4,20', 3.5))
    return ''.join(parts)


def sleeve(arm_index, length, fill, width=ARM_W + 12):
    """A sleeve over an arm: length 0..1 from the shoulder to the wrist."""
    pts = ARMS[arm_index]
    segs = [pts[0]]
    total = 2.0 * length
    for k in range(2):
        if total <= 0:
            break
        a, b = pts[k], pts[k + 1]
        t = min(1.0, total)
        segs.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
        total -= 1.0
    return limb(segs, width, fill)


def trouser(leg_index, length, fill, width=LEG_W + 12):
    pts = LEGS[leg_index]
    segs = [(pts[0][0], pts[0][1] - 20)]
    total = 2.0 * length
    for k in range(2):
        if total <= 0:
            break
        a, b = pts[k], pts[k + 1]
        t = min(1.0, total)
        segs.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
        total -= 1.0
    return limb(segs, width, fill)


def outlined(pairs, shapes_between=()):
    """Outlines of all limb pairs, then the shapes, then the limb fills."""
    return ''.join([o for o, _ in pairs] + list(shapes_between) + [f for _, f in pairs])


def shoes(fill, sole='white'):
    out = []
    for fx, fy in FEET:
        out.append(path('M%g,%g q-40,0 -40,18 q0,14 40,14 q40,0 40,-14 q0,-18 -40,-18 Z'
                        % (fx, fy - 16), fill))
        out.append(line('M%g,%g h56' % (fx - 28, fy + 8), 3.5))
    return ''.join(out)


def tank_top(fill):
    return path('M-82,-158 L-50,-158 Q0,-118 50,-158 L82,-158 Q100,-60 100,42 '
                'L-100,42 Q-100,-60 -82,-158 Z', fill)


def shorts(fill, low=130):
    return path('M-101,30 L101,30 L106,%d L16,%d L0,96 L-16,%d L-106,%d Z' % (low, low + 4, low + 4, low), fill)


def briefs(fill):
    return path('M-100,28 L100,28 L101,78 Q80,100 34,104 L0,92 L-34,104 Q-80,100 -101,78 Z', fill)


# ---- clothes of each patient ---------------------------------------------------

def boy_clothes(p):
    shirt = color('red')
    pairs = [sleeve(0, 0.35, shirt), sleeve(1, 0.35, shirt), trouser(0, 0.42, 'blue'), trouser(1, 0.42, 'blue')]
    between = [shorts('blue', 150),
               path('M-84,-160 L-56,-160 Q0,-134 56,-160 L84,-160 Q108,-60 106,56 L-106,56 Q-108,-60 -84,-160 Z', shirt)]
    star = path('M0,-98 L12,-72 L40,-70 L18,-52 L26,-24 L0,-40 L-26,-24 L-18,-52 L-40,-70 L-12,-72 Z', 'yellow')
    return outlined(pairs[2:], between[:1]) + outlined(pairs[:2], between[1:]) + star + shoes('green')


def boy_underwear(p):
    return tank_top('white') + briefs('#8fc6f0')


def girl_clothes(p):
    dress = color('pink')
    pairs = [sleeve(0, 0.3, dress, ARM_W + 22), sleeve(1, 0.3, dress, ARM_W + 22)]
    skirt = path('M-86,-160 L-56,-160 Q0,-132 56,-160 L86,-160 Q104,-80 100,20 '
                 'L150,170 Q0,196 -150,170 L-100,20 Q-104,-80 -86,-160 Z', dress)
    collar = path('M-54,-160 Q-30,-118 0,-132 Q30,-118 54,-160 Q0,-142 -54,-160 Z', 'white')
    hem = line('M-140,160 Q0,184 140,160', 4, color('white'))
    dots = ''.join(circle(x, y, 7, 'white', False) for x, y in
                   ((-60, 40), (30, 10), (70, 100), (-20, 120), (-100, 130), (110, 150), (0, 60), (-40, -60), (50, -80)))
    return outlined(pairs, [skirt]) + dots + collar + hem + shoes('red')


def girl_underwear(p):
    return tank_top('white') + shorts('#ffc2d6', 118)


def waiter_clothes(p):
    jacket = color('navy')
    pairs = [sleeve(0, 0.97, jacket), sleeve(1, 0.97, jacket)]
    torso = path('M-84,-162 L84,-162 Q110,-60 106,70 L-106,70 Q-110,-60 -84,-162 Z', jacket)
    skirt = path('M-104,50 L104,50 L118,196 Q0,206 -118,196 Z', jacket)
    blouse = path('M-34,-162 L34,-162 L0,-96 Z', 'white')
    scarf = (path('M-40,-164 Q0,-140 40,-164 L30,-146 Q0,-130 -30,-146 Z', 'red') +
             path('M14,-150 L44,-112 L22,-106 Z', 'red'))
    buttons = ''.join(circle(0, y, 7, 'gold') for y in (-60, -20, 20))
    cuffs = ''.join(line('M%g,%g l30,-10' % (x, 70), 5, color('gold')) for x in (-196, 166))
    legs = ''.join(trouser(i, 0.85, '#e7c3a5', LEG_W - 2)[1] for i in (0, 1))
    return legs + outlined(pairs, [skirt, torso]) + blouse + scarf + buttons + cuffs + shoes('navy')


def waiter_underwear(p):
    return tank_top('#bfe3f2') + shorts('#bfe3f2', 118)


def negro_clothes(p):
    top = color('green')
    pairs = [sleeve(0, 0.97, top), sleeve(1, 0.97, top), trouser(0, 0.93, 'denim'), trouser(1, 0.93, 'denim')]
    jeans = path('M-106,36 L106,36 L108,120 L-108,120 Z', 'denim')
    torso = path('M-86,-162 L86,-162 Q110,-60 108,70 L-108,70 Q-110,-60 -86,-162 Z', top)
    pocket = path('M-44,0 L44,0 L52,44 L-52,44 Z', '#45a06c')
    band = line('M-104,62 L104,62', 5)
    collar = path('M-46,-162 Q0,-126 46,-162', 'none')
    return (outlined(pairs[2:], [jeans]) + outlined(pairs[:2], [torso]) + pocket + band + collar +
            shoes('white'))


def negro_underwear(p):
    return tank_top('#d9dde2') + shorts('#6b7fa6', 140)


def man_clothes(p):
    robe = color('white')
    pairs = [sleeve(0, 0.97, robe), sleeve(1, 0.97, robe)]
    thobe = path('M-86,-162 L86,-162 Q112,-60 110,60 L122,300 Q0,312 -122,300 L-110,60 Q-112,-60 -86,-162 Z', robe)
    placket = path('M-10,-156 L10,-156 L10,-60 L-10,-60 Z', '#efe8da')
    buttons = ''.join(circle(0, y, 4, OUTLINE, False) for y in (-136, -110, -84))
    fold = line('M-40,120 Q-46,220 -50,290', 3.5) + line('M44,140 Q50,220 54,290', 3.5)
    sandals = ''.join(path('M%g,%g q-36,0 -36,14 q0,10 36,10 q36,0 36,-10 q0,-14 -36,-14 Z' % (fx, fy - 6),
                           '#a86b3c') for fx, fy in FEET)
    return outlined(pairs, [thobe]) + placket + buttons + fold + sandals


def man_underwear(p):
    return tank_top('white') + shorts('#9aa4ad', 150)


def woman_clothes(p):
    blouse_c = color('magenta')
    pairs = [sleeve(0, 0.3, blouse_c), sleeve(1, 0.3, blouse_c)]
    blouse = path('M-84,-162 L84,-162 Q106,-100 104,-30 L-104,-30 Q-106,-100 -84,-162 Z', blouse_c)
    skirt = path('M-104,-40 L104,-40 L116,300 Q0,312 -116,300 Z', 'orange')
    border = line('M-112,286 Q0,298 112,286', 9, color('gold'))
    pleats = ''.join(line('M%g,40 L%g,286' % (x, x * 1.1), 3) for x in (-30, 0, 30))
    pallu = path('M60,-168 Q104,-150 100,-40 L96,60 L30,-40 Q-30,40 -90,60 L-60,-40 Q0,-120 60,-168 Z', 'orange')
    pallu_edge = line('M-86,52 L-58,-36', 8, color('gold'))
    bangles = ''.join(line('M%g,%g l%g,12' % (x, 70, 16 if x < 0 else -16), 6, color('gold'))
                      for x in (-196, 180))
    sandals = ''.join(path('M%g,%g q-36,0 -36,14 q0,10 36,10 q36,0 36,-10 q0,-14 -36,-14 Z' % (fx, fy - 6),
                           'gold') for fx, fy in FEET)
    return outlined(pairs, [skirt, blouse]) + pleats + border + pallu + pallu_edge + bangles + sandals


def woman_underwear(p):
    return tank_top('#ffe0b3') + shorts('#f5a65b', 150)


# ---- heads -------------------------------------------------------------------

def hair_back(p):
    """Hair that sits behind the face."""
    hx, hy = HEAD
    s = p.hair_style
    if s == 'pigtails':
        return (circle(-118, -238, 34, p.hair) + circle(118, -238, 34, p.hair) +
                path('M-150,-272 l-26,-18 l8,34 Z M150,-272 l26,-18 l-8,34 Z', 'pink') +
                circle(-146, -268, 9, 'pink') + circle(146, -268, 9, 'pink'))
    if s == 'bun':
        return circle(hx, hy - 104, 34, p.hair)
    if s == 'braid':
        braid = ''.join(ellipse(104 + k * 6, -200 + k * 40, 24, 26, p.hair) for k in range(5))
        return ellipse(hx, hy - 6, 104, 100, p.hair) + braid + circle(128, -30, 10, 'red')
    if s == 'long':
        return ellipse(hx, hy + 10, 106, 108, p.hair)
    return ''


def hair_front(p):
    hx, hy = HEAD
    s = p.hair_style
    top = hy - 88
    if s == 'spiky':
        return path('M-92,-262 Q-98,-346 -10,-352 Q80,-356 96,-268 L80,-292 L66,-270 L52,-300 '
                    'L34,-276 L18,-304 L0,-278 L-18,-306 L-36,-278 L-54,-302 L-68,-272 L-80,-292 Z', p.hair)
    if s == 'pigtails':
        return path('M-96,-250 Q-104,-352 0,-354 Q104,-352 96,-250 Q80,-300 40,-296 Q0,-290 -20,-310 '
                    'Q-40,-292 -70,-290 Q-90,-284 -96,-250 Z', p.hair)
    if s == 'bun':
        hair = path('M-96,-246 Q-104,-352 0,-352 Q104,-352 96,-246 Q88,-300 30,-306 Q-60,-314 -96,-246 Z', p.hair)
        hat = (path('M-62,-330 Q-60,-370 0,-372 Q60,-370 62,-330 Q0,-318 -62,-330 Z', 'navy') +
               line('M-60,-338 Q0,-326 60,-338', 5, color('gold')))
        return hair + hat
    if s == 'curly':
        import math
        cap = path('M-94,-262 Q-100,-344 0,-346 Q100,-344 94,-262 Q60,-300 0,-302 Q-60,-300 -94,-262 Z', p.hair)
        curls = ''
        for k in range(11):
            a = math.radians(190 + k * 16)
            curls += circle(hx + 86 * math.cos(a), hy - 16 + 80 * math.sin(a), 20, p.hair)
        return curls + cap + path('M-90,-266 Q0,-318 90,-266 Q60,-306 0,-310 Q-60,-306 -90,-266 Z', p.hair, False)
    if s == 'short':
        return path('M-94,-258 Q-102,-350 0,-350 Q100,-350 94,-258 Q90,-296 50,-310 '
                    'Q10,-300 -30,-312 Q-84,-302 -94,-258 Z', p.hair)
    if s == 'braid' or s == 'long':
        return path('M-98,-236 Q-108,-352 0,-354 Q108,-352 98,-236 Q92,-310 4,-318 '
                    'L0,-300 L-4,-318 Q-92,-310 -98,-236 Z', p.hair)
    return ''


def head(p):
    """The head picture: hair, ears, face and nose. Eyes, brows and mouth are
    bones of their own, drawn over it."""
    hx, hy = HEAD
    parts = [hair_back(p)]
    parts.append(circle(hx - 94, hy + 4, 18, p.skin))
    parts.append(circle(hx + 94, hy + 4, 18, p.skin))
    parts.append(ellipse(hx, hy, 96, 90, p.skin))
    parts.append(line('M-6,-236 Q0,-230 6,-236', 4))  # the nose, a soft smile of a line
    for extra in p.extras:
        parts.append(extra(p))
    parts.append(hair_front(p))
    return ''.join(parts)


def beard(p):
    return (path('M-90,-236 Q-92,-170 0,-158 Q92,-170 90,-236 Q76,-196 40,-194 Q0,-206 -40,-194 '
                 'Q-76,-196 -90,-236 Z', p.hair) +
            path('M-34,-222 Q0,-236 34,-222 Q30,-212 0,-218 Q-30,-212 -34,-222 Z', p.hair))


def bindi(p):
    return circle(0, -310, 6, 'red', False)


def earrings(p):
    return circle(-96, -226, 6, 'gold') + circle(96, -226, 6, 'gold')


# ---- face bones ----------------------------------------------------------------

def eye_open(i):
    x, y = EYES[i]
    return ellipse(x, y, 17, 21, 'eye_white')


def eye_closed(i):
    x, y = EYES[i]
    return (line('M%g,%g q17,12 34,0' % (x - 17, y)) +
            line('M%g,%g l-6,6 M%g,%g l6,6' % (x - 14, y + 4, x + 14, y + 4), 3.5))


def eye_happy(i):
    x, y = EYES[i]
    return line('M%g,%g q17,-18 34,0' % (x - 17, y + 6), LINE + 1)


def eyeball(i):
    x, y = EYES[i]
    return circle(x, y + 3, 11, 'pupil', False) + circle(x + 4, y - 1, 4, 'white', False)


def brow(p, i):
    x, y = BROWS[i]
    return line('M%g,%g q16,-8 32,0' % (x - 16, y + 2), 7, p.brow)


def cheek(p, i):
    x, y = CHEEKS[i]
    return ellipse(x, y, 16, 11, p.blush, False, extra='opacity="0.7"')


def mouth_smile():
    x, y = MOUTH
    return line('M%g,%g q22,18 44,0' % (x - 22, y - 4))


def mouth_grin():
    x, y = MOUTH
    return (path('M%g,%g q26,4 52,0 q-4,34 -26,34 q-22,0 -26,-34 Z' % (x - 26, y - 8), 'mouth') +
            path('M%g,%g q12,-10 24,0 q-12,8 -24,0 Z' % (x - 12, y + 20), 'tongue', False))


def mouth_worry():
    x, y = MOUTH
    return line('M%g,%g q6,-6 12,0 t12,0 t12,0' % (x - 18, y + 2))


def mouth_sad():
    x, y = MOUTH
    return line('M%g,%g q20,-16 40,0' % (x - 20, y + 6))


def mouth_o():
    x, y = MOUTH
    return ellipse(x, y, 8, 7, 'mouth')


def tear():
    x, y = TEAR
    return path('M%g,%g q-10,16 -10,22 a10,10 0 0 0 20,0 q0,-6 -10,-22 Z' % (x, y), 'tear', True, 3)


# ---- the six -----------------------------------------------------------------

PATIENTS = [
    Patient('boy', 0, 'bingren_nanhai.png', 'skin_fair', 'hair_brown', 'spiky',
            boy_clothes, boy_underwear),
    Patient('girl', 1, 'bingren_nvhai.png', 'skin_fair', 'hair_auburn', 'pigtails',
            girl_clothes, girl_underwear),
    Patient('waiter', 2, 'bingren_kongjie.png', 'skin_warm', 'hair_black', 'bun',
            waiter_clothes, waiter_underwear, extras=(earrings,)),
    Patient('negro', 3, 'bingren_heiren.png', 'skin_deep', 'hair_black', 'curly',
            negro_clothes, negro_underwear, blush='blush_deep'),
    Patient('man', 4, 'bingren_zhongdong.png', 'skin_olive', 'hair_black', 'short',
            man_clothes, man_underwear, extras=(beard,)),
    Patient('woman', 5, 'bingren_yindunv.png', 'skin_brown', 'hair_black', 'braid',
            woman_clothes, woman_underwear, blush='blush_deep', extras=(bindi, earrings)),
]


def by_key(key):
    for p in PATIENTS:
        if p.key == key:
            return p
    raise KeyError(key)


_ = (PALETTE, LINE)
