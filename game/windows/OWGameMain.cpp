#include "game/windows/OWGameMain.h"

namespace game::windows {

std::shared_ptr<engine::gui::OWindow> OWGameMain::make(const engine::utils::Args&) {
    return engine::gui::OWindow::create<OWGameMain>();
}

}  // namespace game::windows
