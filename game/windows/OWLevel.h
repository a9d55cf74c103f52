#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/display/OButton.h"
#include "engine/display/OImage.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"
#include "engine/gui/Resourse.h"
#include "game/windows/OWPopUp.h"

namespace game::windows {

// The level-start pop-up over the map: the level's number, the player's best
// result on it and the friends' weekly strip. Play hands the pop-up to the
// opener's callback; close only closes.
class OWLevel : public OWPopUp {
    O_CLASS(game::windows, OWLevel)
public:
    static inline const std::string WindowParams = "WINDOW_PARAMS_POPUP";

    // levelNumID: the number the map's marker shows; onPlay takes the pop-up.
    explicit OWLevel(int levelNumID = 0, Callback onPlay = {});
    // From the window manager's arguments: the map's marker (or its number),
    // the callback.
    static std::shared_ptr<OWLevel> make(const Args& args);

    void init() override;
    void onTap(engine::events::OTouchEvent& event) override;
    void setActive(bool value) override;
    // The pop-up's timeouts, then, while it is active, the strip's clocks.
    void advanceTime(double time) override;
    void dispose() override;

    int levelNumID() const { return mLevelNumID; }
    engine::display::OButton* closeButton() const { return mBtnClose.get(); }
    engine::display::OButton* loginButton() const { return mBtnLogin.get(); }
    engine::display::OButton* reloadButton() const { return mBtnReload.get(); }
    // The star of place i (0..2).
    engine::display::OSprite* star(int i) const { return mStars[static_cast<std::size_t>(i)].get(); }
    engine::display::OSprite* strip() const { return mStrip.get(); }

    template <class T>
    using Res = engine::gui::Resourse<T>;
    Res<engine::display::OTextField> tittle_txt{this, "tittle_txt"};
    Res<engine::display::OTextField> timeIs{this, "timeIs"};
    Res<engine::display::OButton> btnPlay{this, "btnPlay"};
    Res<engine::display::OTextField> stoneBonusValue{this, "stoneBonusValue"};
    Res<engine::display::OTextField> strTotalResult{this, "strTotalResult"};
    Res<engine::display::OTextField> totalResultsValue{this, "totalResultsValue"};
    Res<engine::display::OTextField> fbSuggestion{this, "fbSuggestion"};
    Res<engine::display::OTextField> weecklyRaiting{this, "weecklyRaiting"};
    Res<engine::display::OImage> friendItem{this, "friendItem"};
    Res<engine::display::OImage> friendItemInvite{this, "friendItemInvite"};
    Res<engine::display::OImage> friendGiftBlocked{this, "friendGiftBlocked"};
    Res<engine::display::OTextField> friendScore{this, "friendScore"};
    Res<engine::display::OTextField> friendNum{this, "friendNum"};
    Res<engine::display::OTextField> nameFriend{this, "nameFriend"};
    Res<engine::display::OImage> star1{this, "star1"};
    Res<engine::display::OImage> star2{this, "star2"};
    Res<engine::display::OImage> star3{this, "star3"};

private:
    void buildStars();
    void showResult();
    void startStrip();

    int mLevelNumID;
    Callback mOnPlay;
    std::shared_ptr<engine::display::OButton> mBtnClose;
    std::shared_ptr<engine::display::OButton> mBtnReload;
    std::shared_ptr<engine::display::OButton> mBtnLogin;
    std::shared_ptr<platform::display::DisplayObject> mBg, mPlate, mPanel;
    std::array<std::shared_ptr<engine::display::OSprite>, 3> mStars;
    std::shared_ptr<engine::display::OSprite> mStrip;
};

}  // namespace game::windows
