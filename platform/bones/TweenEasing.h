#pragma once
#include <optional>
#include <string_view>

namespace platform::bones {

// How a key frame moves towards the next one.
enum class TweenEasing { None, Linear, EaseIn, EaseOut, EaseInOut };

// "none", "linear", "easeIn", "easeOut", "easeInOut"; nothing for other names.
std::optional<TweenEasing> tweenEasingFromName(std::string_view name);
// Eased progress for a linear progress 0..1. None holds the frame (0).
double applyEasing(TweenEasing easing, double progress);

}  // namespace platform::bones
