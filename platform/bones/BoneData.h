#pragma once
#include <string>

#include "platform/bones/Transform.h"

namespace platform::bones {

// A bone of an armature: its parent (empty at the top) and rest transform in
// the parent's space.
struct BoneData {
    std::string name;
    std::string parent;
    Transform origin;
};

}  // namespace platform::bones
