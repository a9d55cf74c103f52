#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/Sound.h"

namespace platform::audio {

// A sound decoded into the mixer's output format.
class SdlSound : public Sound {
public:
    // `frameBytes`: bytes of one sample frame (all channels); `frequency` in Hz.
    SdlSound(std::vector<std::uint8_t> pcm, int frameBytes, int frequency);

    double length() const override;

    const std::vector<std::uint8_t>& pcm() const { return mPcm; }
    // The byte offset of a position, whole frames, within the data.
    std::size_t offsetOf(double ms) const;

private:
    std::vector<std::uint8_t> mPcm;
    int mFrameBytes;
    int mFrequency;
};

}  // namespace platform::audio
