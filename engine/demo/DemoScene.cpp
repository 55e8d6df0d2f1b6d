// The engine showcase: a sky, a road with a little ambulance drawn from
// vector shapes, picture sprites (tinted, faded, mirrored, one spinning and
// one bobbing), a render texture painted once at start, then the UI and
// animation parts that other modules add.
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/demo/Demo.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace eng {
namespace {

const Color4F kWhite(1, 1, 1, 1);
const Color4F kRed(0.86f, 0.12f, 0.16f, 1);
const Color4F kDark(0.15f, 0.17f, 0.2f, 1);
const Color4F kGlass(0.55f, 0.8f, 0.95f, 1);

// The road starts at 0.18 of the window height and is 90 units high. In a window 600 high it spans
// 108 to 198 and so covers the grass's upper edge at 168.
void addBackground(Node* scene, const Size& win) {
    scene->addChild(LayerColor::create(Color4B(120, 196, 235, 255), win.width, win.height), -10);
    LayerColor* grass = LayerColor::create(Color4B(96, 176, 88, 255), win.width, win.height * 0.28f);
    scene->addChild(grass, -9);
    LayerColor* road = LayerColor::create(Color4B(70, 72, 80, 255), win.width, 90);
    road->setPosition(0, win.height * 0.18f);
    scene->addChild(road, -8);
    // A translucent cloud band shows blending over the sky.
    LayerColor* haze = LayerColor::create(Color4B(255, 255, 255, 70), win.width, 60);
    haze->setPosition(0, win.height * 0.82f);
    scene->addChild(haze, -7);
}

// Builds the car in its own coordinates, with the body's left edge at x 0, so that addRoad can
// move it as one node. Later shapes go over earlier ones: the glass, stripe and cross over the
// white body, each hub over its dark tyre. The wheels, with radius 22 around y 20, reach down to y
// -2.
DrawNode* makeAmbulance() {
    DrawNode* car = DrawNode::create();
    const Vec2 body[] = {{0, 20}, {220, 20}, {220, 110}, {170, 110}, {140, 150}, {0, 150}};
    car->drawPolygon(body, 6, kWhite, 2, kDark);
    const Vec2 cab[] = {{175, 105}, {210, 105}, {210, 78}, {175, 78}};
    car->drawSolidPoly(cab, 4, kGlass);
    car->drawSegment(Vec2(8, 60), Vec2(132, 60), 6, kRed);
    // The cross on the side.
    car->drawSegment(Vec2(70, 88), Vec2(70, 132), 7, kRed);
    car->drawSegment(Vec2(48, 110), Vec2(92, 110), 7, kRed);
    for (float x : {45.0f, 180.0f}) {
        car->drawDot(Vec2(x, 20), 22, kDark);
        car->drawDot(Vec2(x, 20), 9, Color4F(0.8f, 0.8f, 0.8f, 1));
    }
    car->drawDot(Vec2(40, 158), 9, Color4F(0.2f, 0.5f, 1, 1));  // the light
    car->setContentSize(Size(220, 160));
    return car;
}

void addRoad(Node* scene, const Size& win) {
    DrawNode* lines = DrawNode::create();
    // Half of the road's 90 units above its lower edge, which puts the dashes on its middle.
    // Change it together with the road in addBackground.
    const float y = win.height * 0.18f + 45;
    // Dashes of 45 with gaps of 45. In a window 200 wide they start at 20 and 110; the next start,
    // 200, fails the test.
    for (float x = 20; x < win.width; x += 90) lines->drawSegment(Vec2(x, y), Vec2(x + 45, y), 4, kWhite);
    scene->addChild(lines, -6);

    DrawNode* car = makeAmbulance();
    // Taking off half the 220-unit body centres the car before it starts to move.
    car->setPosition(win.width * 0.5f - 110, win.height * 0.18f + 40);
    scene->addChild(car, 1);
    // The two moves cancel out, so the car is back at its start after 3 seconds and does not drift
    // as the loop repeats. The nullptr ends the argument list.
    car->runAction(RepeatForever::create(Sequence::create(MoveBy::create(1.5f, Vec2(40, 0)),
                                                          MoveBy::create(1.5f, Vec2(-40, 0)), nullptr)));
}

void addSprites(Node* scene, const Size& win) {
    // A picture that yields no sprite is left out, and the rest of the scene goes on without it.
    if (Sprite* star = Sprite::create("demo/star.png")) {
        star->setPosition(win.width * 0.2f, win.height * 0.72f);
        star->setScale(1.5f);
        star->runAction(RepeatForever::create(RotateBy::create(2, 360)));
        scene->addChild(star, 2);
    }
    if (Sprite* ball = Sprite::create("demo/ball.png")) {
        ball->setPosition(win.width * 0.5f, win.height * 0.6f);
        ball->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.6f, Vec2(0, 60)),
                                                               MoveBy::create(0.6f, Vec2(0, -60)), nullptr)));
        scene->addChild(ball, 2);
    }
    // The same picture tinted, half faded and mirrored.
    if (Sprite* tinted = Sprite::create("demo/ball.png")) {
        tinted->setColor(Color3B(255, 140, 60));
        tinted->setPosition(win.width * 0.8f, win.height * 0.72f);
        scene->addChild(tinted, 2);
    }
    if (Sprite* faded = Sprite::create("demo/star.png")) {
        faded->setOpacity(110);
        faded->setFlippedY(true);
        faded->setPosition(win.width * 0.8f, win.height * 0.56f);
        scene->addChild(faded, 2);
    }
    if (Sprite* badge = Sprite::create("demo/badge.png")) {
        badge->setPosition(win.width * 0.2f, win.height * 0.5f);
        badge->setRotation(-12);
        scene->addChild(badge, 2);
    }
}

// Paints dots into a render texture once and shows it like a picture.
void addPainting(Node* scene, const Size& win) {
    RenderTexture* canvas = RenderTexture::create(200, 120);
    if (!canvas) return;
    DrawNode* paint = DrawNode::create();
    for (int i = 0; i < 12; ++i) {
        // Dividing by 11 takes t from 0 to 1 over the twelve dots. Their centres run from x 15 to
        // 185 and stay within y 20 to 100, so with radius 12 they fit the 200 by 120 canvas.
        const float t = static_cast<float>(i) / 11;
        paint->drawDot(Vec2(15 + 170 * t, 60 + 40 * std::sin(t * 6.28f)), 12,
                       Color4F(1 - t, 0.4f + 0.5f * t, 0.3f + 0.7f * t, 1));
    }
    paint->drawSegment(Vec2(10, 10), Vec2(190, 10), 5, kWhite);
    // Render textures hold premultiplied colour: a 35% white is (0.35, 0.35, 0.35, 0.35).
    canvas->beginWithClear(0.35f, 0.35f, 0.35f, 0.35f);
    // The paint node never joins the scene; it is drawn here, between begin and end, and the
    // canvas keeps the result.
    canvas->renderNode(paint);
    canvas->end();
    canvas->setPosition(win.width * 0.5f, win.height * 0.88f);
    scene->addChild(canvas, 3);
}

}  // namespace

// The z-order of each part decides what covers what; the order of these calls matters only between
// equal values. The canvas and the sparkles both use 3, so the sparkles, added later, come in
// front.
Scene* createDemoScene() {
    Scene* scene = Scene::create();
    if (!scene) return nullptr;
    const Size win = Director::getInstance()->getWinSize();
    addBackground(scene, win);
    addRoad(scene, win);
    addSprites(scene, win);
    addPainting(scene, win);
    addUiDemo(scene);
    addAnimDemo(scene);
    return scene;
}

}  // namespace eng
