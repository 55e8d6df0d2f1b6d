"""Small pictures the treatment and selection screens share.

Each entry: frame or file name -> (svg body, view box, canvas size).
"""
from art import circle, ellipse, line, path, rect

# The pointing hand of the tutorial tips: the finger points up, the tip at the
# top centre, so callers turn it with a rotation to point anywhere.
HAND = (
    path('M-8,-66 Q-8,-80 6,-80 Q20,-80 20,-66 L20,-14 L30,-16 Q44,-16 44,-2 L52,-4 Q66,-4 66,10 '
         'L68,44 Q68,80 30,84 L-6,84 Q-36,80 -44,50 L-60,12 Q-66,-2 -52,-8 Q-40,-12 -30,2 L-8,22 Z',
         'skin_fair') +
    line('M20,-14 L20,14 M44,-2 L44,18', 4) +
    rect(-34, 78, 92, 30, 10, 'blue') +
    ellipse(6, -66, 7, 6, '#fff3ea', False)
)

STAR = path('M0,-46 L13,-15 L46,-13 L20,8 L29,41 L0,23 L-29,41 L-20,8 L-46,-13 L-13,-15 Z', 'yellow') + \
    path('M0,-30 L6,-14 L-8,-10 Z', 'white', False, extra='opacity="0.7"')

ARROW = path('M0,-44 L34,-6 L14,-6 L14,40 L-14,40 L-14,-6 L-34,-6 Z', 'red')

ECG = (rect(-96, -36, 192, 72, 16, '#24433f') +
       line('M-84,6 L-44,6 L-34,-4 L-24,6 L-14,6 L-4,-26 L8,28 L18,6 L36,6 L44,-6 L52,6 L84,6',
            5, '#6ff2a0') +
       circle(80, -24, 5, 'red', False))

PICTURES = {
    'Ani_prop_hand.png': (HAND, (-76, -92, 152, 208), (152, 208)),
    'xingxing_biaoshi.png': (STAR, (-54, -54, 108, 104), (108, 104)),
}

FRAMES = {
    'prop_13d_jiantou.png': (ARROW, (-40, -50, 80, 96), (80, 96)),
    'prop_06a_xindiantu.png': (ECG, (-100, -40, 200, 80), (200, 80)),
}
