"""Rasterising SVG pictures and packing them into sprite sheets.

A picture is drawn on a canvas (the patient canvas, or its own small one);
it is rasterised at that canvas size, trimmed to its visible pixels, and the
trimmed box is packed into a sheet. The plist keeps the canvas as the frame's
source size and the trim as its offset, so a sprite made from the frame has
the canvas as its content size and its pixels exactly where they were drawn.
"""
import os
import shutil
import subprocess

from art import svg_document

# ImageMagick writes no time stamps with these, so sheets are byte-stable.
STABLE_PNG = ['-define', 'png:exclude-chunks=date,time,tIME', '+set', 'date:create',
              '+set', 'date:modify', '-strip']
PADDING = 2


def convert_bin():
    # The real ImageMagick, not a wrapper that may sit earlier on PATH.
    return '/usr/bin/convert' if os.path.exists('/usr/bin/convert') else shutil.which('convert')


def rasterise(svg_text, png_path):
    svg_path = png_path[:-4] + '.svg'
    with open(svg_path, 'w') as f:
        f.write(svg_text)
    subprocess.run(['rsvg-convert', '-o', png_path, svg_path], check=True)
    return png_path


def trim_box(png_path):
    """(x, y, w, h) of the visible pixels, or None for an empty picture."""
    res = subprocess.run([convert_bin(), png_path, '-alpha', 'on', '-channel', 'A', '-threshold', '0',
                          '+channel', '-format', '%@', 'info:'],
                         capture_output=True, text=True, check=True)
    geo = res.stdout.strip()
    size, _, pos = geo.partition('+')
    w, h = (int(v) for v in size.split('x'))
    x, y = (int(v) for v in pos.split('+'))
    if w <= 1 and h <= 1:
        return None
    return (x, y, w, h)


class Frame:
    def __init__(self, name, png, canvas, box):
        self.name = name
        self.png = png            # the full-canvas rasterised picture
        self.canvas = canvas      # (w, h) source size
        self.box = box            # trim box in the canvas, top-left origin
        self.pos = None           # where it lands in the sheet

    @property
    def offset(self):
        """Centre of the trimmed box relative to the canvas centre, y up."""
        x, y, w, h = self.box
        cw, ch = self.canvas
        return (x + w / 2.0 - cw / 2.0, ch / 2.0 - (y + h / 2.0))


def make_frame(name, svg_body, view, canvas, work_dir, shadow=False):
    png = os.path.join(work_dir, name)
    rasterise(svg_document(view, canvas, svg_body), png)
    if shadow:
        drop_shadow(png)
    box = trim_box(png)
    if box is None:
        raise ValueError('picture %s is empty' % name)
    return Frame(name, png, canvas, box)


def drop_shadow(png):
    """Turns a picture into its soft shadow: the silhouette, blurred, a little
    down and to the right, in the shadow colour at low opacity."""
    subprocess.run([convert_bin(), png, '-alpha', 'extract', '-blur', '0x7', '-roll', '+10+12',
                    '(', '+clone', '-fill', '#281914', '-colorize', '100', ')', '+swap',
                    '-alpha', 'off', '-compose', 'CopyOpacity', '-composite',
                    '-channel', 'A', '-evaluate', 'multiply', '0.28', '+channel'] + STABLE_PNG + [png],
                   check=True)


def pack(frames):
    """Shelf packing, tallest first, into the smallest power-of-two-wide
    sheet that holds everything. Returns (width, height)."""
    order = sorted(frames, key=lambda f: (-f.box[3], -f.box[2], f.name))
    best = None
    for width in (256, 512, 1024, 2048):
        if any(f.box[2] + 2 * PADDING > width for f in order):
            continue
        x = y = shelf = 0
        spots = {}
        for f in order:
            w, h = f.box[2] + PADDING, f.box[3] + PADDING
            if x + w > width:
                x, y, shelf = 0, y + shelf, 0
            spots[f.name] = (x + PADDING, y + PADDING)
            x += w
            shelf = max(shelf, h)
        height = y + shelf + PADDING
        area = width * height
        if best is None or area < best[0]:
            best = (area, width, height, spots)
    _, width, height, spots = best
    for f in frames:
        f.pos = spots[f.name]
    return width, height


def write_sheet(frames, png_out, plist_out):
    width, height = pack(frames)
    args = [convert_bin(), '-size', '%dx%d' % (width, height), 'xc:none']
    for f in sorted(frames, key=lambda f: f.name):
        x, y, w, h = f.box
        args += ['(', f.png, '-crop', '%dx%d+%d+%d' % (w, h, x, y), '+repage', ')',
                 '-geometry', '+%d+%d' % f.pos, '-composite']
    args += STABLE_PNG + ['PNG32:' + png_out]
    subprocess.run(args, check=True)
    write_plist(frames, os.path.basename(png_out), (width, height), plist_out)
    return width, height


def _num(v):
    return ('%d' % v) if float(v).is_integer() else ('%g' % v)


def write_plist(frames, texture, size, path):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', '<dict>', '    <key>frames</key>', '    <dict>']
    for f in sorted(frames, key=lambda f: f.name):
        ox, oy = f.offset
        lines += ['        <key>%s</key>' % f.name, '        <dict>',
                  '            <key>frame</key><string>{{%d,%d},{%d,%d}}</string>'
                  % (f.pos[0], f.pos[1], f.box[2], f.box[3]),
                  '            <key>offset</key><string>{%s,%s}</string>' % (_num(ox), _num(oy)),
                  '            <key>rotated</key><false/>',
                  '            <key>sourceSize</key><string>{%d,%d}</string>' % f.canvas,
                  '        </dict>']
    lines += ['    </dict>', '    <key>metadata</key>', '    <dict>',
              '        <key>textureFileName</key><string>%s</string>' % texture,
              '        <key>size</key><string>{%d,%d}</string>' % size,
              '    </dict>', '</dict>', '</plist>', '']
    with open(path, 'w') as f:
        f.write('\n'.join(lines))


def write_picture(svg_body, view, canvas, out_path, work_dir, scale=1.0, trim=True):
    """A stand-alone picture file (not in a sheet), trimmed to its content."""
    tmp = os.path.join(work_dir, 'pic_' + os.path.basename(out_path))
    rasterise(svg_document(view, canvas, svg_body, scale), tmp)
    args = [convert_bin(), tmp]
    if trim:
        args += ['-trim', '+repage']
    if out_path.endswith('.jpg'):
        args += ['-background', 'white', '-flatten', '-quality', '88'] + STABLE_PNG + [out_path]
    else:
        args += STABLE_PNG + ['PNG32:' + out_path]
    subprocess.run(args, check=True)
