#pragma once
#include <string>
#include <vector>

#include "platform/bones/FrameData.h"

namespace platform::bones {

// The key frames of one bone within an animation, in time order.
struct TimelineData {
    std::string bone;
    std::vector<FrameData> frames;
};

}  // namespace platform::bones
