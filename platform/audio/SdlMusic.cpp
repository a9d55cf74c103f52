#include "platform/audio/SdlMusic.h"

#include "platform/audio/Mixer.h"

namespace platform::audio {

SdlMusic::SdlMusic(Mix_Music* music, std::shared_ptr<const std::vector<std::uint8_t>> bytes, double lengthMs)
    : mMusic(music), mBytes(std::move(bytes)), mLength(lengthMs > 0 ? lengthMs : 0) {}

SdlMusic::~SdlMusic() {
    // Halts it first when it is the music playing.
    if (mMusic) mix().FreeMusic(mMusic);
}

}  // namespace platform::audio
