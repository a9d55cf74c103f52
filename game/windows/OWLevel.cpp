#include "game/windows/OWLevel.h"

namespace game::windows {

std::shared_ptr<engine::gui::OWindow> OWLevel::make(const engine::utils::Args&) {
    return engine::gui::OWindow::create<OWLevel>();
}

}  // namespace game::windows
