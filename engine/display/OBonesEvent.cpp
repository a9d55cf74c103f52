/*
 * Builds the relayed event; the animation's name is read from the carried state on demand, not
 * stored.
 */
#include "engine/display/OBonesEvent.h"

#include "platform/bones/AnimationState.h"

namespace engine::display {

OBonesEvent::OBonesEvent(std::string type, bool bubbles) : OEvent(std::move(type), bubbles) {}

std::string OBonesEvent::movementID() const { return animationState ? animationState->name() : std::string(); }

}  // namespace engine::display
