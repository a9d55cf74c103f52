/*
 * Maps easing names to modes and bends linear progress accordingly.
 */
#include "platform/bones/TweenEasing.h"

namespace platform::bones {

std::optional<TweenEasing> tweenEasingFromName(std::string_view name) {
    if (name == "none") return TweenEasing::None;
    if (name == "linear") return TweenEasing::Linear;
    if (name == "easeIn") return TweenEasing::EaseIn;
    if (name == "easeOut") return TweenEasing::EaseOut;
    if (name == "easeInOut") return TweenEasing::EaseInOut;
    return std::nullopt;
}

double applyEasing(TweenEasing easing, double p) {
    switch (easing) {
        case TweenEasing::None: return 0;
        case TweenEasing::Linear: return p;
        case TweenEasing::EaseIn: return p * p;
        case TweenEasing::EaseOut: return 1 - (1 - p) * (1 - p);
        // Two parabolas that meet at 0.5: p = 0.25 gives 2 * 0.0625 = 0.125, and p = 0.75 gives 1
        // - 0.125 = 0.875.
        case TweenEasing::EaseInOut: return p < 0.5 ? 2 * p * p : 1 - 2 * (1 - p) * (1 - p);
    }
    return p;
}

}  // namespace platform::bones
