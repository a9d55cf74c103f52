/*
 * Gathers the input handlers, frame update, board callbacks and win sequence of one level screen
 * around a shared set of private state. Touches arrive through the mouse handlers and onTap, time
 * through advanceTime, and the board reports back through the callbacks declared for it. Progress
 * is held in separate flags such as mStarted, mPaused, mWon and mHandedOver, not in one state
 * value, so a change to one has to be weighed against the others. Display objects are held by
 * shared pointers, and the accessors lend them out as plain pointers.
 */
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/display/OBones.h"
#include "engine/display/OButton.h"
#include "engine/display/OImage.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"
#include "engine/gui/Resourse.h"
#include "engine/utils/Callback.h"
#include "game/field/FieldMain.h"
#include "game/windows/IPausable.h"
#include "game/windows/OWGameBase.h"

namespace game::objects {
// Forward declarations are enough because this header uses these types just as pointers; a source
// file that calls their methods has to include the full headers.
class OTutorial;
class ORayAnim;
class OPanelBlick;
}  // namespace game::objects
namespace game::particles {
class GameParticleSystem;
}
namespace platform::particles {
class ParticleSystem;
}

namespace game::windows {

// The level screen of the sliding-coin puzzle: the board of the current pack
// and slot, the HUD (pause, undo, time bar, three stars), the swipe-up panel
// with the four solution grades, the in-level tutorials and the win
// animation that hands over to the results screen.
class OWGameMain : public OWGameBase, public IPausable {
    O_CLASS(game::windows, OWGameMain)
public:
    static constexpr double PANEL_TRAVEL = 220;
    static constexpr double PANEL_TIME = 0.3;
    static constexpr double TAP_LIMIT = 5;
    static constexpr double FLICK_DISTANCE = 20;
    static constexpr double FLICK_MS = 250;
    static constexpr double SOLUTION_TUTORIAL_CLOCK = 20;
    static constexpr double SOLUTION_TUTORIAL_IDLE = 3;
    static constexpr double PANEL_SHINE_IDLE = 8;
    static constexpr double UNDO_SHINE_IDLE = 9;

    OWGameMain();

    // One slot for the whole class, not one per screen: a second screen that stores itself here
    // replaces the first. It is a plain pointer, so it keeps no screen alive.
    static OWGameMain* sInstance;
    // The open screen's resource of that id, or the one of that id inside the
    // named container resource.
    static std::any getRes(const std::string& id, const std::string& container = {});

    void init() override;
    void setActive(bool value) override;
    void advanceTime(double time) override;
    void onTap(engine::events::OTouchEvent& event) override;
    void dispose() override;
    void openPause() override;

    void createField() override;
    void mouseMoveHandler(engine::events::OTouchEvent& event) override;
    void mouseUpHandler(engine::events::OTouchEvent& event) override;
    void mouseDownHandler(engine::events::OTouchEvent& event) override;

    // The board's callbacks.
    void animateResults(double x, double y, bool allCrushed);
    void onCompleateSolution();
    void showNoSolutions();
    void reStartLevel();

    void animatePanel();

    // What tests and the level flow look at.
    field::FieldMain* field() const { return dynamic_cast<field::FieldMain*>(mField.get()); }
    // This and the similar accessors lend a pointer without sharing ownership. The result is null
    // while the member is empty, and it must not be kept beyond the life of the screen's own
    // object.
    engine::display::OButton* pauseButton() const { return mBtnPause.get(); }
    engine::display::OButton* undoButton() const { return mBtnUndo.get(); }
    engine::display::OButton* solutionButton(int n) const;
    engine::display::OTextField* countText(int n) const;
    engine::display::OImage* reuseSign(int n) const;
    engine::display::OImage* buySign(int n) const;
    engine::display::OImage* lockPicture(int n) const;
    engine::display::OSprite* panel() const { return mPanel.get(); }
    engine::display::OImage* handle() const { return mHandle.get(); }
    platform::display::DisplayObject* hudStar(int n) const;  // 1 to 3
    engine::display::OImage* timeLine() const { return mTimeLine.get(); }
    objects::OTutorial* tutorial() const { return mTutorial.get(); }
    objects::OPanelBlick* panelShine() const { return mPanelBlick.get(); }
    objects::OPanelBlick* undoShine() const { return mUndoBlick.get(); }
    objects::ORayAnim* rays() const { return mRays.get(); }
    engine::display::OImage* coinPicture() const { return mCoins.get(); }
    engine::display::OBones* coinSkeleton() const { return mGetCoin.get(); }
    bool isPanelUp() const { return mPanelUp; }
    double panelRestY() const { return mPanelRestY; }
    // The flag behind this is mPaused, so setting mPaused for any other reason also makes the
    // screen report that a solution is playing.
    bool isSolutionPlaying() const { return mPaused; }
    bool isWon() const { return mWon; }
    bool isHandedOver() const { return mHandedOver; }
    bool isStarted() const { return mStarted; }
    // The blocker object itself is the state; there is no separate flag, so the answer turns false
    // as soon as mBlocker is released.
    bool isBlocked() const { return mBlocker != nullptr; }
    // Grades count from 1 and the array from 0, so grade 4 reads mUsed[3]. The range test runs
    // first and short-circuits, which makes 0 or 5 return false instead of reading outside the
    // array.
    bool isUsed(int n) const { return n >= 1 && n <= 4 && mUsed[n - 1]; }
    double clock() const { return mClock; }
    // Whole number, unlike clock(). A clock of 25.0 divided by the initial 100 gives 0.25 because
    // one operand is a double; with the clock cast to int first, the result would be 0.
    int levelTime() const { return mLevelTime; }
    int levelNumber() const;

private:
    // The pieces of one grade's button, kept together so that they share an index in mSolutions.
    // All pointers start null.
    struct SolutionButton {
        std::shared_ptr<engine::display::OButton> button;
        std::shared_ptr<engine::display::OImage> icon, lockBg, lock, reuse, buy;
        std::shared_ptr<engine::display::OTextField> count;
    };

    void buildPanelBackground();
    void buildHud();
    void buildStars();
    void buildSolutionButtons();
    void buildStrips();
    void setSolutionState(int n);
    void refreshSolutionCounts();
    void setUndoLabel();
    bool isUnlocked(int n) const;
    void onUndoTap();
    void onSolutionTap(int n);
    void startSolution(int value);
    void sendSolutionsStats(int id);
    void removeWarning();
    void checkSpecialTutorial();
    void checkSolutionTutorial();
    void checkUndoesTutorial();
    void showTutorial(const std::string& type);
    void removeTutorial();
    // A call that leaves out kind passes 1, which differs from the 0 that mBlockerKind starts
    // with.
    void setBlock(bool raise, int kind = 1);
    void movePanelTo(double y, bool up);
    void setPanelUp(bool up);
    void onCoinFlightComplete();
    void onExitFlightComplete();
    void stepWin(double time);
    double letterbox() const;
    double deviceWidth() const;
    double deviceHeight() const;

    template <class T>
    using Res = engine::gui::Resourse<T>;
    // These handles receive this while the screen is still being constructed: the base classes are
    // ready, but the members declared further down are not, so nothing run from here may touch
    // them.
    Res<engine::display::OImage> bg{this, "bg"};
    // The id is a literal independent of the member's name, as here, so renaming a member leaves
    // its id unchanged, and a changed id has to be edited in the string.
    Res<engine::display::OImage> bgLine{this, "bg_line"};
    Res<engine::display::OSprite> solutions{this, "solutions"};
    Res<engine::display::OImage> coins{this, "coins"};
    Res<engine::display::OBones> getCoin{this, "getCoin"};
    Res<engine::display::OImage> blickPanel{this, "blickPanel"};
    Res<engine::display::OBones> ray{this, "ray"};
    Res<engine::display::OImage> starsBaseLv{this, "starsBaseLv"};
    Res<engine::display::OImage> starsRealLv{this, "starsRealLv"};

    std::shared_ptr<engine::display::OSprite> mPanel;
    std::shared_ptr<engine::display::OImage> mHandle, mSunEffect;
    std::shared_ptr<engine::display::OButton> mBtnPause, mBtnUndo;
    std::shared_ptr<engine::display::OImage> mTimeBg, mTimeLine, mTimeIcon, mUndoBadge, mUndoPlus;
    std::shared_ptr<engine::display::OTextField> mUndoText;
    // Held by the base display type, so a star and its base may be of different concrete classes.
    // Indexes run from 0 to 2, whereas hudStar counts from 1.
    std::array<std::shared_ptr<platform::display::DisplayObject>, 3> mStars, mStarBases;
    std::array<SolutionButton, 4> mSolutions;
    // The empty braces set all four entries to false; without them the array would hold
    // indeterminate values.
    std::array<bool, 4> mUsed{};
    std::shared_ptr<platform::display::DisplayObject> mTopStrip, mBottomStrip, mFieldFrame;
    // A shared pointer remembers its deleter from where the object was created, so this member can
    // be destroyed where just the forward declaration is visible. A unique_ptr would need the full
    // type there.
    std::shared_ptr<objects::OTutorial> mTutorial;
    std::shared_ptr<engine::display::OImage> mBlocker;
    int mBlockerKind = 0;
    platform::display::Point mButton3Place;
    std::shared_ptr<objects::OPanelBlick> mPanelBlick, mUndoBlick;
    std::shared_ptr<engine::animation::Tween> mPanelTween;
    double mTimeLineWidth = 0;
    double mPanelRestY = 0;
    double mHandleY = 0;
    bool mPanelUp = false;
    double mClock = 0;
    int mLevelTime = 100;
    std::string mLevelId;
    bool mPaused = false;
    bool mStarted = false;
    bool mWon = false;
    bool mHandedOver = false;
    bool mDeferredPause = false;
    bool mSolutionTutorialChecked = false;
    bool mThirdStarHidden = false;
    bool mUndoTutorialChecked = false;
    // Three independent counters, so resetting one leaves the other two as they were.
    double mIdlePanel = 0, mIdleUndo = 0, mIdleTutorial = 0;
    bool mSwiping = false;
    double mSwipeStartY = 0, mSwipeLastY = 0, mSwipeStartMs = 0;
    int mSolutionValue = 0;
    bool mUndoTextSmaller = false;
    double mUndoTextSize = 0;

    // Win pieces.
    std::shared_ptr<engine::display::OImage> mCoins;
    // Not to be confused with getCoin, the resource handle: this is the object that coinSkeleton()
    // returns, just as mCoins, not coins, is behind coinPicture().
    std::shared_ptr<engine::display::OBones> mGetCoin;
    std::shared_ptr<engine::animation::Tween> mCoinTween, mSkeletonTween;
    std::shared_ptr<objects::ORayAnim> mRays;
    std::shared_ptr<particles::GameParticleSystem> mParticles;
    std::vector<std::shared_ptr<platform::particles::ParticleSystem>> mEffects;
    double mEffectTimer = 0;
    bool mEffectRunning = false;
    bool mExitStarted = false;
};

}  // namespace game::windows
