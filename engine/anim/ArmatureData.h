#pragma once
// The contents of an armature data file (docs/formats/armature.md) as plain
// values, and the sampling of a bone's key frames at a point in time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/base/Math.h"

namespace eng {

struct ArmatureDisplayData {
    std::string frameName;
    Vec2 offset;
    Vec2 anchor{0.5f, 0.5f};
};

struct ArmatureBoneData {
    std::string name;
    int parent = -1;  // index into the armature's bones, -1 = the armature's origin
    int z = 0;
    Vec2 position;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    float opacity = 255;
    std::vector<ArmatureDisplayData> displays;
    int display = 0;
};

struct ArmatureKeyFrame {
    int frame = 0;
    Vec2 offset;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    float opacity = 255;
    bool setsDisplay = false;
    int display = 0;
    bool tween = true;
    Easing easing = Easing::Linear;
    std::string event;
};

struct ArmatureMovementData {
    std::string name;
    int duration = 0;     // frames
    bool loop = false;
    int durationTo = 0;   // frames of blending in
    float frameRate = 24;
    // Key frames per bone, indexed like the armature's bones (empty = at rest).
    std::vector<std::vector<ArmatureKeyFrame>> boneFrames;
};

struct ArmatureData {
    std::string name;
    std::vector<ArmatureBoneData> bones;
    std::vector<ArmatureMovementData> movements;

    int findBone(const std::string& boneName) const;
    int findMovement(const std::string& movementName) const;
};

struct ArmatureFileData {
    float frameRate = 24;
    std::vector<std::string> sheets;  // relative to the file's folder
    std::vector<std::shared_ptr<const ArmatureData>> armatures;
};

// Parses an armature file. Returns false when the text is unusable as a
// whole (not JSON, no "armatures" list); broken bones, movements and key
// frames are left out with a line each in `problems`.
bool parseArmatureFile(const std::string& json, ArmatureFileData& out, std::vector<std::string>& problems);

// A bone's key-frame values at a (fractional) frame.
struct ArmatureBoneSample {
    Vec2 offset;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    float opacity = 255;
    bool setsDisplay = false;
    int display = 0;
    int displayKey = -1;  // index of the key frame that set the display
};
ArmatureBoneSample sampleBoneFrames(const std::vector<ArmatureKeyFrame>& frames, float frame);

}  // namespace eng
