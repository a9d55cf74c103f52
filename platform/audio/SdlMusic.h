#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/Sound.h"

typedef struct _Mix_Music Mix_Music;

namespace platform::audio {

// A sound played as SDL_mixer's one music stream: read from its file, or from
// its bytes kept undecoded, while it plays.
class SdlMusic : public Sound {
public:
    // Takes `music`; `bytes` are what it reads from, when it reads from memory.
    SdlMusic(Mix_Music* music, std::shared_ptr<const std::vector<std::uint8_t>> bytes, double lengthMs);
    ~SdlMusic() override;

    double length() const override { return mLength; }
    Mix_Music* music() const { return mMusic; }

private:
    Mix_Music* mMusic;
    std::shared_ptr<const std::vector<std::uint8_t>> mBytes;
    double mLength;
};

}  // namespace platform::audio
