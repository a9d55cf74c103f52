#include "game/field/rules/Durations.h"

#include <cmath>

#include "game/field/rules/Codes.h"

namespace game::field::rules {

int ticksFor(double seconds) {
    if (seconds <= 0) return 0;
    // The small margin keeps 0.1 x 60 at 6 rather than 7.
    return static_cast<int>(std::ceil(seconds * TICKS_PER_SECOND - 1e-9));
}

const Durations& Durations::standard() {
    static const Durations d;
    return d;
}

}  // namespace game::field::rules
