#pragma once
// The callbacks through which an armature reports its movements.
#include <functional>
#include <string>

namespace eng {

class Armature;
class Bone;

enum MovementEventType {
    START = 0,
    COMPLETE = 1,
    LOOP_COMPLETE = 2,
};

// (armature, event type, movement name)
using MovementEventCallback = std::function<void(Armature*, MovementEventType, const std::string&)>;
// (bone, event name, the key frame's index, the frame playback had reached)
using FrameEventCallback = std::function<void(Bone*, const std::string&, int, int)>;

}  // namespace eng
