/*
 * Maps names to modes by exact, case-sensitive comparison; an unknown or empty name gives nullopt,
 * which leaves the choice of a default to the caller.
 */
#include "platform/bones/FadeOutMode.h"

namespace platform::bones {

std::optional<FadeOutMode> fadeOutModeFromName(std::string_view name) {
    if (name == "none") return FadeOutMode::None;
    if (name == "sameLayer") return FadeOutMode::SameLayer;
    if (name == "sameGroup") return FadeOutMode::SameGroup;
    if (name == "sameLayerAndGroup") return FadeOutMode::SameLayerAndGroup;
    if (name == "all") return FadeOutMode::All;
    return std::nullopt;
}

}  // namespace platform::bones
