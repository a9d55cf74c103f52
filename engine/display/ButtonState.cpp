/*
 * Throws from the constructor, so no ButtonState object can be completed.
 */
#include "engine/display/ButtonState.h"

#include "engine/errors/AbstractClassError.h"

namespace engine::display {

ButtonState::ButtonState() { throw errors::AbstractClassError(); }

}  // namespace engine::display
