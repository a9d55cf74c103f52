/*
 * Wraps one armature built by a factory and forwards animation, slot and bone calls to it,
 * answering with neutral defaults when there is no armature. Armature events arrive in one
 * handler, which either plays a sound or dispatches a new OBonesEvent from the sprite. Stage
 * events and the enabled flag meet in updateJugglerMembership, which decides whether the main
 * juggler holds the object and so drives advanceTime. Armature listeners are attached after
 * construction and must be detached in dispose before the armature is released.
 */
#include "engine/display/OBones.h"

#include "engine/animation/Juggler.h"
#include "engine/display/DisplayHost.h"
#include "engine/display/OBonesEvent.h"
#include "engine/events/OEvent.h"
#include "engine/media/OSoundManager.h"
#include "platform/bones/Armature.h"
#include "platform/bones/ArmatureDisplay.h"
#include "platform/bones/BonesEvent.h"
#include "platform/bones/Factory.h"

namespace engine::display {

using engine::events::Listener;
using engine::events::OEvent;
using platform::bones::BonesEvent;

namespace {

// The runtime's types that are relayed, by what they carry.
const std::string* const kAnimationTypes[] = {&BonesEvent::COMPLETE,    &BonesEvent::FADE_IN,
                                              &BonesEvent::FADE_IN_COMPLETE, &BonesEvent::FADE_OUT,
                                              &BonesEvent::FADE_OUT_COMPLETE, &BonesEvent::LOOP_COMPLETE,
                                              &BonesEvent::START};
// Besides the animation state, these carry a bone and a frame label, which onArmatureEvent copies
// as well.
const std::string* const kFrameTypes[] = {&BonesEvent::ANIMATION_FRAME_EVENT, &BonesEvent::BONE_FRAME_EVENT};

// Compares string values, not the addresses held in the list, so a type string stored elsewhere
// still matches.
bool isOneOf(const std::string& type, const auto& list) {
    for (const std::string* t : list)
        if (*t == type) return true;
    return false;
}

}  // namespace

std::shared_ptr<OBones> OBones::create(std::shared_ptr<platform::bones::Factory> factory) {
    auto bones = std::make_shared<OBones>(Token{}, std::move(factory));
    // By now a shared_ptr owns the object, so weak_from_this works in whatever an armature event
    // sets off; inside the constructor it would still be empty.
    if (bones->mArmature) bones->listenArmature(true);
    return bones;
}

OBones::OBones(Token, std::shared_ptr<platform::bones::Factory> factory) : mFactory(std::move(factory)) {
    // Stays null without a factory or without an armature of that name. The object is then a plain
    // empty sprite, and the forwarding methods below do nothing.
    if (mFactory) mArmature = mFactory->buildArmature(ARMATURE_NAME);
    if (mArmature) {
        const auto& shown = mArmature->display();
        // At a scale of 2, an armature laid out 100 design units wide covers 200 device pixels.
        const double scale = DisplayHost::scale();
        shown->setScaleX(scale);
        shown->setScaleY(scale);
        addChild(shown);
    }
    addEventListener(OEvent::ADDED_TO_STAGE, Listener(this, &OBones::onAddedToStage));
    addEventListener(OEvent::REMOVED_FROM_STAGE, Listener(this, &OBones::onRemovedFromStage));
}

OBones::~OBones() = default;

// One routine serves both directions, so the set of types removed in dispose stays equal to the
// set added in create. The callers check mArmature first, as it is used here without a test.
void OBones::listenArmature(bool on) {
    const Listener relay(this, &OBones::onArmatureEvent);
    auto each = [&](const std::string& type) {
        if (on)
            mArmature->addEventListener(type, relay);
        else
            mArmature->removeEventListener(type, relay);
    };
    // A type added to the listening here also needs a branch in onArmatureEvent, which drops types
    // it does not know.
    for (const std::string* t : kAnimationTypes) each(*t);
    for (const std::string* t : kFrameTypes) each(*t);
    each(BonesEvent::Z_ORDER_UPDATED);
    each(BonesEvent::SOUND);
}

void OBones::onArmatureEvent(BonesEvent& event) {
    const std::string& type = event.type();
    // Sound events end here even with an empty id, so they are not relayed to the sprite's
    // listeners.
    if (type == BonesEvent::SOUND) {
        if (!event.soundId().empty()) media::OSoundManager::play(event.soundId());
        return;
    }
    // The type string passes through unchanged, so the OBonesEvent constants must equal the
    // runtime's strings for listeners to be reached. The event lives on the stack; a listener must
    // not keep its address.
    OBonesEvent relayed(type, false);
    if (isOneOf(type, kAnimationTypes)) {
        relayed.animationState = event.animationState();
    } else if (isOneOf(type, kFrameTypes)) {
        relayed.animationState = event.animationState();
        relayed.bone = event.bone();
        relayed.frameLabel = event.frameLabel();
    } else if (type != BonesEvent::Z_ORDER_UPDATED) {
        // Z_ORDER_UPDATED is the one type relayed with no fields filled in; an unknown type is
        // dropped.
        return;
    }
    dispatchEvent(relayed);
}

void OBones::onAddedToStage() {
    // Set before the update, which reads this flag to choose between adding and removing.
    mOnStage = true;
    updateJugglerMembership();
}

void OBones::onRemovedFromStage() {
    mOnStage = false;
    updateJugglerMembership();
}

void OBones::setEnabled(bool value) {
    if (value == mEnabled) return;
    mEnabled = value;
    updateJugglerMembership();
}

// Works out membership afresh from the three flags instead of remembering it, so it can be called
// after a change to one of them. On stage and enabled gives add; setEnabled(false) then gives
// remove, and leaving the stage gives remove once more, so the juggler is also asked to remove
// objects it no longer holds.
void OBones::updateJugglerMembership() {
    animation::Juggler* juggler = DisplayHost::mainJuggler();
    if (!juggler) return;
    // The lock gives null while the object is being constructed or destroyed, and then nothing is
    // done. The cast reaches the IAnimatable base while sharing the same ownership.
    auto self = std::dynamic_pointer_cast<animation::IAnimatable>(weak_from_this().lock());
    if (!self) return;
    if (!mDisposed && mOnStage && mEnabled)
        juggler->add(self);
    else
        juggler->remove(self);
}

void OBones::advanceTime(double time) {
    if (mArmature) mArmature->advanceTime(time);
}

// The animation controller.

bool OBones::tweenEnabled() const { return mArmature && mArmature->animation().tweenEnabled(); }

void OBones::setTweenEnabled(bool value) {
    if (mArmature) mArmature->animation().setTweenEnabled(value);
}

std::vector<std::string> OBones::movementList() const {
    return mArmature ? mArmature->animation().movementList() : std::vector<std::string>{};
}

std::string OBones::movementID() const { return mArmature ? mArmature->animation().movementID() : std::string(); }

std::shared_ptr<OBones::AnimationState> OBones::lastAnimationState() const {
    return mArmature ? mArmature->animation().lastAnimationState() : nullptr;
}

std::vector<std::string> OBones::animationList() const {
    return mArmature ? mArmature->animation().animationList() : std::vector<std::string>{};
}

bool OBones::isPlaying() const { return mArmature && mArmature->animation().isPlaying(); }

bool OBones::isComplete() const { return mArmature && mArmature->animation().isComplete(); }

std::vector<std::shared_ptr<const platform::bones::AnimationData>> OBones::animationDataList() const {
    if (!mArmature) return {};
    return mArmature->animation().animationDataList();
}

void OBones::setAnimationDataList(std::vector<std::shared_ptr<const platform::bones::AnimationData>> list) {
    if (mArmature) mArmature->animation().setAnimationDataList(std::move(list));
}

// Without an armature this reads as 1, normal speed.
double OBones::timeScale() const { return mArmature ? mArmature->animation().timeScale() : 1; }

void OBones::setTimeScale(double value) {
    // A value set while there is no armature is lost, not kept for later.
    if (mArmature) mArmature->animation().setTimeScale(value);
}

void OBones::play() {
    if (mArmature) mArmature->animation().play();
}

void OBones::stop() {
    if (mArmature) mArmature->animation().stop();
}

std::shared_ptr<OBones::AnimationState> OBones::getState(const std::string& name, int layer) const {
    return mArmature ? mArmature->animation().getState(name, layer) : nullptr;
}

bool OBones::hasAnimation(const std::string& animationName) const {
    return mArmature && mArmature->animation().hasAnimation(animationName);
}

std::shared_ptr<OBones::AnimationState> OBones::playFrom(const std::string& animationName, double fadeInTime,
                                                         double duration, double loop, int layer,
                                                         const std::string& group, const std::string& fadeOutMode,
                                                         bool displayControl, bool pauseFadeOut, bool pauseFadeIn) {
    if (!mArmature) return nullptr;
    // An unknown mode name does not fail: a misspelt "sameLayr", for example, plays as
    // SameLayerAndGroup.
    const auto mode =
        platform::bones::fadeOutModeFromName(fadeOutMode).value_or(platform::bones::FadeOutMode::SameLayerAndGroup);
    return mArmature->animation().gotoAndPlay(animationName, fadeInTime, duration, loop, layer, group, mode,
                                              displayControl, pauseFadeOut, pauseFadeIn);
}

// The armature.

std::vector<std::shared_ptr<OBones::Slot>> OBones::getSlots(bool) const {
    return mArmature ? mArmature->getSlots() : std::vector<std::shared_ptr<Slot>>{};
}

std::vector<std::shared_ptr<OBones::Bone>> OBones::getBones(bool) const {
    return mArmature ? mArmature->getBones() : std::vector<std::shared_ptr<Bone>>{};
}

std::shared_ptr<OBones::Slot> OBones::getSlot(const std::string& slotName) const {
    return mArmature ? mArmature->getSlot(slotName) : nullptr;
}

std::shared_ptr<OBones::Slot> OBones::getSlotByDisplay(const platform::display::DisplayObject* display) const {
    return mArmature ? mArmature->getSlotByDisplay(display) : nullptr;
}

void OBones::removeSlot(const std::shared_ptr<Slot>& slot) {
    if (mArmature) mArmature->removeSlot(slot);
}

void OBones::removeSlotByName(const std::string& slotName) {
    if (mArmature) mArmature->removeSlotByName(slotName);
}

std::shared_ptr<OBones::Bone> OBones::getBone(const std::string& boneName) const {
    return mArmature ? mArmature->getBone(boneName) : nullptr;
}

std::shared_ptr<OBones::Bone> OBones::getBoneByDisplay(const platform::display::DisplayObject* display) const {
    return mArmature ? mArmature->getBoneByDisplay(display) : nullptr;
}

void OBones::removeBone(const std::shared_ptr<Bone>& bone) {
    if (mArmature) mArmature->removeBone(bone);
}

void OBones::removeBoneByName(const std::string& boneName) {
    if (mArmature) mArmature->removeBoneByName(boneName);
}

void OBones::addObject(std::shared_ptr<platform::bones::ArmatureObject> object, const std::string& parentName) {
    if (mArmature) mArmature->addObject(std::move(object), parentName);
}

void OBones::addBone(std::shared_ptr<Bone> bone, const std::string& parentName) {
    if (mArmature) mArmature->addBone(std::move(bone), parentName);
}

void OBones::updateSlotsZOrder() {
    if (mArmature) mArmature->updateSlotsZOrder();
}

// Also null for an object that was created without a factory. Because no state is carried over,
// the copy of a disabled object starts enabled.
std::shared_ptr<OBones> OBones::clone() const {
    if (mDisposed || !mFactory) return nullptr;
    return create(mFactory);
}

void OBones::dispose() {
    // Holds the object until the method ends, since leaving the juggler or the display tree may
    // drop the last other reference.
    auto keep = weak_from_this().lock();
    // Must come before updateJugglerMembership, which then takes the remove branch even if the
    // object is still on stage and enabled.
    mDisposed = true;
    removeEventListener(OEvent::ADDED_TO_STAGE, Listener(this, &OBones::onAddedToStage));
    removeEventListener(OEvent::REMOVED_FROM_STAGE, Listener(this, &OBones::onRemovedFromStage));
    updateJugglerMembership();
    if (mArmature) {
        // Detached first, so that events raised while the armature is disposed are not relayed
        // from a half torn down sprite.
        listenArmature(false);
        mArmature->dispose();
    }
    // With both pointers null, the forwarding methods fall back to their defaults, and a repeated
    // dispose skips the armature block.
    mArmature.reset();
    mFactory.reset();
    OSprite::dispose();
}

}  // namespace engine::display
