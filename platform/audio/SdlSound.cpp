/*
 * Holds decoded samples and converts between milliseconds and bytes, counting whole frames only.
 */
#include "platform/audio/SdlSound.h"

#include <cmath>

namespace platform::audio {

SdlSound::SdlSound(std::vector<std::uint8_t> pcm, int frameBytes, int frequency)
    : mPcm(std::move(pcm)), mFrameBytes(frameBytes > 0 ? frameBytes : 1), mFrequency(frequency > 0 ? frequency : 1) {}

double SdlSound::length() const {
    return static_cast<double>(mPcm.size() / static_cast<std::size_t>(mFrameBytes)) * 1000.0 / mFrequency;
}

std::size_t SdlSound::offsetOf(double ms) const {
    // Written as a negation so that NaN also yields 0.
    if (!(ms > 0)) return 0;
    double frames = std::floor(ms * mFrequency / 1000.0);
    std::size_t total = mPcm.size() / static_cast<std::size_t>(mFrameBytes);
    if (frames >= static_cast<double>(total)) return total * static_cast<std::size_t>(mFrameBytes);
    // With 4-byte frames at 44100 Hz, 10 ms is 441 frames, so the offset is 1764.
    return static_cast<std::size_t>(frames) * static_cast<std::size_t>(mFrameBytes);
}

}  // namespace platform::audio
