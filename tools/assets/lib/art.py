"""Shared art direction: the outline, the palette and SVG helpers.

docs/art.md explains the rules; this module is where they live as numbers,
so every drawing uses the same outline and colours.
"""

OUTLINE = '#4a2f27'       # one dark warm brown for every outline
LINE = 5                  # outline width in design points, everywhere
SHADOW = 'rgba(40,25,20,0.22)'

# Warm, friendly palette. Skin tones are named for who wears them.
PALETTE = {
    'skin_fair': '#f7d7bd',
    'skin_warm': '#f0c29a',
    'skin_olive': '#d29a6c',
    'skin_brown': '#b77a50',
    'skin_deep': '#8a5636',
    'blush': '#ff8f8f',
    'blush_deep': '#e0605a',
    'eye_white': '#ffffff',
    'pupil': '#3a2a2a',
    'mouth': '#9c3442',
    'tongue': '#f08a8a',
    'tear': '#8fd3ff',
    'red': '#e8574a',
    'orange': '#f59a3c',
    'yellow': '#ffd24a',
    'green': '#4fb37a',
    'teal': '#3fb6b2',
    'blue': '#4f86d6',
    'navy': '#2f4a7a',
    'pink': '#f27ba6',
    'magenta': '#c8306e',
    'purple': '#8a66c9',
    'white': '#fbf8f2',
    'cream': '#fff3d6',
    'grey': '#9aa4ad',
    'gold': '#f2b632',
    'hair_brown': '#7a4a2a',
    'hair_auburn': '#b5562f',
    'hair_black': '#2e2624',
    'denim': '#4a6fa5',
}


def color(name):
    return PALETTE.get(name, name)


def style(fill, stroke=True, width=LINE, extra=''):
    s = 'fill="%s"' % color(fill)
    if stroke:
        s += ' stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (OUTLINE, width)
    else:
        s += ' stroke="none"'
    return s + ((' ' + extra) if extra else '')


def path(d, fill, stroke=True, width=LINE, extra=''):
    return '<path d="%s" %s/>' % (d, style(fill, stroke, width, extra))


def circle(cx, cy, r, fill, stroke=True, width=LINE, extra=''):
    return '<circle cx="%g" cy="%g" r="%g" %s/>' % (cx, cy, r, style(fill, stroke, width, extra))


def ellipse(cx, cy, rx, ry, fill, stroke=True, width=LINE, extra=''):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" %s/>' % (cx, cy, rx, ry, style(fill, stroke, width, extra))


def rect(x, y, w, h, r, fill, stroke=True, width=LINE, extra=''):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" %s/>' % (x, y, w, h, r, style(fill, stroke, width, extra))


def line(d, width=LINE, colour=OUTLINE, extra=''):
    """An open stroke (no fill) in the outline colour."""
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" '
            'stroke-linejoin="round" %s/>' % (d, color(colour), width, extra))


def limb(points, width, fill):
    """A thick rounded limb along a polyline: the outline stroke, then the fill
    stroke on top. Returns (outline part, fill part) so that several limbs
    and a torso can be outlined first and filled after: one clean silhouette."""
    d = 'M' + ' L'.join('%g,%g' % p for p in points)
    outline = line(d, width + 2 * LINE)
    inner = line(d, width, color(fill))
    return outline, inner


def svg_document(view, size, body, scale=1.0):
    """view = (x, y, w, h) in drawing units; size = (w, h) in design points."""
    x, y, w, h = view
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%g %g %g %g">'
            '<defs><filter id="soft" x="-10%%" y="-10%%" width="120%%" height="120%%">'
            '<feGaussianBlur stdDeviation="6"/></filter></defs>%s</svg>'
            % (round(size[0] * scale), round(size[1] * scale), x, y, w, h, body))
