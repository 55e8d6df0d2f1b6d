/*
 * Fits nodes designed for the 640 x 960 reference to the real window, and adds small helpers for
 * time text, pixel reading, frame animations, string pieces, random picks and ad pacing. Both
 * autoLayoutNode overloads end in applyLayoutCode, which runs one step per code on the node. The
 * scaling steps read QIV_SCALE_X and QIV_SCALE_Y directly, and these are 0 until QivLayout has
 * computed them, so that must happen first. The state kept between calls is the ad counter and its
 * start time, which canShowRandomPopAd and endRandomPopAd share.
 */
#include "Core/GTools.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>

#include "Core/GameGlobals.h"
#include "Core/QivLayout.h"
#include "Core/Utils.h"
#include "engine/actions/Actions.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationCache.h"
#include "engine/anim/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLookup.h"

namespace {
eng::Size windowSize() { return eng::Director::getInstance()->getWinSize(); }
}  // namespace

GTools* GTools::getInstance() {
    // The static local is set up on the first call only. With nothrow, a failed allocation gives a
    // null pointer here instead of an exception.
    static GTools* instance = new (std::nothrow) GTools();
    return instance;
}

std::string GTools::currentTime() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    // Both fields are padded to two digits, so five past two in the afternoon reads "14/05".
    std::snprintf(text, sizeof text, "%02d/%02d", local.tm_hour, local.tm_min);
    return text;
}

long GTools::currentMachineTime() const { return long(std::time(nullptr)); }

std::string GTools::intToTime(int seconds) const {
    // Whole hours are dropped: 3725 seconds are 62 minutes, shown as 2, with 5 seconds left, which
    // gives "2:05".
    const int minutes = (seconds / 60) % 60;
    const int rest = seconds % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%s%d", minutes, rest < 10 ? "0" : "", rest);
    return text;
}

eng::Vec2 GTools::toWorldPoint(eng::Node* node) const {
    if (!node) return eng::Vec2();
    eng::Node* parent = node->getParent();
    // A node's position is in its parent's space, so the parent does the conversion. A node
    // without a parent has its position returned as it is.
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

void GTools::layoutScale(eng::Node* node) const {
    layoutScaleX(node);
    layoutScaleY(node);
}
void GTools::layoutScaleX(eng::Node* node) const {
    // The factor multiplies the scale the node already has, so a second call scales it again. Call
    // it once per node.
    if (node) node->setScaleX(node->getScaleX() * QIV_SCALE_X);
}
void GTools::layoutScaleY(eng::Node* node) const {
    if (node) node->setScaleY(node->getScaleY() * QIV_SCALE_Y);
}

// Changes position and content size but not the node's scale. Like layoutScale it multiplies, so
// repeating it on the same node adds up.
void GTools::nodeReLayout(eng::Node* node) const {
    if (!node) return;
    const eng::Vec2 p = node->getPosition();
    node->setPosition(p.x * QIV_SCALE_X, p.y * QIV_SCALE_Y);
    const eng::Size s = node->getContentSize();
    node->setContentSize(eng::Size(s.width * QIV_SCALE_X, s.height * QIV_SCALE_Y));
}

void GTools::layoutTop(eng::Node* node) const {
    // The bracket is the gap to the top edge in the reference. A node at y 900 has a gap of 60, so
    // in a window 1136 high it moves to 1076. A second call would measure the gap from the moved
    // position.
    if (node) node->setPositionY(windowSize().height - (QIV_DEFAULT_H - node->getPositionY()));
}
void GTools::layoutRight(eng::Node* node) const {
    if (node) node->setPositionX(windowSize().width - (QIV_DEFAULT_W - node->getPositionX()));
}
// The distance to the bottom and left edges does not change with the screen.
void GTools::layoutBottom(eng::Node*) const {}
void GTools::layoutLeft(eng::Node*) const {}

void GTools::layoutCenter(eng::Node* node) const {
    if (!node) return;
    const eng::Size win = windowSize();
    node->setPosition(win.width / 2, win.height / 2);
}

// Uses the node without a null test; autoLayoutNode makes that test before calling. The combined
// codes 8 to 11 set one axis to the centre and let the edge helper handle the other, so the two
// steps do not disturb each other.
void GTools::applyLayoutCode(eng::Node* node, int code) const {
    const eng::Size win = windowSize();
    switch (code) {
        case 1: layoutTop(node); break;
        case 2: layoutBottom(node); break;
        case 3: layoutLeft(node); break;
        case 4: layoutRight(node); break;
        case 5: layoutCenter(node); break;
        case 6: node->setPositionX(win.width / 2); break;
        case 7: node->setPositionY(win.height / 2); break;
        case 8: node->setPositionX(win.width / 2); layoutTop(node); break;
        case 9: node->setPositionX(win.width / 2); layoutBottom(node); break;
        case 10: node->setPositionY(win.height / 2); layoutLeft(node); break;
        case 11: node->setPositionY(win.height / 2); layoutRight(node); break;
        case 12: layoutScale(node); break;
        case 13: layoutScaleX(node); break;
        case 14: layoutScaleY(node); break;
        // Codes 15 and 16 together do what nodeReLayout does in one call.
        case 15: node->setPosition(node->getPositionX() * QIV_SCALE_X, node->getPositionY() * QIV_SCALE_Y); break;
        case 16: {
            const eng::Size s = node->getContentSize();
            node->setContentSize(eng::Size(s.width * QIV_SCALE_X, s.height * QIV_SCALE_Y));
            break;
        }
        default: break;
    }
}

void GTools::autoLayoutNode(eng::Node* node, int code, ...) const {
    std::vector<int> codes;
    va_list args;
    va_start(args, code);
    // The arguments must be ints and the list must end with 0 or a negative number, since nothing
    // else stops the reading. The call (node, 12, 8, 0) collects 12 and 8.
    for (int c = code; c > 0; c = va_arg(args, int)) codes.push_back(c);
    va_end(args);
    autoLayoutNode(node, codes);
}

void GTools::autoLayoutNode(eng::Node* node, const std::vector<int>& codes) const {
    if (!node) return;
    for (int code : codes) {
        // A vector may also carry the closing 0; entries behind it are ignored.
        if (code <= 0) break;
        applyLayoutCode(node, code);
    }
}

void GTools::screenSplash() const {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    const eng::Size win = windowSize();
    eng::LayerColor* flash = eng::LayerColor::create(eng::Color4B(255, 255, 255, 255), win.width, win.height);
    if (!flash) return;
    scene->addChild(flash, 100);
    // The sequence fades the layer for half a second and then takes it out of the scene, so the
    // caller has nothing to clean up.
    flash->runAction(eng::Sequence::create(eng::FadeOut::create(0.5f), eng::RemoveSelf::create()));
}

void GTools::adjustLayoutPostion(eng::Node*) const {}

void GTools::setWidgetZOrder(eng::Node* root, const std::string& name, int z) const {
    if (eng::ui::Widget* widget = eng::ui::seekWidgetByName(root, name)) widget->setLocalZOrder(z);
}

eng::Color4B GTools::getSpriteColor4BByPixel(eng::Image* image, const eng::Vec2& point) const {
    if (!image) return eng::Color4B(0, 0, 0, 0);
    // Positions count from 1, and 0 is clamped to the first pixel as well. The point (3, 2) in an
    // image 100 wide becomes column 2, row 1, and its bytes start at (100 + 2) * 4 = 408.
    int x = int(point.x) - 1, y = int(point.y) - 1;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    if (x >= image->getWidth() || y >= image->getHeight()) return eng::Color4B(0, 0, 0, 0);
    const std::vector<uint8_t>& data = image->getData();
    const size_t at = (size_t(y) * size_t(image->getWidth()) + size_t(x)) * 4;
    // The offset assumes four bytes a pixel. Data too short for that gives transparent black
    // instead of a read past the end.
    if (at + 3 >= data.size()) return eng::Color4B(0, 0, 0, 0);
    return eng::Color4B(data[at], data[at + 1], data[at + 2], data[at + 3]);
}

// Asking counts as a request, so call it once per chance to show an ad. Until endRandomPopAd has
// run, the start time is 0 and the first request already passes. After the third request the
// answer stays true until endRandomPopAd resets the count.
bool GTools::canShowRandomPopAd() {
    const long now = currentMachineTime();
    eng::log("time=%ld , _popAdTimes=%d", now - m_popAdStartTime, m_popAdTimes);
    ++m_popAdTimes;
    return now - m_popAdStartTime > 60 || m_popAdTimes > 2;
}

void GTools::endRandomPopAd() {
    m_popAdTimes = 0;
    m_popAdStartTime = int(currentMachineTime());
}

bool GTools::addAnimation(const std::string& prefix, const std::string& name, int count) const {
    std::vector<eng::SpriteFrame*> frames;
    // The bound is exclusive: a count of 5 looks for frames 01 to 04, and a count of 1 finds none
    // and returns false.
    for (int i = 1; i < count; ++i) {
        char frameName[256];
        std::snprintf(frameName, sizeof frameName, "%s%02d.png", prefix.c_str(), i);
        eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
        if (!frame) break;
        frames.push_back(frame);
    }
    if (frames.empty()) return false;
    eng::Animation* animation = eng::Animation::createWithSpriteFrames(frames, 0.1f, 1);
    if (!animation) return false;
    eng::AnimationCache::getInstance()->addAnimation(animation, name);
    return true;
}

void GTools::removeAnimation(const std::string& name) const {
    eng::AnimationCache* cache = eng::AnimationCache::getInstance();
    if (cache->getAnimation(name)) cache->removeAnimation(name);
}

std::vector<std::string> GTools::split(const std::string& text, const std::string& separator) const {
    return Utils::splitPieces(text, separator);
}

// The index starts at 0. An index out of range gives "", which a caller cannot tell from an empty
// piece. The text is split anew on each call.
std::string GTools::getStrInPatternString(const std::string& text, const std::string& separator, int index) const {
    const std::vector<std::string> pieces = split(text, separator);
    if (index < 0 || size_t(index) >= pieces.size()) return "";
    return pieces[size_t(index)];
}

std::vector<int> GTools::randomIndexFromList(int total, int n) const {
    std::vector<int> picked;
    // This test also keeps a total of 0 away from the modulo below, and n below total ensures that
    // the loop can always find an unused index.
    if (n < 0 || n >= total) return picked;
    while (int(picked.size()) < n) {
        const int candidate = std::rand() % total;
        // A repeated draw is thrown away and drawn again, so the number of draws varies and grows
        // as n comes close to total.
        if (findValueInList(picked, candidate) < 0) picked.push_back(candidate);
    }
    return picked;
}
