#pragma once
#include <memory>
#include <string>

#include "engine/gui/OWindow.h"
#include "engine/utils/Callback.h"

namespace game::windows {

// Bare window: its class, preset tag and argument entry, so others can open it.
class OWResults : public engine::gui::OWindow {
    O_CLASS(game::windows, OWResults)
public:

    static std::shared_ptr<engine::gui::OWindow> make(const engine::utils::Args& args);
};

}  // namespace game::windows
