#pragma once
#include <optional>
#include <string_view>

namespace platform::bones {

// Which playing animations fade out when another one starts.
enum class FadeOutMode {
    None,               // "none": they go on
    SameLayer,          // "sameLayer"
    SameGroup,          // "sameGroup"
    SameLayerAndGroup,  // "sameLayerAndGroup"
    All,                // "all"
};

std::optional<FadeOutMode> fadeOutModeFromName(std::string_view name);

}  // namespace platform::bones
