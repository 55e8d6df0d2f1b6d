"""Builds the front door: the logo and home screens, the message boxes and
the exit and load prompts.

  Ani/game.plist + .png          buttons and the GameAnimation pieces
  Ani/GameAnimation.json         GameAnimation (Ani_load, Ani_start), UnlockTip, UnlockLock
  Ani/zhujiemian.json/.atlas/.png  the animated hospital title scene
  Ani/logo.json/.atlas/.png      the hopping "Tavrin" logo
  Ani/bg_640x960.jpg             the loading screen's background
  Particles/Pravix_logo_star.*   the stars round the logo
  libao/ShapImage.png            the splash emblem
  UI/front_*.png                 the prompt cards
  UI/UI_Home.json, UI/UI_MessageBox.json, UI/exitmessage.json, UI/UI_LoadMessage.json
"""
import json
import os
import shutil

import front_anim
import front_art as A
import sheets

SHEET = 'Ani/game.plist'
DARK_TEXT = [74, 47, 39]
DIM = [40, 25, 20]
# Full-screen panels reach past the top of the tallest phones.
PANEL = [640, 1600]


def work_dir(resources):
    d = os.path.join(os.path.dirname(resources), 'build', 'assets-work', 'front')
    shutil.rmtree(d, ignore_errors=True)
    os.makedirs(d)
    return d


def centred(half_w, half_h):
    """View box and canvas of a picture drawn round its origin."""
    return (-half_w, -half_h, 2 * half_w, 2 * half_h), (2 * half_w, 2 * half_h)


# ---- what goes into which sheet -----------------------------------------------

def game_frames():
    """Frame name -> (svg body, view, canvas)."""
    frames = {}
    for name in A.BUTTONS:
        body, r = A.button(name)
        frames[name] = (body,) + centred(r + 14, r + 14)
    frames.update({
        'front_amb_body.png': (A.ambulance_body(),) + centred(132, 72),
        'front_amb_wheel.png': (A.wheel(),) + centred(30, 30),
        'front_siren_off.png': (A.siren('off'),) + centred(60, 60),
        'front_siren_red.png': (A.siren('red'),) + centred(60, 60),
        'front_siren_blue.png': (A.siren('blue'),) + centred(60, 60),
        'front_puff.png': (A.puff(),) + centred(36, 32),
        'front_speed.png': (A.speed_lines(),) + centred(72, 32),
        'front_car_shadow.png': (A.car_shadow(),) + centred(124, 16),
        'front_sparkle.png': (A.sparkle(),) + centred(32, 32),
        'front_sparkle_white.png': (A.sparkle(20, '#fffbe8'),) + centred(26, 26),
        'front_lock_body.png': (A.lock_body(),) + centred(48, 42),
        # the shackle's picture is centred on its middle, not on its foot
        'front_lock_shackle.png': (A.lock_shackle(), (-18, -65, 88, 92), (88, 92)),
    })
    return frames


def title_frames():
    f = {
        'sky.png': (A.sky_tile(16),) + centred(18, 18),   # a clear margin to trim to
        'scene.png': (A.title_scene(), (0, 0, A.W, A.H), (A.W, A.H)),
        'sun_rays.png': (A.sun_rays(),) + centred(80, 80),
        'sun.png': (A.sun_face(),) + centred(46, 46),
        'tree.png': (A.tree(),) + centred(80, 180),
        'glow.png': (A.sign_glow(),) + centred(100, 90),
        'light_on.png': (A.beacon_lit(),) + centred(60, 60),
        'heart.png': (A.small_heart(),) + centred(20, 20),
    }
    for i, (w, h) in enumerate(((150, 66), (124, 56), (104, 48))):
        f['cloud_%d.png' % (i + 1)] = (A.cloud(w, h),) + centred(w / 2 + 12, h / 2 + 16)
    return f


def logo_frames():
    f = {'heart.png': (A.cross_heart(0, 0, 20),) + centred(30, 30)}
    for key, w, h, strokes, colour in A.LETTERS:
        f['letter_%s.png' % key] = (A.letter(strokes, colour) + A.letter_shine(key),) + centred(w / 2 + 26, h / 2 + 16)
    return f


def make_frames(table, tmp):
    return [sheets.make_frame(name, body, view, canvas, tmp) for name, (body, view, canvas) in sorted(table.items())]


def write(path, text):
    with open(path, 'w') as f:
        f.write(text)


def skeleton(resources, tmp, name, table, skeleton_json):
    """A skeleton with its atlas page: Ani/<name>.json, .atlas, .png."""
    ani = os.path.join(resources, 'Ani')
    frames = make_frames(table, tmp)
    size = sheets.write_sheet(frames, os.path.join(ani, name + '.png'), os.path.join(tmp, name + '.plist'))
    write(os.path.join(ani, name + '.atlas'), front_anim.atlas(frames, name + '.png', size))
    write(os.path.join(ani, name + '.json'), skeleton_json)
    return size


# ---- layouts --------------------------------------------------------------------

def image(name, picture, pos, children=(), **more):
    w = {'type': 'ImageView', 'name': name, 'picture': picture, 'position': list(pos)}
    w.update(more)
    if children:
        w['children'] = list(children)
    return w


def button(name, frame, pos, **more):
    w = {'type': 'Button', 'name': name, 'frame': frame, 'position': list(pos), 'zoomOnPress': 0.08}
    w.update(more)
    return w


def text(name, words, pos, size, wrap=0):
    t = {'type': 'Text', 'name': name, 'text': words, 'position': list(pos), 'fontSize': size,
         'font': 'DejaVuSans-Bold', 'textColor': DARK_TEXT, 'align': 'center'}
    if wrap:
        t['wrapWidth'] = wrap
    return t


def dim_panel(name, children):
    """A see-through dark panel over the whole screen that keeps touches
    from the screen below."""
    return {'type': 'Layout', 'name': name, 'size': PANEL, 'backgroundColor': DIM, 'backgroundOpacity': 120,
            'touchEnabled': True, 'children': children}


def layout_file(root):
    return json.dumps({'version': 1, 'spriteSheets': [SHEET], 'root': root}, indent=1) + '\n'


MESSAGE_CARD = (520, 380)
EXIT_CARD = (480, 360)
LOAD_CARD = (520, 560)

HOME_BUTTONS = [
    ('Button_start', 'front_btn_start.png', (320, 230), {}),
    ('Button_share', 'front_btn_share.png', (66, 894), {}),
    ('Button_music_on', 'front_btn_music_on.png', (574, 894), {}),
    ('Button_music_off', 'front_btn_music_off.png', (574, 894), {'visible': False}),
    ('Button_forparents', 'front_btn_parents.png', (66, 66), {}),
    ('Button_rate', 'front_btn_rate.png', (574, 66), {}),
    ('Button_dev', 'front_btn_dev.png', (574, 170), {'visible': False}),
]


def home_layout():
    children = [button(name, frame, pos, **more) for name, frame, pos, more in HOME_BUTTONS]
    return {'type': 'Layout', 'name': 'Form_Home', 'size': [A.W, A.H], 'children': children}


def message_layout():
    w, h = MESSAGE_CARD
    card = image('Image_messagebg', 'UI/front_msg_card.png', (320, 480), [
        text('Label_text', '', (w / 2, 231), 34, 420),
        button('Button_yes', 'front_btn_yes.png', (150, 64)),
        button('Button_no', 'front_btn_no.png', (w - 150, 64)),
    ])
    return dim_panel('Form_MessageBox', [card])


def exit_layout():
    w, h = EXIT_CARD
    card = image('Img_Center', 'UI/front_exit_card.png', (320, 480), [
        text('Label_caption', 'Leave the game?', (w / 2, 180), 38),
        button('Button_yes', 'front_btn_yes.png', (140, 64)),
        button('Button_no', 'front_btn_no.png', (w - 140, 64)),
    ])
    return {'type': 'Layout', 'name': 'Form_Exit', 'size': PANEL, 'children': [dim_panel('Form_Game', [card])]}


def load_layout():
    w, h = LOAD_CARD
    card = image('Image_massage_box', 'UI/front_load_card.png', (320, 480), [
        button('Button_yes', 'front_btn_go.png', (w / 2, 72)),
    ])
    return dim_panel('Form_LoadMessage', [card])


LAYOUTS = {
    'UI_Home.json': home_layout,
    'UI_MessageBox.json': message_layout,
    'exitmessage.json': exit_layout,
    'UI_LoadMessage.json': load_layout,
}

CARDS = {
    'front_msg_card.png': (A.message_card, MESSAGE_CARD),
    'front_exit_card.png': (A.exit_card, EXIT_CARD),
    'front_load_card.png': (A.load_card, LOAD_CARD),
}


# ---- the step ---------------------------------------------------------------------

def build(resources, only=None):
    tmp = work_dir(resources)
    for sub in ('Ani', 'UI', 'Particles', 'libao'):
        os.makedirs(os.path.join(resources, sub), exist_ok=True)
    ani = os.path.join(resources, 'Ani')

    size = sheets.write_sheet(make_frames(game_frames(), tmp), os.path.join(ani, 'game.png'),
                              os.path.join(ani, 'game.plist'))
    write(os.path.join(ani, 'GameAnimation.json'), front_anim.armature_file('game.plist'))
    print('  front game sheet %dx%d' % size)
    print('  front zhujiemian %dx%d' % skeleton(resources, tmp, 'zhujiemian', title_frames(),
                                                front_anim.title_skeleton()))
    print('  front logo %dx%d' % skeleton(resources, tmp, 'logo', logo_frames(), front_anim.logo_skeleton()))

    particles = os.path.join(resources, 'Particles')
    sheets.write_picture(A.star_texture(), *centred(16, 16), os.path.join(particles, 'Pravix_logo_star.png'), tmp,
                         trim=False)
    write(os.path.join(particles, 'Pravix_logo_star.plist'), front_anim.star_plist())

    sheets.write_picture(A.logo_background(), (0, 0, A.W, A.H), (A.W, A.H), os.path.join(ani, 'bg_640x960.jpg'), tmp,
                         trim=False)
    sheets.write_picture(A.emblem(), (-260, -170, 520, 360), (520, 360),
                         os.path.join(resources, 'libao', 'ShapImage.png'), tmp)
    for name, (draw, (w, h)) in sorted(CARDS.items()):
        sheets.write_picture(draw(w, h), (0, 0, w, h), (w, h), os.path.join(resources, 'UI', name), tmp, trim=False)
    for name, make in sorted(LAYOUTS.items()):
        write(os.path.join(resources, 'UI', name), layout_file(make()))
    print('  front layouts %s' % ', '.join(sorted(LAYOUTS)))
