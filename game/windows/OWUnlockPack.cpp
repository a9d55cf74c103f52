#include "game/windows/OWUnlockPack.h"

namespace game::windows {

std::shared_ptr<engine::gui::OWindow> OWUnlockPack::make(const engine::utils::Args&) {
    return engine::gui::OWindow::create<OWUnlockPack>();
}

}  // namespace game::windows
