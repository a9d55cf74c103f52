#include "platform/audio/SdlMusic.h"

#include <SDL_mixer.h>

namespace platform::audio {

SdlMusic::SdlMusic(Mix_Music* music, std::shared_ptr<const std::vector<std::uint8_t>> bytes, double lengthMs)
    : mMusic(music), mBytes(std::move(bytes)), mLength(lengthMs > 0 ? lengthMs : 0) {}

SdlMusic::~SdlMusic() {
    // Halts it first when it is the music playing.
    if (mMusic) Mix_FreeMusic(mMusic);
}

}  // namespace platform::audio
