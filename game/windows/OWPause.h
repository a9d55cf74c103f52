#pragma once
#include "game/windows/OWPopUp.h"

namespace game::windows {

// The pause pop-up of a level.
class OWPause : public OWPopUp {
    O_CLASS(game::windows, OWPause)
public:
    static inline const std::string WindowParams = "WINDOW_PARAMS_POPUP";
    void init() override {
        OWPopUp::init();
        showBlocker();
    }
};

}  // namespace game::windows
