#pragma once
#include "game/field/rules/Ticks.h"

namespace game::field::rules::match3 {

using rules::TICKS_PER_SECOND;
using rules::ticksFor;

// Lengths that decide the rules. The art of the removal clips is made to
// these, and the board counts them in ticks.
struct Durations {
    double removeMatch = 0.35;  // strike clip of a gem removed by a run
    double removeBomb = 0.5;    // explosion clip of a gem blown up

    static const Durations& standard();
};

}  // namespace game::field::rules::match3
