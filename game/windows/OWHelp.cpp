#include "game/windows/OWHelp.h"

namespace game::windows {

std::shared_ptr<engine::gui::OWindow> OWHelp::make(const engine::utils::Args&) {
    return engine::gui::OWindow::create<OWHelp>();
}

}  // namespace game::windows
