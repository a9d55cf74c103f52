#pragma once
#include <string>

#include "platform/bones/Transform.h"
#include "platform/bones/TweenEasing.h"

namespace platform::bones {

// A key frame of a bone's timeline or of an animation's own event line.
struct FrameData {
    // Start and length in frames of the animation's frame rate.
    double position = 0;
    double duration = 0;
    // Offset from the bone's rest transform (bone frames only).
    Transform transform;
    // Towards the next key frame.
    TweenEasing tween = TweenEasing::Linear;
    // Added to the z order of the bone's slots while this frame is current.
    double zOffset = 0;
    // The bone's slots are shown while this frame is current.
    bool visible = true;
    // Frame label and sound id; empty for none.
    std::string event;
    std::string sound;
};

}  // namespace platform::bones
