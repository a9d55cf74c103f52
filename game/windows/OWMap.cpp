#include "game/windows/OWMap.h"

namespace game::windows {

std::shared_ptr<engine::gui::OWindow> OWMap::make(const engine::utils::Args&) {
    return engine::gui::OWindow::create<OWMap>();
}

}  // namespace game::windows
