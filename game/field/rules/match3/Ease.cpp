/*
 * Turns the time ratio of a move into its progress along a straight or cubic curve, pinned to 0
 * and 1 at the ends.
 */
#include "game/field/rules/match3/Ease.h"

namespace game::field::rules::match3 {

namespace {
double in(double t) { return t * t * t; }
double out(double t) {
    double u = t - 1;
    return u * u * u + 1;
}
}  // namespace

double ease(Ease kind, double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (kind) {
        case Ease::Linear: return t;
        case Ease::EaseIn: return in(t);
        case Ease::EaseOut: return out(t);
        // Two half-size cubics that meet at 0.5: t = 0.25 gives 0.5 * 0.125 = 0.0625, and t = 0.75
        // gives 0.5 * 0.875 + 0.5 = 0.9375.
        case Ease::EaseInOut: return t < 0.5 ? 0.5 * in(t * 2) : 0.5 * out(t * 2 - 1) + 0.5;
    }
    return t;
}

}  // namespace game::field::rules::match3
