#pragma once

namespace game::field::rules::match3 {

// The board runs in fixed ticks of 1/60 s.
inline constexpr int TICKS_PER_SECOND = 60;

// Seconds to whole ticks: d seconds last ceil(d x 60) ticks.
int ticksFor(double seconds);

// Lengths that decide the rules. The art of the removal clips is made to
// these, and the board counts them in ticks.
struct Durations {
    double removeMatch = 0.35;  // strike clip of a gem removed by a run
    double removeBomb = 0.5;    // explosion clip of a gem blown up

    static const Durations& standard();
};

}  // namespace game::field::rules::match3
