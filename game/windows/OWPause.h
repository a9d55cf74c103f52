/*
 * Declares a pop-up whose layout depends on a mode string given at construction, together with a
 * replay callback and a number. Its tick, blocker and timeouts come from OWPopUp, so the juggler
 * drives it once init has run. Longer actions are split into a starting method and separate
 * completion and failure methods, and what has to be remembered between those calls sits in the
 * private members.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/display/OButton.h"
#include "engine/display/OImage.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"
#include "engine/gui/Resourse.h"
#include "game/windows/OWPopUp.h"

namespace engine::animation {
// A forward declaration is enough here, because a shared_ptr member may name an incomplete type;
// code that creates or uses the tween has to include its header.
class Tween;
}

namespace game::windows {

// The pause pop-up over a running level: continue, replay for a life, skip
// for gems and back to the map; over the bonus game continue, a paid replay
// and the map; or, after friends were invited, the reward notice.
class OWPause : public OWPopUp {
    O_CLASS(game::windows, OWPause)
public:
    static inline const std::string WindowParams = "WINDOW_PARAMS_POPUP";

    static inline const std::string TYPE_PAUSE_MAIN = "pause_main";
    static inline const std::string TYPE_PAUSE_MATCH3 = "pause_match3";
    static inline const std::string TYPE_CONGRATULATION = "congratulation";
    static constexpr int INVITE_REWARD = 50;

    // OWPopUp::init calls shared_from_this when there is a juggler, so a shared_ptr must own the
    // instance before init runs; a plain stack object would throw there.
    explicit OWPause(std::string type = TYPE_PAUSE_MAIN, Callback replay = {}, int number = 1);
    // From the window manager's arguments: mode, replay callback, number.
    static std::shared_ptr<OWPause> make(const Args& args);

    void init() override;
    void onTap(engine::events::OTouchEvent& event) override;
    // The base version runs due timeouts, and one of them can dispose the window, so work after
    // the base call needs an isDisposed check first.
    void advanceTime(double time) override;
    void dispose() override;

    const std::string& type() const { return mType; }
    // A borrowed pointer, null while no button is held; the window keeps ownership.
    engine::display::OButton* closeButton() const { return mBtnClose.get(); }
    // The life float of a replay, while it runs.
    engine::display::OSprite* lifeFloat() const { return mLifeAnimation.get(); }

    template <class T>
    using Res = engine::gui::Resourse<T>;
    // These initialisers run in declaration order, before mType and the other private members
    // exist, so each wrapper receives a pointer to a window still under construction.
    Res<engine::display::OButton> continueBtn{this, "continueBtn", "btnContinue"};
    Res<engine::display::OButton> replayBtn{this, "replayBtn", "btnReplay"};
    Res<engine::display::OButton> skipBtn{this, "skipBtn", "btnSkip"};
    Res<engine::display::OButton> skipBtnCoins{this, "skipBtnCoins", "btnSkipCoins"};
    Res<engine::display::OButton> menuBtn{this, "menuBtn", "btnMenu"};
    Res<engine::display::OButton> acceptBtn{this, "acceptBtn"};
    Res<engine::display::OTextField> tittle_txt{this, "tittle_txt"};
    Res<engine::display::OImage> life{this, "life"};
    Res<engine::display::OTextField> timeTxt{this, "timeTxt", "timeIs"};
    Res<engine::display::OImage> icoUndo{this, "icoUndo"};
    Res<engine::display::OTextField> rewardText1{this, "rewardText1"};
    Res<engine::display::OTextField> rewardText2{this, "rewardText2"};
    Res<engine::display::OTextField> rewardText3{this, "rewardText3"};
    Res<engine::display::OTextField> skipCaption{this, "skipCaption"};

private:
    void initPauseType();
    void initPauseMatch3();
    void initCongratulationType();
    void replayForLife();
    void completeSpendLife();
    void failSpendLife(const std::string& error);
    void lifeRequestDone();
    void animateLifeTake();
    void onCompleateLifeTween();
    void finishReplay();
    void disableTouch(bool value);
    void getSyncData();
    void compleateMyGameInfo();
    void failMyGameInfo(const std::string& error);
    void afterSync();
    void onScipConfirm(const std::string& answer);
    void completeUpdateMe();
    void failUpdateMe(const std::string& error);
    void completeSyncPrize();
    void acceptedReplay(const std::string& answer);
    void goToMap();
    // A callback that holds this instead of a shared_ptr does not prolong the window's life.
    std::weak_ptr<OWPause> weakSelf();
    // Runs f on this pop-up while it lives.
    template <class F>
    Callback guarded(F f);

    std::string mType;
    Callback mReplay;
    int mNumber;
    bool mLifeTweenDone = false;
    bool mLifeRequestDone = false;
    bool mGoToMap = false;
    bool mSkipApplied = false;
    std::shared_ptr<engine::display::OSprite> mLifeAnimation;
    std::shared_ptr<engine::animation::Tween> mLifeTween;
    std::shared_ptr<engine::display::OButton> mBtnClose;
    std::shared_ptr<platform::display::DisplayObject> mBg;
};

}  // namespace game::windows
