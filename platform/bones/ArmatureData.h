#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bones/AnimationData.h"
#include "platform/bones/BoneData.h"
#include "platform/bones/SlotData.h"

namespace platform::bones {

// The bones (parents before children), slots and animations of one armature.
struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::shared_ptr<const AnimationData>> animations;

    const BoneData* bone(std::string_view name) const;
    std::shared_ptr<const AnimationData> animation(std::string_view name) const;
};

}  // namespace platform::bones
