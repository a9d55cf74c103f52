#include "game/windows/OWSettings.h"

namespace game::windows {

std::shared_ptr<engine::gui::OWindow> OWSettings::make(const engine::utils::Args&) {
    return engine::gui::OWindow::create<OWSettings>();
}

}  // namespace game::windows
