/*
 * Answers questions about the tree around a bone, telling slots from child bones by a dynamic
 * cast.
 */
#include "platform/bones/Bone.h"

#include "platform/bones/Slot.h"

namespace platform::bones {

Bone::Bone(std::string name) : ArmatureObject(std::move(name)) {}

std::vector<std::shared_ptr<Slot>> Bone::slots() const {
    std::vector<std::shared_ptr<Slot>> out;
    for (const auto& c : mChildren)
        if (auto s = std::dynamic_pointer_cast<Slot>(c)) out.push_back(std::move(s));
    return out;
}

std::shared_ptr<display::DisplayObject> Bone::display() const {
    for (const auto& c : mChildren)
        if (auto s = std::dynamic_pointer_cast<Slot>(c); s && s->display()) return s->display();
    return nullptr;
}

// Climbs from the object through its parents, so the cost follows its depth and not the size of
// this bone's subtree. Null gives false.
bool Bone::contains(const ArmatureObject* object) const {
    for (const ArmatureObject* o = object; o;) {
        if (o == this) return true;
        auto p = o->mParent.lock();
        o = p.get();
    }
    return false;
}

}  // namespace platform::bones
