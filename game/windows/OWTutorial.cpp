#include "game/windows/OWTutorial.h"

namespace game::windows {

std::shared_ptr<engine::gui::OWindow> OWTutorial::make(const engine::utils::Args&) {
    return engine::gui::OWindow::create<OWTutorial>();
}

}  // namespace game::windows
