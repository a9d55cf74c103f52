#pragma once
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace platform::audio {

// The installed audio back end. All static.
class Audio {
public:
    Audio() = delete;

    // The installed back end; an SdlAudio is made on first use when none is.
    static std::shared_ptr<AudioBackend> backend();
    // Replaces the back end (tests install fakes); null drops it.
    static void setBackend(std::shared_ptr<AudioBackend> backend);
    // For the loop: hands an SDL event to the installed back end; true when consumed.
    static bool handleEvent(const SDL_Event& event);
};

}  // namespace platform::audio
