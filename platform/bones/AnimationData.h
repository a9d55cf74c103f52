#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/bones/FrameData.h"
#include "platform/bones/TimelineData.h"

namespace platform::bones {

// One named animation of an armature.
struct AnimationData {
    std::string name;
    // Length of one play in frames, and the frames per second.
    double duration = 0;
    double frameRate = 24;
    // Plays before "complete"; 0 plays endlessly.
    int loop = 1;
    // Seconds of the cross-fade into this animation.
    double fadeInTime = 0;
    // Frames of the animation itself: labels and sounds not tied to a bone.
    std::vector<FrameData> frames;
    std::vector<TimelineData> timelines;

    // Length of one play in seconds.
    double seconds() const { return frameRate > 0 ? duration / frameRate : 0; }
    const TimelineData* timeline(std::string_view bone) const;
};

}  // namespace platform::bones
