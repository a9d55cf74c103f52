#include "game/windows/OWGameMatch3.h"

namespace game::windows {

std::shared_ptr<engine::gui::OWindow> OWGameMatch3::make(const engine::utils::Args&) {
    return engine::gui::OWindow::create<OWGameMatch3>();
}

}  // namespace game::windows
