#include "game/windows/OWResults.h"

namespace game::windows {

std::shared_ptr<engine::gui::OWindow> OWResults::make(const engine::utils::Args&) {
    return engine::gui::OWindow::create<OWResults>();
}

}  // namespace game::windows
