"""Draws, rasterises and packs the pictures: the six patients (body sheets,
armatures, clothing sheets, healed and unlock pictures) and the shared props."""
import os
import shutil
from multiprocessing import Pool

import patients as P
import props
import puppets
import sheets

WORK = None


def work_dir(resources, name):
    d = os.path.join(os.path.dirname(resources), 'build', 'assets-work', name)
    shutil.rmtree(d, ignore_errors=True)
    os.makedirs(d)
    return d


def face(p, expression):
    f = puppets.FACES[expression]
    parts = [P.cheek(p, i) for i in (0, 1)]
    eye = (P.eye_open, P.eye_closed, P.eye_happy)[f['eye']]
    parts += [eye(i) for i in (0, 1)]
    if f['ball'] == 0:
        parts += [P.eyeball(i) for i in (0, 1)]
    parts += [P.brow(p, i) for i in (0, 1)]
    parts.append((P.mouth_smile, P.mouth_grin, P.mouth_worry, P.mouth_sad, P.mouth_o)[f['mouth']]())
    return ''.join(parts)


def portrait(p, dressed=True, expression='happy'):
    """The whole patient as one picture, for the healed and unlock pictures."""
    wear = p.clothes(p) if dressed else p.underwear(p)
    return P.body(p) + wear + P.head(p) + face(p, expression)


def build_patient(resources, key):
    p = P.by_key(key)
    ani = os.path.join(resources, 'Ani')
    tmp = work_dir(resources, key)

    frames = [sheets.make_frame(name, body, P.VIEW, P.CANVAS, tmp)
              for name, body in sorted(puppets.display_frames(p).items())]
    body_size = sheets.write_sheet(frames, os.path.join(ani, 'ani_%s.png' % key),
                                   os.path.join(ani, 'ani_%s.plist' % key))
    with open(os.path.join(ani, p.armature + '.json'), 'w') as f:
        f.write(puppets.armature_json(p))

    bare = P.body(p) + P.head(p)
    wear = [
        sheets.make_frame(key + '_clothes.png', p.clothes(p), P.VIEW, P.CANVAS, tmp),
        sheets.make_frame(key + '_underwear.png', p.underwear(p), P.VIEW, P.CANVAS, tmp),
        sheets.make_frame(key + '_clothes_yin.png', bare + p.clothes(p), P.VIEW, P.CANVAS, tmp, shadow=True),
        sheets.make_frame(key + '_underwear_yin.png', bare + p.underwear(p), P.VIEW, P.CANVAS, tmp, shadow=True),
    ]
    clothes_size = sheets.write_sheet(wear, os.path.join(ani, '%s_clothes_sheet.png' % key),
                                      os.path.join(ani, '%s_clothes.plist' % key))

    sheets.write_picture(portrait(p), P.VIEW, P.CANVAS, os.path.join(ani, 'complete_%s.png' % key), tmp, 0.6)
    sheets.write_picture(portrait(p), P.VIEW, P.CANVAS, os.path.join(resources, 'UI', p.unlock_picture), tmp, 0.5)
    return key, body_size, clothes_size


def build_props(resources):
    tmp = work_dir(resources, 'props')
    for name, (body, view, canvas) in sorted(props.PICTURES.items()):
        sheets.write_picture(body, view, canvas, os.path.join(resources, 'UI', name), tmp, trim=False)
    frames = [sheets.make_frame(name, body, view, canvas, tmp)
              for name, (body, view, canvas) in sorted(props.FRAMES.items())]
    size = sheets.write_sheet(frames, os.path.join(resources, 'Ani', 'item.png'),
                              os.path.join(resources, 'Ani', 'item.plist'))
    return 'props', size, None


def build(resources, only=None, jobs=None):
    os.makedirs(os.path.join(resources, 'Ani'), exist_ok=True)
    os.makedirs(os.path.join(resources, 'UI'), exist_ok=True)
    keys = [p.key for p in P.PATIENTS if not only or p.key in only]
    with Pool(jobs) as pool:
        results = pool.starmap(build_patient, [(resources, k) for k in keys])
    if not only or 'props' in only:
        results.append(build_props(resources))
    for key, a, b in results:
        print('  pictures %-8s sheet %s%s' % (key, '%dx%d' % a, '  clothes %dx%d' % b if b else ''))
