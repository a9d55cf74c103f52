#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bones/ArmatureData.h"

namespace platform::bones {

// A parsed skeleton file: its name, frame rate and armatures.
struct SkeletonData {
    std::string name;
    double frameRate = 24;
    std::vector<std::shared_ptr<const ArmatureData>> armatures;

    // The first armature of that name, or null.
    std::shared_ptr<const ArmatureData> armature(std::string_view name) const;
};

}  // namespace platform::bones
