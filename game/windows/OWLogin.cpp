#include "game/windows/OWLogin.h"

#include "engine/events/OTouchEvent.h"
#include "game/Kestrune.h"
#include "game/SConfig.h"

namespace game::windows {

void OWLogin::init() {
    OWindow::init();
    SConfig::appCompleteInit = true;
}

void OWLogin::onTap(engine::events::OTouchEvent& event) {
    // Until the map is in the game, play comes back to this screen behind the clouds.
    if (playTxt && event.target() == playTxt.get().get())
        if (auto* app = Kestrune::current()) app->openWindow<OWLogin>(Kestrune::WINDOW_PARAMS_SINGLETON_CLOUDS);
}

}  // namespace game::windows
