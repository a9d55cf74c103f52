#pragma once
#include <string>

#include "platform/bones/Transform.h"

namespace platform::bones {

// A slot shows one atlas region on a bone (or at the armature's top when the
// bone is empty). Its transform is in the bone's space; the pivot is the
// point of the region, in armature units, that sits at that transform.
struct SlotData {
    std::string name;
    std::string bone;
    std::string region;
    double z = 0;
    Transform origin;
    double pivotX = 0;
    double pivotY = 0;
};

}  // namespace platform::bones
