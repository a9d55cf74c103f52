#pragma once
#include "engine/display/OTextField.h"
#include "engine/gui/OWindow.h"
#include "engine/gui/Resourse.h"

namespace game::windows {

// The start screen: the game's name and the way into the game.
class OWLogin : public engine::gui::OWindow {
    O_CLASS(game::windows, OWLogin)
public:
    void init() override;
    void onTap(engine::events::OTouchEvent& event) override;

    engine::gui::Resourse<engine::display::OTextField> titleTxt{this, "titleTxt"};
    engine::gui::Resourse<engine::display::OTextField> playTxt{this, "playTxt"};
};

}  // namespace game::windows
