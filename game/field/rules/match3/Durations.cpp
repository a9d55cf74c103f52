/*
 * Builds the default removal lengths once, on first use, and shares them read-only.
 */
#include "game/field/rules/match3/Durations.h"

#include <cmath>

namespace game::field::rules::match3 {

const Durations& Durations::standard() {
    static const Durations d;
    return d;
}

}  // namespace game::field::rules::match3
