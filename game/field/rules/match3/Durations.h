#pragma once
#include "game/field/rules/ClipLengths.h"
#include "game/field/rules/Ticks.h"

namespace game::field::rules::match3 {

using rules::TICKS_PER_SECOND;
using rules::ticksFor;

// Lengths that decide the rules, counted in ticks: a removal lasts as long as
// its clip.
struct Durations {
    double removeMatch = rules::clip::match3Strike;     // strike clip of a gem removed by a run
    double removeBomb = rules::clip::explosionDinamite;  // explosion clip of a gem blown up

    static const Durations& standard();
};

}  // namespace game::field::rules::match3
