#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/amf/Value.h"

namespace engine::game {

// A number read from a save as a 32-bit integer: doubles truncated and
// clamped to the range, anything else (or not finite) the fallback.
inline std::int32_t boundedInt(const platform::amf::Value& v, std::int32_t fallback = 0) {
    if (v.isInt()) return v.asInt();
    if (!v.isDouble() || !std::isfinite(v.asDouble())) return fallback;
    return static_cast<std::int32_t>(std::clamp(std::trunc(v.asDouble()),
                                                double(std::numeric_limits<std::int32_t>::min()),
                                                double(std::numeric_limits<std::int32_t>::max())));
}

// A number read from a save clamped to [low, high]; not a number or not finite: the fallback.
inline double boundedNumber(const platform::amf::Value& v, double low, double high, double fallback) {
    if (!v.isNumber()) return fallback;
    const double d = v.asNumber();
    if (!std::isfinite(d)) return fallback;
    return std::clamp(d, low, high);
}

}  // namespace engine::game
