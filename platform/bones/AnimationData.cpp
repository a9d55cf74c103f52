/*
 * Finds a bone's timeline by linear scan; the pointer borrows from timelines, null without one.
 */
#include "platform/bones/AnimationData.h"

namespace platform::bones {

const TimelineData* AnimationData::timeline(std::string_view bone) const {
    for (const auto& t : timelines)
        if (t.bone == bone) return &t;
    return nullptr;
}

}  // namespace platform::bones
