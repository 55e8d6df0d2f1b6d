"""The drawings of the front door: the hospital title scene, the ambulance,
the "Tavrin" letters, the buttons and the cards of the prompts.

SVG coordinates, y down. Small pictures are drawn round their own origin
(the point their bone or widget hangs on); the two full-screen pictures are
drawn on the 640 x 960 design canvas with the origin at the top-left corner.
"""
from art import OUTLINE, circle, color, ellipse, line, path, rect

W, H = 640, 960

SKY = '#cdeefb'
HILL_FAR = '#c4e8b0'
HILL_NEAR = '#a8db8c'
GRASS = '#93cf73'
ROAD = '#c9c2ba'
WALL = '#fbf8f2'
WALL_SIDE = '#ffe4d2'
GLASS = '#9fdcff'
DIM_RED = '#b8554c'

# Where things stand on the title scene (design canvas, y down).
ROAD_Y = 790            # the road surface the start button sits on
HOSPITAL_X = 320
BEACON = (320, 262)     # the blinking light on top of the sign
CROSS_SIGN = (320, 318)
TREES = ((70, 700), (572, 706))   # trunk bases
CLOUDS = ((214, 318), (520, 300), (330, 60))
SUN = (84, 336)


def g(body, x=0, y=0, scale=None, extra=''):
    t = 'translate(%g,%g)' % (x, y)
    if scale is not None:
        t += ' scale(%g)' % scale
    return '<g transform="%s" %s>%s</g>' % (t, extra, body)


def soft_filter(name, blur):
    return ('<defs><filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
            '<feGaussianBlur stdDeviation="%g"/></filter></defs>' % (name, blur))


# ---- little shapes -----------------------------------------------------------

def red_cross(cx, cy, arm, thick, fill='red', stroke=True, width=4):
    a, t = arm, thick / 2.0
    d = ('M%g,%g h%g v%g h%g v%g h%g v%g h%g v%g h%g v%g h%g Z' %
         (cx - t, cy - a, 2 * t, a - t, a - t, 2 * t, -(a - t), a - t, -2 * t, -(a - t), -(a - t), -2 * t, a - t))
    return path(d, fill, stroke, width)


def heart_path(cx, cy, s):
    """A round heart about 2s wide, centred at (cx, cy)."""
    return ('M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z' %
            (cx, cy + 0.85 * s,
             cx - 0.35 * s, cy + 0.55 * s, cx - 1.05 * s, cy + 0.15 * s, cx - 1.0 * s, cy - 0.35 * s,
             cx - 0.95 * s, cy - 0.95 * s, cx - 0.2 * s, cy - 1.05 * s, cx, cy - 0.5 * s,
             cx + 0.2 * s, cy - 1.05 * s, cx + 0.95 * s, cy - 0.95 * s, cx + 1.0 * s, cy - 0.35 * s,
             cx + 1.05 * s, cy + 0.15 * s, cx + 0.35 * s, cy + 0.55 * s, cx, cy + 0.85 * s))


def cross_heart(cx, cy, s):
    """The game's emblem: a red heart with a white cross."""
    return (path(heart_path(cx, cy, s), 'red', True, max(3, s / 12.0)) +
            ellipse(cx - 0.5 * s, cy - 0.55 * s, 0.22 * s, 0.14 * s, 'white', False,
                    extra='opacity="0.55" transform="rotate(-30 %g %g)"' % (cx - 0.5 * s, cy - 0.55 * s)) +
            red_cross(cx, cy - 0.05 * s, 0.42 * s, 0.3 * s, 'white', False))


def cloud(w, h):
    """A puffy cloud centred on the origin, w x h."""
    x0, y0 = -w / 2.0, -h / 2.0
    d = ('M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z' %
         (x0 + 0.12 * w, y0 + h,
          x0 - 0.04 * w, y0 + 0.62 * h, x0 + 0.2 * w, y0 + 0.45 * h,
          x0 + 0.24 * w, y0 + 0.02 * h, x0 + 0.5 * w, y0 + 0.2 * h,
          x0 + 0.74 * w, y0 - 0.12 * h, x0 + 0.84 * w, y0 + 0.42 * h,
          x0 + 1.06 * w, y0 + 0.55 * h, x0 + 0.9 * w, y0 + h,
          x0 + 0.5 * w, y0 + 1.04 * h, x0 + 0.12 * w, y0 + h))
    return path(d, 'white', True, 4) + ellipse(-0.12 * w, -0.05 * h, 0.14 * w, 0.1 * h, '#ffffff', False)


def flower(x, y, petal):
    return ''.join(circle(x + 7 * dx, y + 7 * dy, 6, petal, True, 3)
                   for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0))) + circle(x, y, 5, 'yellow', True, 3)


def tree():
    """A round tree, the trunk's foot at the origin."""
    return (path('M-9,0 L-7,-70 L7,-70 L9,0 Z', '#a8703e') +
            circle(-26, -96, 34, 'green') + circle(26, -100, 34, 'green') + circle(0, -128, 40, 'green') +
            path('M-40,-92 Q-30,-70 0,-76 Q30,-70 44,-92 L30,-96 L-30,-96 Z', 'green', False) +
            circle(-14, -138, 9, '#7fd19d', False) + circle(18, -110, 6, '#7fd19d', False) +
            circle(-30, -100, 5, '#e8574a', True, 2.5) + circle(20, -140, 5, '#e8574a', True, 2.5) +
            circle(34, -94, 5, '#e8574a', True, 2.5))


def sun_face(r=38):
    return (circle(0, 0, r, 'yellow') + circle(-13, -5, 4, OUTLINE, False) + circle(13, -5, 4, OUTLINE, False) +
            line('M-13,9 Q0,20 13,9', 4) + circle(-22, 8, 6, 'blush', False, extra='opacity="0.6"') +
            circle(22, 8, 6, 'blush', False, extra='opacity="0.6"'))


def sun_rays(r=38, n=8):
    rays = []
    for i in range(n):
        rays.append('<g transform="rotate(%g)">%s</g>' % (360.0 * i / n,
                    path('M-9,%g Q0,%g 9,%g Z' % (-r - 8, -r - 32, -r - 8), 'orange', True, 4)))
    return ''.join(rays)


# ---- the hospital title scene ------------------------------------------------

def window(x, y, w=58, h=62):
    return (rect(x, y, w, h, 12, GLASS) + line('M%g,%g L%g,%g' % (x + w / 2, y + 4, x + w / 2, y + h - 4), 3) +
            path('M%g,%g Q%g,%g %g,%g L%g,%g Z' % (x + 4, y + 5, x + 22, y + 28, x + 6, y + h - 6, x + 4, y + h - 6),
                 'pink', False, extra='opacity="0.8"') +
            ellipse(x + w - 14, y + 14, 6, 4, 'white', False, extra='opacity="0.8"'))


def hospital():
    """The hospital front, its wings and sign; the door on the road."""
    x0, x1 = HOSPITAL_X - 170, HOSPITAL_X + 170
    top, base = 370, ROAD_Y - 30
    parts = [
        # side wings
        rect(x0 - 70, top + 90, 110, base - top - 90, 18, WALL_SIDE),
        rect(x1 - 40, top + 90, 110, base - top - 90, 18, WALL_SIDE),
        path('M%g,%g L%g,%g Q%g,%g %g,%g L%g,%g Z' % (x0 - 80, top + 100, x0 - 60, top + 72, x0 - 15, top + 62,
             x0 + 40, top + 72, x0 + 40, top + 100), 'teal'),
        path('M%g,%g L%g,%g Q%g,%g %g,%g L%g,%g Z' % (x1 - 40, top + 100, x1 - 40, top + 72, x1 + 15, top + 62,
             x1 + 60, top + 72, x1 + 80, top + 100), 'teal'),
        # main block
        rect(x0, top, x1 - x0, base - top, 26, WALL),
        path('M%g,%g Q%g,%g %g,%g L%g,%g Q%g,%g %g,%g Z' % (x0 - 18, top + 34, x0 - 14, top - 6, x0 + 30, top - 8,
             x1 - 30, top - 8, x1 + 14, top - 6, x1 + 18, top + 34), 'red'),
        # sign over the roof with the blinking light on top
        rect(CROSS_SIGN[0] - 62, CROSS_SIGN[1] - 52, 124, 104, 30, 'white'),
        red_cross(CROSS_SIGN[0], CROSS_SIGN[1], 36, 26),
        rect(BEACON[0] - 16, BEACON[1] + 4, 32, 14, 5, 'grey', True, 4),
        path('M%g,%g Q%g,%g %g,%g Z' % (BEACON[0] - 15, BEACON[1] + 6, BEACON[0], BEACON[1] - 30,
             BEACON[0] + 15, BEACON[1] + 6), DIM_RED, True, 4),
    ]
    for wx in (x0 - 52, x1 - 22):
        parts.append(window(wx + 4, top + 130, 66, 62))
        parts.append(window(wx + 4, top + 230, 66, 62))
    for row in (top + 70, top + 170):
        for wx in (x0 + 28, x0 + 112, x1 - 170, x1 - 86):
            parts.append(window(wx, row))
    # door with an awning, a step onto the road
    dx = HOSPITAL_X
    parts += [
        rect(dx - 66, base - 128, 132, 128, 14, 'teal'),
        rect(dx - 56, base - 116, 52, 116, 8, GLASS),
        rect(dx + 4, base - 116, 52, 116, 8, GLASS),
        circle(dx - 12, base - 56, 4, OUTLINE, False), circle(dx + 12, base - 56, 4, OUTLINE, False),
        path('M%g,%g L%g,%g L%g,%g Q%g,%g %g,%g Z' % (dx - 86, base - 130, dx - 74, base - 166, dx + 74, base - 166,
             dx + 92, base - 134, dx - 86, base - 130), 'red'),
    ]
    for i in range(5):
        sx = dx - 62 + i * 31
        parts.append(path('M%g,%g Q%g,%g %g,%g Z' % (sx - 14, base - 132, sx, base - 108, sx + 16, base - 132),
                          'white' if i % 2 == 0 else 'red', True, 4))
    parts.append(rect(dx - 96, base - 6, 192, 20, 8, 'cream', True, 4))
    return ''.join(parts)


def ground():
    parts = [
        path('M-40,600 Q120,520 300,590 Q470,520 690,580 L690,1000 L-40,1000 Z', HILL_FAR),
        path('M-40,700 Q160,640 340,700 Q520,650 690,690 L690,1000 L-40,1000 Z', HILL_NEAR),
        rect(-40, ROAD_Y - 40, W + 80, 200, 0, GRASS, False),
    ]
    return ''.join(parts)


def road():
    y = ROAD_Y
    parts = [rect(-20, y - 34, W + 40, 92, 30, ROAD)]
    for i in range(7):
        parts.append(rect(-10 + i * 100, y + 6, 56, 10, 5, 'white', False))
    return ''.join(parts)


def grass_front():
    parts = [path('M-40,%g Q320,%g 690,%g L690,1000 L-40,1000 Z' % (ROAD_Y + 70, ROAD_Y + 56, ROAD_Y + 70), GRASS)]
    for x, y, c in ((40, 900, 'pink'), (150, 930, 'white'), (250, 890, 'yellow'), (400, 925, 'pink'),
                    (500, 888, 'white'), (610, 930, 'orange'), (330, 945, 'magenta')):
        parts.append(flower(x, y, c))
    for x, y in ((96, 880), (210, 920), (452, 900), (560, 948)):
        parts.append(line('M%g,%g q-6,-14 -10,-16 M%g,%g q2,-16 6,-20 M%g,%g q8,-10 14,-12' %
                          (x, y, x, y, x, y), 3, '#5c9e4a'))
    return ''.join(parts)


def title_background():
    """The still part of the title scene; clouds, sun, trees and the light
    move on top of it."""
    return (rect(-10, -10, W + 20, H + 20, 0, SKY, False) + ground() + hospital() + road() + grass_front() +
            g(tree(), *TREES[0]) + g(tree(), *TREES[1]))


def logo_background():
    """The loading screen: sky, hills and the road the little ambulance rides."""
    road_y = 761
    parts = [rect(-10, -10, W + 20, H + 20, 0, SKY, False),
             g(cloud(150, 70), 130, 200), g(cloud(120, 56), 500, 140), g(cloud(170, 76), 440, 400),
             path('M-40,560 Q150,470 330,560 Q500,480 690,540 L690,1000 L-40,1000 Z', HILL_FAR),
             path('M-40,660 Q180,600 360,660 Q520,620 690,650 L690,1000 L-40,1000 Z', HILL_NEAR),
             rect(-20, road_y - 30, W + 40, 84, 28, ROAD)]
    for i in range(7):
        parts.append(rect(-10 + i * 100, road_y + 8, 56, 10, 5, 'white', False))
    parts.append(rect(-40, road_y + 56, W + 80, 400, 0, GRASS, False))
    for x, y, c in ((60, 900, 'pink'), (190, 870, 'white'), (330, 920, 'yellow'), (470, 880, 'pink'),
                    (590, 910, 'white')):
        parts.append(flower(x, y, c))
    parts.append(g(sun_rays() + sun_face(), 540, 660 - 520))
    return ''.join(parts)


# ---- the ambulance (side view, facing right, centred on its body) -----------

WHEELS = ((-62, 36), (66, 36))
WHEEL_R = 24
LIGHT = (-18, -66)


def arch(x, r=WHEEL_R + 7, y=38):
    return path('M%g,%g A%g,%g 0 0 1 %g,%g Z' % (x - r, y, r, r, x + r, y), '#6b4a3f', True, 4)


def ambulance_body():
    outline = ('M-112,-48 Q-112,-62 -98,-62 L38,-62 Q50,-62 56,-52 L70,-30 L96,-26 Q114,-23 116,-6 '
               'L118,24 Q118,38 104,38 L-104,38 Q-116,38 -116,26 Z')
    parts = [
        path(outline, 'white', False),
        rect(-116, 4, 234, 14, 0, 'red', False),
        path(outline, 'none'),
        # wheel arches
        arch(WHEELS[0][0]), arch(WHEELS[1][0]),
        # windows
        path('M44,-52 Q50,-52 54,-46 L66,-28 L44,-28 Z', GLASS, True, 4),
        rect(-104, -50, 36, 30, 8, GLASS, True, 4),
        red_cross(-24, -22, 20, 14, 'red', True, 3.5),
        # bumpers and the headlight
        rect(100, 20, 24, 14, 6, 'grey', True, 4), rect(-124, 20, 20, 14, 6, 'grey', True, 4),
        ellipse(112, -6, 7, 9, 'yellow', True, 3.5),
        line('M26,-50 L26,30', 3.5), circle(36, -6, 3, OUTLINE, False),
    ]
    return ''.join(parts)


def wheel():
    return (circle(0, 0, WHEEL_R, '#3b3440') + circle(0, 0, 11, '#d8dee3', True, 3.5) +
            circle(0, -17, 3.5, '#9aa4ad', False) + circle(0, 17, 3.5, '#9aa4ad', False) +
            circle(-6, -6, 3, 'white', False))


def siren(state):
    """The roof light: 'off', 'red' or 'blue'."""
    dome = {'off': DIM_RED, 'red': '#ff5a4a', 'blue': '#4aa8ff'}[state]
    glow = ''
    if state != 'off':
        glow = (soft_filter('glow_' + state, 6) +
                circle(0, -10, 30, dome, False, extra='opacity="0.55" filter="url(#glow_%s)"' % state))
        for a in (-60, -30, 0, 30, 60):
            glow += '<g transform="rotate(%d 0 -8)">%s</g>' % (a, line('M0,-36 L0,-48', 5, 'yellow'))
    return (glow + rect(-16, -2, 32, 12, 5, 'grey', True, 4) +
            path('M-14,0 Q0,-34 14,0 Z', dome, True, 4) + ellipse(-4, -12, 3, 5, 'white', False, extra='opacity="0.8"'))


def puff():
    return (circle(-10, 4, 14, '#f2f2f2', True, 3.5) + circle(10, 0, 17, '#f2f2f2', True, 3.5) +
            circle(0, -8, 12, '#f2f2f2', False))


def speed_lines():
    return (line('M-40,-22 L30,-22', 8, '#ffffff', 'opacity="0.9"') + line('M-60,0 L20,0', 8, '#ffffff') +
            line('M-36,22 L34,22', 8, '#ffffff', 'opacity="0.9"'))


def car_shadow():
    return ellipse(0, 0, 118, 12, '#281914', False, extra='opacity="0.2"')


def ambulance_still(scale=1.0):
    """The whole ambulance as one drawing (for the load card)."""
    body = (car_shadow().replace('cy="0"', 'cy="62"') + ambulance_body() +
            g(wheel(), *WHEELS[0]) + g(wheel(), *WHEELS[1]) + g(siren('red'), *LIGHT))
    return g(body, scale=scale)


# ---- sparkles and the padlock -------------------------------------------------

def sparkle(r=26, fill='yellow'):
    d = 'M0,%g Q%g,%g %g,0 Q%g,%g 0,%g Q%g,%g %g,0 Q%g,%g 0,%g Z' % (
        -r, r * 0.16, -r * 0.16, r, r * 0.16, r * 0.16, r, -r * 0.16, r * 0.16, -r, -r * 0.16, -r * 0.16, -r)
    return path(d, fill, True, 3.5) + circle(-r * 0.12, -r * 0.12, r * 0.1, 'white', False)


def lock_body():
    return (rect(-40, -30, 80, 66, 16, 'gold') + circle(0, -2, 9, OUTLINE, False) +
            path('M-5,2 L5,2 L7,20 L-7,20 Z', OUTLINE, False) +
            ellipse(-22, -16, 8, 5, 'white', False, extra='opacity="0.6"'))


def lock_shackle():
    """The shackle, its left foot at the origin (it swings open about it)."""
    return (line('M0,12 L0,-20 Q0,-50 26,-50 Q52,-50 52,-20 L52,12', 14 + 10) +
            line('M0,12 L0,-20 Q0,-50 26,-50 Q52,-50 52,-20 L52,12', 14, '#c9d1d8'))


# ---- the "Tavrin" letters -----------------------------------------------------
# Bubble letters: each a few strokes, outlined, then filled. Small letters
# span y -30..30 about their centre, the T -50..50.

LETTER_FILL = 22
LETTERS = [
    ('T', 60, 100, ['M-30,-50 L30,-50', 'M0,-50 L0,50'], 'red'),
    ('a', 62, 60, ['M27,-8 Q27,-30 -2,-30 Q-31,-30 -31,0 Q-31,30 -2,30 Q27,30 27,0', 'M27,-30 L27,30'], 'orange'),
    ('v', 56, 60, ['M-28,-30 L0,30 L28,-30'], 'gold'),
    ('r', 36, 60, ['M-16,-30 L-16,30', 'M-16,2 Q-14,-30 20,-28'], 'green'),
    ('i', 0, 60, ['M0,-28 L0,30'], 'blue'),
    ('n', 50, 60, ['M-25,30 L-25,-30', 'M-25,0 Q-25,-30 0,-30 Q25,-30 25,0 L25,30'], 'purple'),
]
LETTER_GAP = 8


def letter(strokes, fill, width=LETTER_FILL, outline=True):
    parts = []
    if outline:
        parts += [line(d, width + 10) for d in strokes]
    parts += [line(d, width, color(fill)) for d in strokes]
    # a small shine on the first stroke
    return ''.join(parts)


def letter_shine(key):
    spots = {'T': (-22, -52), 'a': (-14, -26), 'v': (-24, -26), 'r': (-18, -20), 'i': (-2, -20), 'n': (-22, -20)}
    x, y = spots[key]
    return ellipse(x, y, 5, 3, 'white', False, extra='opacity="0.7"')


def letter_centres():
    """x of each letter's centre and y of its centre (small letters share a
    baseline with the T), the word centred on 0."""
    xs, x = [], 0.0
    for i, (_, w, _, _, _) in enumerate(LETTERS):
        if i:
            x += LETTERS[i - 1][1] / 2.0 + w / 2.0 + LETTER_FILL + 10 + LETTER_GAP
        xs.append(x)
    mid = (xs[0] + xs[-1]) / 2.0
    out = []
    for (key, w, h, _, _), cx in zip(LETTERS, xs):
        cy = 0 if key == 'T' else 20          # baselines at y = 50
        out.append((cx - mid, cy))
    return out


def word(fill=None, scale=1.0):
    """The whole word in one drawing, the i's dot a red-cross heart."""
    parts = []
    for (key, _, _, strokes, colour), (x, y) in zip(LETTERS, letter_centres()):
        parts.append(g(letter(strokes, fill or colour) + letter_shine(key), x, y))
        if key == 'i':
            parts.append(cross_heart(x, y - 58, 20))
    return g(''.join(parts), scale=scale)


# ---- buttons ------------------------------------------------------------------

def round_button(r, fill, lip, icon):
    """A round push button: a darker lip under the face, a shine, the icon."""
    return (circle(0, 6, r, lip) + circle(0, 0, r, fill) +
            line('M%g,%g A%g,%g 0 0 1 %g,%g' % (-r * 0.62, -r * 0.45, r * 0.75, r * 0.75, r * 0.2, -r * 0.78),
                 r * 0.12, 'white', 'opacity="0.45"') + icon)


def icon_play(s):
    return path('M%g,%g Q%g,%g %g,%g L%g,%g Q%g,%g %g,%g L%g,%g Q%g,%g %g,%g Z' % (
        -0.32 * s, -0.55 * s, -0.32 * s, -0.68 * s, -0.2 * s, -0.6 * s,
        0.55 * s, -0.1 * s, 0.68 * s, 0, 0.55 * s, 0.1 * s,
        -0.2 * s, 0.6 * s, -0.32 * s, 0.68 * s, -0.32 * s, 0.55 * s), 'white', True, 5)


def icon_tick(s):
    d = 'M%g,%g L%g,%g L%g,%g' % (-0.45 * s, 0.02 * s, -0.12 * s, 0.35 * s, 0.48 * s, -0.35 * s)
    return line(d, 0.22 * s + 10) + line(d, 0.22 * s, 'white')


def icon_cross(s):
    d = 'M%g,%g L%g,%g M%g,%g L%g,%g' % (-0.35 * s, -0.35 * s, 0.35 * s, 0.35 * s, 0.35 * s, -0.35 * s,
                                         -0.35 * s, 0.35 * s)
    return line(d, 0.22 * s + 10) + line(d, 0.22 * s, 'white')


def icon_arrow(s):
    d = 'M%g,0 L%g,0 M%g,%g L%g,0 L%g,%g' % (-0.45 * s, 0.42 * s, 0.1 * s, -0.36 * s, 0.46 * s, 0.1 * s, 0.36 * s)
    return line(d, 0.2 * s + 10) + line(d, 0.2 * s, 'white')


def icon_note(muted=False):
    fill = '#dfe4e8' if muted else 'white'
    note = (path('M-14,16 L-14,-20 L18,-28 L18,10', 'none', True, 5) +
            line('M-14,16 L-14,-20 L18,-28 L18,10', 5, fill) +
            ellipse(-20, 17, 10, 8, fill, True, 4) + ellipse(12, 11, 10, 8, fill, True, 4))
    if muted:
        note += line('M-26,-26 L26,26', 9 + 10) + line('M-26,-26 L26,26', 9, 'red')
    return note


def icon_share():
    dots = ((-16, 0), (14, -16), (14, 16))
    return (line('M14,-16 L-16,0 L14,16', 14) + line('M14,-16 L-16,0 L14,16', 5, 'white') +
            ''.join(circle(x, y, 9, 'white', True, 4) for x, y in dots))


def icon_star():
    return path('M0,-26 L8,-9 L26,-7 L12,5 L16,23 L0,14 L-16,23 L-12,5 L-26,-7 L-8,-9 Z', 'yellow', True, 4)


def icon_parents():
    """A grown-up and a child side by side, holding hands."""
    return (circle(-10, -16, 9, 'white', True, 4) + path('M-24,24 Q-24,-4 -10,-4 Q4,-4 4,24 Z', 'white', True, 4) +
            circle(14, -2, 7, 'white', True, 4) + path('M4,24 Q4,8 14,8 Q24,8 24,24 Z', 'white', True, 4))


def icon_more():
    return ''.join(rect(x - 9, y - 9, 18, 18, 5, 'white', True, 4) for x in (-12, 12) for y in (-12, 12))


BUTTONS = {
    # frame name: (radius, face, lip, icon)
    'front_btn_start.png': (92, 'green', '#2f8a57', icon_play(96)),
    'front_btn_yes.png': (50, 'green', '#2f8a57', icon_tick(56)),
    'front_btn_no.png': (50, 'red', '#b83a30', icon_cross(50)),
    'front_btn_go.png': (66, 'green', '#2f8a57', icon_arrow(76)),
    'front_btn_share.png': (42, 'blue', '#34609f', icon_share()),
    'front_btn_music_on.png': (42, 'orange', '#c8742a', icon_note()),
    'front_btn_music_off.png': (42, 'grey', '#6f7880', icon_note(True)),
    'front_btn_parents.png': (42, 'purple', '#6548a0', icon_parents()),
    'front_btn_rate.png': (42, 'pink', '#c95384', icon_star()),
    'front_btn_dev.png': (42, 'teal', '#2a8a87', icon_more()),
}


def button(name):
    r, face, lip, icon = BUTTONS[name]
    return round_button(r, face, lip, icon), r


# ---- cards --------------------------------------------------------------------

def card(w, h, band, badge=None):
    """A friendly rounded card w x h (top-left at 0, 0): a cream frame, a
    white panel for the words and a coloured badge on the top edge."""
    parts = [rect(6, 14, w - 12, h - 20, 44, '#281914', False, extra='opacity="0.18"'),
             rect(4, 4, w - 8, h - 12, 44, 'cream'),
             rect(26, 34, w - 52, h - 150, 30, 'white', True, 4),
             line('M%g,%g Q%g,%g %g,%g' % (30, h - 40, w / 2.0, h - 20, w - 30, h - 40), 6, color(band),
                  'opacity="0.5"')]
    if badge:
        parts.append(badge)
    return ''.join(parts)


def hearts_row(w, y):
    return ''.join(path(heart_path(x, y, 9), c, True, 3)
                   for x, c in ((58, 'pink'), (w - 58, 'pink')))


def message_card(w, h):
    return card(w, h, 'teal') + hearts_row(w, 64)


def exit_card(w, h):
    door = (rect(w / 2.0 - 22, 46, 44, 62, 10, 'teal', True, 4) + circle(w / 2.0 + 10, 80, 4, OUTLINE, False))
    return card(w, h, 'orange') + door


def load_card(w, h):
    """A card framing the hospital with the ambulance ready at its door."""
    sx, sy, sw, sh = 30, 34, w - 60, h - 170
    scene = [rect(sx, sy, sw, sh, 30, SKY, False),
             g(cloud(90, 40), sx + 80, sy + 54), g(cloud(70, 32), sx + sw - 70, sy + 40),
             path('M%g,%g Q%g,%g %g,%g L%g,%g L%g,%g Z' % (sx, sy + sh - 120, sx + sw / 2.0, sy + sh - 170,
                  sx + sw, sy + sh - 120, sx + sw, sy + sh, sx, sy + sh), HILL_NEAR, False),
             g(hospital_small(), sx + sw - 120, sy + sh - 70),
             rect(sx, sy + sh - 70, sw, 50, 0, ROAD, False),
             rect(sx, sy + sh - 20, sw, 20, 0, GRASS, False),
             g(ambulance_still(0.85), sx + 130, sy + sh - 90)]
    frame = rect(sx, sy, sw, sh, 30, 'none', True, 5)
    return (rect(6, 14, w - 12, h - 20, 44, '#281914', False, extra='opacity="0.18"') +
            rect(4, 4, w - 8, h - 12, 44, 'cream') + ''.join(scene) + frame)


def hospital_small():
    """A little hospital, its door's foot at the origin."""
    return (rect(-90, -150, 180, 150, 18, WALL) +
            path('M-100,-128 Q-96,-162 -70,-162 L70,-162 Q96,-162 100,-128 Z', 'red') +
            rect(-30, -210, 60, 52, 14, 'white') + red_cross(0, -184, 18, 13, 'red', True, 3.5) +
            window(-74, -118, 40, 40) + window(34, -118, 40, 40) +
            rect(-26, -64, 52, 64, 8, 'teal', True, 4))


# ---- the moving pieces of the title scene ------------------------------------

def title_scene():
    """Everything of the title scene that stands still, over a clear sky."""
    return ground() + hospital() + road() + grass_front()


def sky_tile(size=32):
    return rect(-size, -size, 2 * size, 2 * size, 0, SKY, False)


def beacon_lit():
    """The light on the sign, lit, drawn round its own foot."""
    return (soft_filter('beacon', 7) +
            circle(0, -4, 30, '#ff7a5a', False, extra='opacity="0.6" filter="url(#beacon)"') +
            ''.join('<g transform="rotate(%d 0 -4)">%s</g>' % (a, line('M0,-32 L0,-44', 5, 'yellow'))
                    for a in (-70, -35, 0, 35, 70)) +
            path('M-15,6 Q0,-30 15,6 Z', '#ff5a4a', True, 4) +
            ellipse(-4, -6, 3, 5, 'white', False, extra='opacity="0.85"'))


def sign_glow():
    """A soft bright ring round the red-cross sign."""
    return (soft_filter('ring', 5) +
            '<rect x="-72" y="-62" width="144" height="124" rx="36" fill="none" stroke="#fff6b0" '
            'stroke-width="14" filter="url(#ring)"/>')


def small_heart():
    return path(heart_path(0, 0, 12), 'pink', True, 3) + ellipse(-5, -5, 3, 2, 'white', False, extra='opacity="0.7"')


def star_texture():
    """The logo stars' particle: a soft four-pointed twinkle."""
    return (soft_filter('twinkle', 2.2) +
            circle(0, 0, 7, 'white', False, extra='filter="url(#twinkle)"') +
            path('M0,-15 Q2.5,-2.5 15,0 Q2.5,2.5 0,15 Q-2.5,2.5 -15,0 Q-2.5,-2.5 0,-15 Z', 'white', False))


def emblem():
    """The studio emblem on the splash: the red-cross heart over the word."""
    return cross_heart(0, -58, 92) + g(word(scale=0.78), 0, 120)
