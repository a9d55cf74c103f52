#pragma once
#include <memory>
#include <string>

#include "game/windows/OWPopUp.h"
#include "engine/utils/Callback.h"

namespace game::windows {

// Bare window: its class, preset tag and argument entry, so others can open it.
class OWSettings : public OWPopUp {
    O_CLASS(game::windows, OWSettings)
public:
    static inline const std::string WindowParams = "WINDOW_PARAMS_POPUP";
    static std::shared_ptr<engine::gui::OWindow> make(const engine::utils::Args& args);
};

}  // namespace game::windows
