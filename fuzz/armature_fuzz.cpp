// Feeds arbitrary bytes to the armature file parser and samples every
// movement it accepts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/ArmatureData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    eng::ArmatureFileData file;
    std::vector<std::string> problems;
    if (!eng::parseArmatureFile(text, file, problems)) return 0;
    for (const auto& armature : file.armatures) {
        for (const auto& bone : armature->bones) {
            // Checks the upper bound only; a negative parent passes.
            if (bone.parent >= static_cast<int>(armature->bones.size())) __builtin_trap();
        }
        for (const auto& m : armature->movements) {
            // boneFrames runs parallel to bones, so each bone needs its own list, even if that
            // list is empty.
            if (m.boneFrames.size() != armature->bones.size()) __builtin_trap();
            for (const auto& frames : m.boneFrames) {
                // Samples before the start, at it, just after it, at the end and beyond: a
                // duration of 10 gives -1, 0, 0.5, 10 and 13.
                for (float f : {-1.f, 0.f, 0.5f, static_cast<float>(m.duration), m.duration + 3.f})
                    eng::sampleBoneFrames(frames, f);
            }
        }
    }
    return 0;
}
