#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/display/OButton.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"
#include "engine/gui/Resourse.h"
#include "game/windows/OWPopUp.h"
#include "platform/display/Rectangle.h"

namespace game::windows {

// The hint bubble of the bonus game's first-time tutorials. It darkens the
// screen but for the hinted rectangle, shows the hint and, for two kinds, a
// swinging arrow; the game below stays active.
class OWTutorialMatch3 : public OWPopUp {
    O_CLASS(game::windows, OWTutorialMatch3)
public:
    static inline const std::string WindowParams = "WINDOW_PARAMS_POPUP_ACTIVE";
    static inline const std::string TYPE_TUTORIAL_MATCH3 = "tutorial_match3";
    static inline const std::string TYPE_TUTORIAL_MATCH3_SPECSTONE = "tutorial_match3_specstone";
    static inline const std::string TYPE_TUTORIAL_MATCH3_BOMBBOOST = "tutorial_match3_bombboost";

    // rect: device pixels of the screen; posY: device pixels from the stage's top.
    OWTutorialMatch3(std::string type, std::optional<platform::display::Rectangle> rect, double posY = -1,
                     Callback callback = {});
    // From the window manager's arguments: type, rect, posY, callback.
    static std::shared_ptr<OWTutorialMatch3> make(const Args& args);

    void init() override;
    void onTap(engine::events::OTouchEvent& event) override;
    void advanceTime(double time) override;
    void dispose() override;

    const std::string& type() const { return mType; }
    engine::display::OButton* acceptButton() const { return btnAccept.get(); }
    engine::display::OSprite* background() const { return bg.get(); }
    // The arrow's picture, or null for the kinds without one.
    platform::display::DisplayObject* arrow() const { return mArrow.get(); }

    template <class T>
    using Res = engine::gui::Resourse<T>;
    Res<engine::display::OTextField> titleTxt{this, "titleTxt"};
    Res<engine::display::OTextField> MessTxt{this, "MessTxt"};

private:
    // An arrow on the common picture, swinging from (x, y) by dy design units.
    void addArrow(double x, double y, double dy, double rotation);

    std::string mType;
    std::optional<platform::display::Rectangle> mRect;
    double mPosY;
    Callback mCallback;
    std::shared_ptr<engine::display::OSprite> bg;
    std::shared_ptr<engine::display::OButton> btnAccept;
    std::shared_ptr<platform::display::DisplayObject> mArrow;
    double mArrowY0 = 0, mArrowDy = 0, mArrowTime = 0;
};

}  // namespace game::windows
