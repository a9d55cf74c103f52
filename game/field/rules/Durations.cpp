/*
 * Builds the one shared set of default durations on the first call and hands out that same
 * constant object afterwards.
 */
#include "game/field/rules/Durations.h"

#include <cmath>

#include "game/field/rules/Codes.h"

namespace game::field::rules {

const Durations& Durations::standard() {
    static const Durations d;
    return d;
}

}  // namespace game::field::rules
