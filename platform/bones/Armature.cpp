/*
 * Keeps a tree of bones and slots, poses it and shows the result through the display. mTop and the
 * children lists hold the tree; mBones, mSlots and mBoneNames are flat views that rebuild derives
 * from it, so a change of the tree must be followed by rebuild. A step runs the animation,
 * multiplies matrices down the tree, sorts the slots and then sends the queued events. Bones and
 * slots carry a plain pointer back to their armature, cleared when they leave or when it ends.
 */
#include "platform/bones/Armature.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "platform/bones/ArmatureDisplay.h"
#include "platform/display/DisplayObject.h"

namespace platform::bones {

namespace {

// Sets the display's properties so that its matrix is `m`.
void applyMatrix(display::DisplayObject& d, const display::Matrix& m) {
    // The matrix already includes pivot and turn, so both are zeroed and the skews carry the
    // angles. A quarter turn, a=0, b=1, c=-1, d=0, gives scales of 1 and both skews pi/2.
    d.setPivotX(0);
    d.setPivotY(0);
    d.setRotation(0);
    d.setX(m.tx);
    d.setY(m.ty);
    d.setScaleX(std::hypot(m.a, m.b));
    d.setScaleY(std::hypot(m.c, m.d));
    d.setSkewX(std::atan2(-m.c, m.d));
    d.setSkewY(std::atan2(m.b, m.a));
}

}  // namespace

std::shared_ptr<Armature> Armature::create(std::shared_ptr<const ArmatureData> data) {
    auto armature = std::make_shared<Armature>(std::move(data));
    // The display's weak link needs a shared_ptr to the armature, which does not exist yet inside
    // the constructor.
    armature->mDisplay->setArmature(armature);
    return armature;
}

Armature::Armature(std::shared_ptr<const ArmatureData> data)
    : mData(std::move(data)),
      mDisplay(std::make_shared<ArmatureDisplay>()),
      mAnimation(std::make_unique<Animation>(this)) {
    if (mData) mAnimation->setAnimationDataList(mData->animations);
}

Armature::~Armature() {
    mAnimation->detach();
    // Others may still hold these objects, so their back pointers must not outlive the armature.
    for (const auto& b : mBones) b->mArmature = nullptr;
    for (const auto& s : mSlots) s->mArmature = nullptr;
}

const std::string& Armature::name() const {
    static const std::string none;
    return mData ? mData->name : none;
}

void Armature::advanceTime(double seconds) {
    if (mDisposed) return;
    // A listener may drop the last owner while events are sent; this keeps the armature alive
    // until the call ends.
    auto keep = weak_from_this().lock();
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    ++mAdvancing;
    mAnimation->advanceTime(seconds);
    updatePose();
    if (sortSlots()) queue(BonesEvent(BonesEvent::Z_ORDER_UPDATED));
    // Lowered before the events go out, so a listener that calls updateSlotsZOrder has its event
    // sent at once instead of queued for a later step.
    --mAdvancing;
    flushEvents();
}

std::shared_ptr<Slot> Armature::getSlot(std::string_view name) const {
    for (const auto& s : mSlots)
        if (s->name() == name) return s;
    return nullptr;
}

std::shared_ptr<Slot> Armature::getSlotByDisplay(const display::DisplayObject* display) const {
    // A slot without a display holds null, so a null argument would otherwise match it.
    if (!display) return nullptr;
    for (const auto& s : mSlots)
        if (s->display().get() == display) return s;
    return nullptr;
}

std::shared_ptr<Bone> Armature::getBone(std::string_view name) const {
    for (const auto& b : mBones)
        if (b->name() == name) return b;
    return nullptr;
}

std::shared_ptr<Bone> Armature::getBoneByDisplay(const display::DisplayObject* display) const {
    auto slot = getSlotByDisplay(display);
    return slot ? slot->parent() : nullptr;
}

void Armature::removeSlot(const std::shared_ptr<Slot>& slot) {
    if (!slot || slot->mArmature != this) return;
    detach(slot);
    rebuild();
}

void Armature::removeSlotByName(std::string_view name) { removeSlot(getSlot(name)); }

void Armature::removeBone(const std::shared_ptr<Bone>& bone) {
    if (!bone || bone->mArmature != this) return;
    detach(bone);
    rebuild();
}

void Armature::removeBoneByName(std::string_view name) { removeBone(getBone(name)); }

void Armature::addBone(std::shared_ptr<Bone> bone, const std::string& parentName) {
    addObject(std::move(bone), parentName);
}

void Armature::addObject(std::shared_ptr<ArmatureObject> object, const std::string& parentName) {
    if (mDisposed) return;
    if (!object) throw std::invalid_argument("Armature::addObject: no object");
    std::shared_ptr<Bone> parent;
    // The checks come before the first change, so a throw leaves the tree as it was.
    if (!parentName.empty()) {
        parent = getBone(parentName);
        if (!parent) throw std::invalid_argument("Armature::addObject: no bone named '" + parentName + "'");
        if (auto* bone = dynamic_cast<Bone*>(object.get()); bone && bone->contains(parent.get()))
            throw std::invalid_argument("Armature::addObject: '" + parentName + "' lies inside '" + object->name() +
                                        "'");
    }
    if (object->mArmature && object->mArmature != this) {
        Armature* other = object->mArmature;
        other->detach(object);
        // Clears the back pointers and takes the displays out of the other armature before this
        // one claims them.
        other->rebuild();
    }
    detach(object);
    attach(object, parent);
    rebuild();
    // Gives the new objects their place now instead of at the next step.
    updatePose();
}

void Armature::attach(const std::shared_ptr<ArmatureObject>& object, const std::shared_ptr<Bone>& parent) {
    object->mParent = parent;
    if (parent) parent->mChildren.push_back(object);
    else mTop.push_back(object);
}

void Armature::detach(const std::shared_ptr<ArmatureObject>& object) {
    auto drop = [&](std::vector<std::shared_ptr<ArmatureObject>>& list) {
        list.erase(std::remove(list.begin(), list.end(), object), list.end());
    };
    // The parent is tried first, since objects in a removed subtree still have parents but no
    // armature.
    if (auto parent = object->mParent.lock()) drop(parent->mChildren);
    else if (object->mArmature == this) drop(mTop);
    object->mParent.reset();
}

void Armature::rebuild() {
    std::unordered_set<const ArmatureObject*> kept;
    std::vector<std::shared_ptr<Bone>> bones;
    std::vector<std::shared_ptr<Slot>> slots;
    std::vector<std::shared_ptr<ArmatureObject>> pending(mTop.begin(), mTop.end());
    // Breadth first: parents come before their children.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        // Copied, because the insert below can move the vector's storage.
        auto o = pending[i];
        kept.insert(o.get());
        if (auto bone = std::dynamic_pointer_cast<Bone>(o)) {
            bones.push_back(bone);
            pending.insert(pending.end(), bone->mChildren.begin(), bone->mChildren.end());
        } else if (auto slot = std::dynamic_pointer_cast<Slot>(o)) {
            // Only slots new to this armature get a number, so one that is merely moved keeps its
            // rank among equal z orders. This must run before mArmature is set below.
            if (slot->mArmature != this) slot->mSequence = ++mSequence;
            slots.push_back(slot);
        }
        o->mArmature = this;
    }
    for (const auto& b : mBones)
        if (!kept.count(b.get())) b->mArmature = nullptr;
    for (const auto& s : mSlots) {
        if (kept.count(s.get())) continue;
        s->mArmature = nullptr;
        if (s->display() && s->display()->parent() == mDisplay.get()) mDisplay->removeChild(s->display().get());
    }
    mBones = std::move(bones);
    mSlots = std::move(slots);
    mBoneNames.clear();
    // Of two bones with the same name emplace keeps the first, the same one getBone finds.
    for (const auto& b : mBones) mBoneNames.emplace(b->name(), b.get());
    for (const auto& s : mSlots)
        if (s->display() && s->display()->parent() != mDisplay.get()) mDisplay->addChild(s->display());
    sortSlots();
    // sortSlots leaves the display alone when the slots are already in order, yet displays just
    // added may stand in the wrong place.
    mDisplay->sortBySlots(mSlots);
}

void Armature::updatePose() {
    // Parents come first in mBones, so the parent's matrix is already the new one when a child
    // reads it.
    for (const auto& bone : mBones) {
        display::Matrix local = bone->local().toMatrix();
        auto parent = bone->mParent.lock();
        bone->mGlobal = parent ? parent->mGlobal * local : local;
    }
    for (const auto& slot : mSlots) {
        auto bone = slot->mParent.lock();
        display::Matrix local = slot->mOrigin.toMatrix();
        slot->mGlobal = bone ? bone->mGlobal * local : local;
        const auto& d = slot->display();
        if (!d) continue;
        double s = slot->mDisplayScale;
        // The pivot is taken off after scaling, so it counts in scaled units: with s 0.5 and pivot
        // 10, image point 20 lands on the slot's origin.
        applyMatrix(*d, slot->mGlobal * display::Matrix{s, 0, 0, s, -slot->mPivotX, -slot->mPivotY});
        d->setVisible(slot->mVisible && (!bone || bone->mShown));
    }
}

bool Armature::sortSlots() {
    auto less = [](const std::shared_ptr<Slot>& a, const std::shared_ptr<Slot>& b) {
        double za = a->currentZOrder(), zb = b->currentZOrder();
        if (za != zb) return za < zb;
        // Sequence numbers differ between slots, so equal z orders keep a fixed order, that of
        // joining.
        return a->mSequence < b->mSequence;
    };
    if (std::is_sorted(mSlots.begin(), mSlots.end(), less)) return false;
    std::stable_sort(mSlots.begin(), mSlots.end(), less);
    mDisplay->sortBySlots(mSlots);
    return true;
}

void Armature::updateSlotsZOrder() {
    if (mDisposed) return;
    sortSlots();
    // Runs even when the slots were already in order, so displays rearranged elsewhere fall back
    // in line.
    mDisplay->sortBySlots(mSlots);
    BonesEvent event(BonesEvent::Z_ORDER_UPDATED);
    if (mAdvancing) queue(std::move(event));
    else {
        auto keep = weak_from_this().lock();
        dispatchEvent(event);
    }
}

void Armature::queue(BonesEvent event) { mQueue.push_back(std::move(event)); }

void Armature::flushEvents() {
    std::vector<BonesEvent> events;
    // Emptying mQueue first lets a listener run advanceTime again: its events form their own batch
    // and this loop stays undisturbed.
    events.swap(mQueue);
    for (auto& e : events) {
        // When a listener disposes the armature, the remaining events are dropped.
        if (mDisposed) return;
        dispatchEvent(e);
    }
}

Bone* Armature::findBone(const std::string& name) const {
    auto it = mBoneNames.find(name);
    return it == mBoneNames.end() ? nullptr : it->second;
}

void Armature::dispose() {
    if (mDisposed) return;
    // Set first, so a call back into here during the teardown returns at once.
    mDisposed = true;
    auto keep = weak_from_this().lock();
    removeEventListeners();
    mAnimation->clear();
    mAnimation->detach();
    mQueue.clear();
    for (const auto& b : mBones) b->mArmature = nullptr;
    for (const auto& s : mSlots) s->mArmature = nullptr;
    mTop.clear();
    mBones.clear();
    mSlots.clear();
    mBoneNames.clear();
    mDisplay->removeFromParent();
    mDisplay->dispose();
}

}  // namespace platform::bones
