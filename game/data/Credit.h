#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace game::data {

// A balance after adding `amount`, held at the 32-bit limits instead of wrapping.
inline std::int32_t credited(std::int32_t balance, std::int64_t amount) {
    const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace game::data
