/*
 * Declares a window whose display objects are reached in two ways: Resourse members bound to the
 * window by name while it is constructed, and shared pointers that start out empty. Its progress
 * is kept in flags that start false, and a few of them can be read through the public accessors.
 * The accessors for buttons and panels hand out raw pointers, so a caller gets no ownership and
 * must expect null before the object exists. The win's result and outcome are held by value, so
 * the screen carries its own copies.
 */
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/display/OBones.h"
#include "engine/display/OButton.h"
#include "engine/display/OImage.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"
#include "engine/gui/OWindow.h"
#include "engine/gui/Resourse.h"
#include "engine/utils/Callback.h"
#include "game/data/LevelProgress.h"

namespace engine::animation {
// A forward declaration is enough here because the header holds tweens only through shared_ptr. A
// source file that creates or calls one needs the full definition.
class Tween;
}
namespace game::particles {
class GameParticleSystem;
}
namespace platform::particles {
class ParticleSystem;
}

namespace game::windows {

// The results of a won level. The win was turned into progress (coins, a life
// for a good win, the next slots, a finished pack's bridge, the best score)
// when the board was won; this screen syncs it with the social network when
// connected, and then reveals the result: the stars one after another with
// their score floats, the cat, the counters counting up and the buttons that
// lead on.
class OWResults : public engine::gui::OWindow, public engine::animation::IAnimatable {
    O_CLASS(game::windows, OWResults)
public:
    using Callback = engine::utils::Callback;
    using Args = engine::utils::Args;

    OWResults();
    // Returns the base window type, so a caller that needs the result screen's own accessors has
    // to cast the pointer down.
    static std::shared_ptr<engine::gui::OWindow> make(const Args& args);

    void init() override;
    void onTap(engine::events::OTouchEvent& event) override;
    void setActive(bool value) override;
    void advanceTime(double time) override;
    void dispose() override;

    // The maker's store-redirect address of the share post.
    static inline std::string storeRedirectUrl = "https://go.corvantis.example/";
    // With three star slots, reveals of 0.4 run strictly one after another take 1.2 in total, so a
    // change here is felt three times over.
    static constexpr double STAR_TIME = 0.4;
    static constexpr double FLOAT_TIME = 1.0;
    static constexpr double POP_TIME = 0.4;

    // State, for whoever drives the screen.
    bool applied() const { return mApplied; }
    bool revealed() const { return mRevealed; }
    bool interactive() const { return mInteractive; }
    bool ready() const { return mReady; }
    int heartsAdded() const { return mHeartsAdded; }
    // The reference points into this window, so copy the outcome if it has to outlive the screen.
    const data::LevelProgress::WinOutcome& outcome() const { return mOutcome; }
    int shownLevel() const { return mLevelNum; }
    // The share text of this result.
    std::string shareText() const;

    // Each of these getters reads a shared_ptr without sharing it. The pointer is null while the
    // button has not been created, and dangles once its last owner lets go.
    engine::display::OButton* nextButton() const { return btnNext.get(); }
    engine::display::OButton* replayButton() const { return btnReplay.get(); }
    engine::display::OButton* shareButton() const { return btnShare.get(); }
    engine::display::OButton* inviteButton() const { return btnInvite.get(); }
    engine::display::OButton* messageButton() const { return btnMessage.get(); }
    engine::display::OButton* loginButton() const { return btnLoginFb.get(); }
    engine::display::OButton* reloadButton() const { return btnReload.get(); }
    engine::display::OSprite* strip() const { return mStrip.get(); }
    // The panel is the object held in mTopScreen; there is no separate member for it.
    platform::display::DisplayObject* friendsPanel() const { return mTopScreen.get(); }
    // The decorative bands, which reach past the design into the letterbox.
    std::vector<const platform::display::DisplayObject*> bands() const {
        // The vector is built anew on each call and has three entries in a fixed order: top,
        // bottom, gap. A band that has not been created shows up as null, so check each entry
        // before using it.
        return {mLineTop.get(), mLineBottom.get(), mLineGap.get()};
    }
    engine::display::OSprite* replayFloat() const { return mReplayFloat.get(); }

    template <class T>
    using Res = engine::gui::Resourse<T>;
    // Passing this is possible because the OWindow base is fully constructed before the members
    // are. The first string repeats the member's name, but the compiler does not tie the two
    // together: renaming the member leaves the string as it was.
    Res<engine::display::OTextField> timeTxt{this, "timeTxt", "timeIs"};
    // Some members carry a second name beside their own, here stoneBonusValue, so both strings
    // matter when a resource is renamed.
    Res<engine::display::OTextField> LevelPointsValue{this, "LevelPointsValue", "stoneBonusValue"};
    Res<engine::display::OTextField> strTotalResult{this, "strTotalResult"};
    Res<engine::display::OTextField> totalResultsValue{this, "totalResultsValue"};
    Res<engine::display::OTextField> coinsValue{this, "coinsValue", "coinsCollectedValue"};
    Res<engine::display::OImage> star1{this, "star1"};
    Res<engine::display::OImage> star2{this, "star2"};
    Res<engine::display::OImage> star3{this, "star3"};
    Res<engine::display::OBones> animWin1{this, "animWin1"};
    Res<engine::display::OBones> animWin2{this, "animWin2", "animWinGood"};
    Res<engine::display::OBones> animWin3{this, "animWin3", "animWinNotBad"};
    Res<engine::display::OTextField> weecklyRaiting{this, "weecklyRaiting"};
    Res<engine::display::OImage> friendItem{this, "friendItem"};
    Res<engine::display::OImage> friendItemInvite{this, "friendItemInvite"};
    Res<engine::display::OImage> friendGiftBlocked{this, "friendGiftBlocked"};
    Res<engine::display::OTextField> friendScore{this, "friendScore"};
    Res<engine::display::OTextField> friendNum{this, "friendNum"};
    Res<engine::display::OTextField> nameFriend{this, "nameFriend"};
    Res<engine::display::OImage> bg_line{this, "bg_line"};
    Res<engine::display::OTextField> fbSuggestion{this, "fbSuggestion"};

    // These are plain shared pointers, not Resourse members, so nothing binds them by name and
    // they stay empty until code assigns them.
    std::shared_ptr<engine::display::OButton> btnInvite, btnMessage, btnNext, btnReplay, btnShare, btnReload,
        btnLoginFb;
    std::shared_ptr<platform::display::DisplayObject> messageNo, messageYes;
    std::shared_ptr<engine::display::OTextField> messageNum;

private:
    // Keeps a view together with the tween that moves it, so both live as long as the entry does.
    struct Float {
        std::shared_ptr<engine::display::OSprite> view;
        std::shared_ptr<engine::animation::Tween> tween;
    };

    // A weak pointer does not keep the window alive. Whoever holds one must lock it and cope with
    // an empty result once the window is gone.
    std::weak_ptr<OWResults> weakSelf();
    // A template declared without its body, so every use has to be compiled where the definition
    // is visible or explicitly instantiated.
    template <class F>
    Callback guarded(F f);
    // Progress.
    void sync();
    void write();
    void onWriteComplete();
    void onWriteFail(const std::string& error);
    void markAppliedAndReveal();
    // Presentation.
    void layout();
    void startReveal();
    void startStar(int n);
    void onStarEnd(int n);
    void onStarsDone();
    void scoreFloat(int n);
    void lifeFloat();
    void tickCounters(double time);
    void popButtons();
    void onReady();
    void refreshMessages();
    void showLoginOffer();
    // Takes a plain function pointer, so a lambda passed here cannot capture anything. What it
    // needs has to come through the OWResults reference it is given.
    void prepareStrip(void (*then)(OWResults&));
    void buildStrip();
    void removeStrip();
    void setStripSwipe(bool on);
    void advanceFloats(double time);
    std::shared_ptr<Float> addFloat(std::shared_ptr<engine::display::OSprite> view, double dy, double alpha,
                                    double time, double delay);
    // Buttons.
    void choose(engine::display::OButton* button);
    void runContinuation();
    void replay();
    void onLifeSpent(bool countNoLives);
    void replayRequestDone();
    void replayFloatDone();
    void invite();
    void share();
    void login();
    void loadFriends();
    std::vector<engine::display::OButton*> popList() const;

    int mPack = 1, mSlot = 1, mLevelNum = 1;
    data::LevelProgress::Result mResult;
    data::LevelProgress::WinOutcome mOutcome;
    int mHeartsAdded = 0;
    bool mApplied = false;
    bool mBuilt = false;
    bool mRevealed = false;
    bool mInteractive = false;
    bool mReady = false;
    bool mContinuationPending = false;
    // Does not own the button; the btn members do. It must not be followed after the chosen button
    // has been released.
    engine::display::OButton* mChosen = nullptr;
    // The request and the float have a flag each, so either one can finish first without the
    // other's state being lost.
    bool mLifeRequestDone = false;
    bool mLifeFloatDone = false;
    bool mReplayStarted = false;
    // The braces set all three entries to null. They are raw pointers and do not keep the images
    // alive.
    std::array<engine::display::OImage*, 3> mStars{};
    std::shared_ptr<engine::animation::Tween> mStarTween;
    int mStarIndex = 0;
    bool mCounting = false;
    double mCountClock = 0;
    int mTickFrames = 0;
    std::vector<std::shared_ptr<Float>> mFloats;
    std::vector<std::shared_ptr<engine::animation::Tween>> mPopTweens;
    std::shared_ptr<Float> mReplayFloatEntry;
    std::shared_ptr<engine::display::OSprite> mReplayFloat;
    engine::display::OBones* mCat = nullptr;
    std::shared_ptr<particles::GameParticleSystem> mParticles;
    std::shared_ptr<platform::particles::ParticleSystem> mBurst;
    std::shared_ptr<engine::display::OSprite> mStrip;
    bool mStripPrepared = false;
    std::shared_ptr<platform::display::DisplayObject> mTopScreen, mBg, mLineTop, mLineBottom, mLineGap;
    // Starts at -1, which keeps the initial state apart from a delay of 0.
    double mTutorialDelay = -1;
};

}  // namespace game::windows
