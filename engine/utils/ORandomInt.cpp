#include "engine/utils/ORandomInt.h"

#include <cmath>

#include "platform/runtime/Services.h"

namespace engine::utils {

namespace {
// A real number wrapped to a signed 32-bit integer (truncated, modulo 2^32).
std::int32_t wrapToInt32(double value) {
    if (!std::isfinite(value)) return 0;
    double m = std::fmod(std::trunc(value), 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(m));
}
}  // namespace

ORandomInt::ORandomInt()
    : mState(wrapToInt32(platform::runtime::Services::current().frameClock->nowMs())) {}

std::int32_t ORandomInt::Rand() {
    // Formed as a real number: for large states the product loses its lowest bits.
    mState = wrapToInt32(static_cast<double>(mState) * 1103515245.0 + 12345.0);
    return (mState >> 16) & 32767;
}

}  // namespace engine::utils
