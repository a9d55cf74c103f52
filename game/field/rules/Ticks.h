#pragma once
#include <cmath>

namespace game::field::rules {

// Both boards advance in whole ticks of 1/60 s.
inline constexpr int TICKS_PER_SECOND = 60;

// A duration of d seconds lasts ceil(d x 60) ticks; the small margin keeps
// products such as 0.1 x 60 at 6 rather than 7.
inline int ticksFor(double seconds) {
    if (seconds <= 0) return 0;
    return static_cast<int>(std::ceil(seconds * TICKS_PER_SECOND - 1e-9));
}

}  // namespace game::field::rules
