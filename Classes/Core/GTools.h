#pragma once
// A grab bag of layout, time, random-choice and pop-up-ad pacing helpers.
// One instance, created on first use and never deleted.
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace eng {
class Image;
class Node;
}

class GTools {
public:
    static GTools* getInstance();

    // Local time as "hh/mm".
    std::string currentTime() const;
    // Seconds since the epoch.
    long currentMachineTime() const;
    // "m:ss" of the minutes (mod 60) and seconds.
    std::string intToTime(int seconds) const;

    eng::Vec2 toWorldPoint(eng::Node* node) const;

    void layoutScale(eng::Node* node) const;
    void layoutScaleX(eng::Node* node) const;
    void layoutScaleY(eng::Node* node) const;
    // Position and content size times (QIV_SCALE_X, QIV_SCALE_Y).
    void nodeReLayout(eng::Node* node) const;
    // Keep the node's distance to the top / right edge of the 640 x 960 reference.
    void layoutTop(eng::Node* node) const;
    void layoutRight(eng::Node* node) const;
    void layoutBottom(eng::Node* node) const;
    void layoutLeft(eng::Node* node) const;
    void layoutCenter(eng::Node* node) const;
    // Applies the layout codes in order until a code <= 0 (the list ends with 0):
    // 1 top, 2 bottom, 3 left, 4 right, 5 centre, 6 x centred, 7 y centred,
    // 8 x centred + top, 9 x centred + bottom, 10 y centred + left,
    // 11 y centred + right, 12-14 layoutScale/X/Y, 15 position scaled,
    // 16 content size scaled; other positive codes are skipped.
    void autoLayoutNode(eng::Node* node, int code, ...) const;
    void autoLayoutNode(eng::Node* node, const std::vector<int>& codes) const;

    // A white full-screen flash over the running scene.
    void screenSplash() const;
    void adjustLayoutPostion(eng::Node* node) const;
    void setWidgetZOrder(eng::Node* root, const std::string& name, int z) const;
    // RGBA of the pixel at column x - 1, row y - 1 (clamped at 0) in the
    // image's own row order; transparent black outside the image.
    eng::Color4B getSpriteColor4BByPixel(eng::Image* image, const eng::Vec2& point) const;

    template <class T>
    int findValueInList(const std::vector<T>& list, const T& value) const {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] == value) return int(i);
        }
        return -1;
    }

    // Pop-up-ad pacing: true when a minute has passed since the last ad or
    // on the third request since it.
    bool canShowRandomPopAd();
    void endRandomPopAd();

    // A frame animation from the sprite frames "<prefix>NN.png" (NN = 01 up to
    // count - 1, stopping at the first missing one), stored in the animation
    // cache under `name` at 0.1 s a frame; false when no frame was found.
    bool addAnimation(const std::string& prefix, const std::string& name, int count) const;
    void removeAnimation(const std::string& name) const;

    // Pieces as Utils::SplitStringToInt cuts them (no braces).
    std::vector<std::string> split(const std::string& text, const std::string& separator) const;
    std::string getStrInPatternString(const std::string& text, const std::string& separator, int index) const;

    // n distinct random indices into a list of `total`; empty unless n < total.
    std::vector<int> randomIndexFromList(int total, int n) const;
    template <class T>
    std::vector<int> randomIndexFromList(const std::vector<T>& list, int n) const {
        return randomIndexFromList(int(list.size()), n);
    }

    int getPopAdTimes() const { return m_popAdTimes; }
    long getPopAdStartTime() const { return m_popAdStartTime; }

private:
    GTools() = default;
    void applyLayoutCode(eng::Node* node, int code) const;

    int m_popAdStartTime = 0;
    int m_popAdTimes = 0;
};
