#pragma once

namespace game::field::rules {

// The lengths in seconds of the board clips whose end decides the rules. The
// art of each clip is made to its length (frames / fps), both cores count
// these lengths, and the views step the clips from the cores' ticks, so what
// is drawn and what the rules count end on the same tick.
namespace clip {
inline constexpr double removeBlockBlick = 0.25;   // the strike of a pair member
inline constexpr double removeBlockMain = 0.4;     // the removal under the shrinking piece
inline constexpr double explosionDinamite = 0.5;   // a blast of a bomb, dynamite or booster
// The bonus board plays the strike over a gem of a run for longer: the view
// spreads the same frames over this length.
inline constexpr double match3Strike = 0.35;
}  // namespace clip

}  // namespace game::field::rules
