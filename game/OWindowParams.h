#pragma once
#include <string>

namespace game {

// How a window comes and goes: whether it replaces the screen (at once, behind
// the coin loading screen or behind the clouds) or opens over it as a pop-up.
struct OWindowParams {
    static inline const std::string TYPE_SINGLETON = "type_singleton";
    static inline const std::string TYPE_POPUP = "type_popup";
    static inline const std::string TYPE_POPUP_ACTIVE = "type_popup_active";
    static inline const std::string TYPE_POPUP_SINGLETON = "type_popup_singleton";
    static inline const std::string ANIMATE_NONE = "animate_none";
    static inline const std::string ANIMATE_TWEEN = "animate_tween";
    static inline const std::string ANIMATE_LOADER = "animate_loader";
    static inline const std::string ANIMATE_CLOUDS = "animate_clouds";

    std::string type;
    std::string animate;

    static bool isPopup(const std::string& type) {
        return type == TYPE_POPUP || type == TYPE_POPUP_ACTIVE || type == TYPE_POPUP_SINGLETON;
    }
    bool operator==(const OWindowParams&) const = default;
};

}  // namespace game
