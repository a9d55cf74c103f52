/*
 * Keeps one shared back end for the process, created when first asked for and replaceable at run
 * time.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/SdlAudio.h"

namespace platform::audio {

namespace {
std::shared_ptr<AudioBackend>& installed() {
    static std::shared_ptr<AudioBackend> backend;
    return backend;
}
}  // namespace

std::shared_ptr<AudioBackend> Audio::backend() {
    auto& b = installed();
    if (!b) b = SdlAudio::create();
    return b;
}

void Audio::setBackend(std::shared_ptr<AudioBackend> backend) { installed() = std::move(backend); }

// Reads installed() directly, so an event does not open the audio; the local copy keeps the back
// end alive during the call.
bool Audio::handleEvent(const SDL_Event& event) {
    auto b = installed();
    return b && b->handleEvent(event);
}

}  // namespace platform::audio
