// Feeds arbitrary bytes to the skeleton data and atlas parsers and samples
// every timeline they accept.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    eng::AtlasData atlas;
    // The result is ignored on purpose: the same bytes go to both parsers, and text that is no
    // atlas may still be a skeleton.
    eng::parseAtlas(text, atlas, problems);
    eng::SkeletonData skeleton;
    if (!eng::parseSkeletonData(text, 0.5f, skeleton, problems)) return 0;
    for (const auto& slot : skeleton.slots) {
        // Unlike an optional link, a slot's bone must be a real index, so negative values trap as
        // well.
        if (slot.bone < 0 || slot.bone >= static_cast<int>(skeleton.bones.size())) __builtin_trap();
    }
    for (const auto& a : skeleton.animations) {
        // Start, middle, end and past the end: a duration of 2 gives 0, 1, 2 and 3, while a
        // duration of 0 gives 0 three times and then 1.
        for (float t : {0.f, a.duration / 2, a.duration, a.duration + 1}) {
            for (const auto& b : a.bones) {
                eng::sampleKeys(b.translate, t, eng::Vec2());
                eng::sampleKeys(b.rotate, t, 0.f);
            }
            for (const auto& s : a.slots) eng::sampleKeys(s.color, t, eng::Color4F());
        }
    }
    return 0;
}
