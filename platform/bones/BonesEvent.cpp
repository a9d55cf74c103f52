/*
 * Fills in an armature event and derives the animation's name from the state it holds.
 */
#include "platform/bones/BonesEvent.h"

#include "platform/bones/AnimationState.h"

namespace platform::bones {

BonesEvent::BonesEvent(std::string type, std::shared_ptr<AnimationState> animationState, std::shared_ptr<Bone> bone,
                       std::string frameLabel, std::string soundId)
    : OEvent(std::move(type)),
      mAnimationState(std::move(animationState)),
      mBone(std::move(bone)),
      mFrameLabel(std::move(frameLabel)),
      mSoundId(std::move(soundId)) {}

// Asks the state at the time of the call; an event without a state gives an empty string.
std::string BonesEvent::movementID() const { return mAnimationState ? mAnimationState->name() : std::string(); }

}  // namespace platform::bones
