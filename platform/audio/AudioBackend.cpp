/*
 * Consumes no event unless a back end overrides this.
 */
#include "platform/audio/AudioBackend.h"

namespace platform::audio {

bool AudioBackend::handleEvent(const SDL_Event&) { return false; }

}  // namespace platform::audio
