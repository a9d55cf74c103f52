/*
 * Adds the animated offset of the parent bone to a slot's own z order.
 */
#include "platform/bones/Slot.h"

#include "platform/bones/Bone.h"
#include "platform/display/DisplayObject.h"

namespace platform::bones {

Slot::Slot(std::string name, std::shared_ptr<display::DisplayObject> display)
    : ArmatureObject(std::move(name)), mDisplay(std::move(display)) {}

double Slot::currentZOrder() const {
    // A slot at z 1 under a bone with offset 2 gives 3; without a bone it gives 1.
    auto bone = parent();
    return mZ + (bone ? bone->mZOffset : 0);
}

}  // namespace platform::bones
