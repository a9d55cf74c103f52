#include "game/field/rules/match3/Durations.h"

#include <cmath>

namespace game::field::rules::match3 {

int ticksFor(double seconds) {
    if (seconds <= 0) return 0;
    // The small margin keeps 0.3 x 60 at 18 despite rounding in the product.
    return static_cast<int>(std::ceil(seconds * TICKS_PER_SECOND - 1e-9));
}

const Durations& Durations::standard() {
    static const Durations d;
    return d;
}

}  // namespace game::field::rules::match3
