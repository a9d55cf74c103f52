#pragma once

namespace game::field::rules::match3 {

enum class Ease { Linear, EaseIn, EaseOut, EaseInOut };

// Progress of an eased move at ratio t (0 to 1).
double ease(Ease kind, double t);

}  // namespace game::field::rules::match3
