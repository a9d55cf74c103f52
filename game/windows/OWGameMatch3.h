/*
 * Declares the window that holds the widgets of the timed level and passes input and display work
 * between them and its board. Pictures and texts come by name through Res members, while btnPause,
 * mix and progressLine are plain pointers that init() fills. Setup runs init(), createField(),
 * startGame(), and after that each frame goes through advanceTime(). A pause asked for before the
 * window is visible is remembered and opened by a later frame.
 */
#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/animation/IAnimatable.h"
#include "engine/animation/Tween.h"
#include "engine/display/OButton.h"
#include "engine/display/OFrameAnimation.h"
#include "engine/display/OImage.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"
#include "engine/gui/OWindow.h"
#include "engine/gui/Resourse.h"
#include "engine/utils/Callback.h"
#include "game/field/match3/FieldMatch3.h"
#include "game/windows/IPausable.h"
#include "game/windows/OWGameBase.h"

namespace game::windows {

// The timed bonus game: the board in its frame, the time as text and as a
// shrinking bar with a burning fuse, the diamonds counter, three boosters
// dragged onto the board once charged, mix and pause. A 3-2-1-GO intro runs
// before play; the board decides the end and opens the result pop-up.
class OWGameMatch3 : public OWGameBase, public IPausable {
    O_CLASS(game::windows, OWGameMatch3)
public:
    // In seconds; both the time the board is given and the value at which the bar is full.
    static constexpr int LEVEL_TIME = 90;
    // These four are in milliseconds; the tween times are divided by 1000 where they're used.
    static constexpr double ANIM_321GO_PAUSE_BEFORE = 500;
    static constexpr double ANIM_321GO_PAUSE_MIDDLE = 200;
    static constexpr double ANIM_321go_SHOW_TIME = 225;
    static constexpr double ANIM_321go_HIDE_TIME = 500;
    // Board position in design units.
    static constexpr double FIELD_X = 17, FIELD_Y = 170;

    OWGameMatch3();
    static std::shared_ptr<engine::gui::OWindow> make(const engine::utils::Args& args);

    void init() override;
    void createField() override;
    void coverStage();
    void startGame() override;
    void advanceTime(double time) override;
    void onTap(engine::events::OTouchEvent& event) override;
    void dispose() override;
    void openPause() override;

    void updateTime(int time);
    void updateCollectedGems(int collected, int total);

    // For tests and the road test.
    field::match3::FieldMatch3* field() const { return mFieldMatch3.get(); }
    bool started() const { return mStarted; }
    // False before startGame() although the counter is already 4 by then; afterwards true until it
    // has gone to -1, pauses between pictures included.
    bool introRunning() const { return mStarted && m321goCounter >= 0; }
    int selectedBoost() const { return mSelectedBoostID; }
    engine::display::OSprite* draggedBoost() const { return mSelectedBoost.get(); }
    platform::display::DisplayObject* boostIcon(int index) const;
    engine::display::OFrameAnimation* boostCover(int index) const;
    platform::display::DisplayObject* boostGlow(int index) const;
    engine::display::OButton* pauseButton() const { return btnPause.get(); }
    engine::display::OButton* mixButton() const { return mix.get(); }
    engine::display::OImage* timeBar() const { return progressLine.get(); }
    double baseProgress() const { return mBaseProgress; }
    bool pauseDeferred() const { return mDeactivated; }
    int boostSize() const { return BOOST_SIZE; }
    engine::display::OSprite* effectLayer() const { return mEffectConatiner.get(); }

    template <class T>
    using Res = engine::gui::Resourse<T>;
    // A name may yield nothing, so these members are tested before use.
    Res<engine::display::OImage> bg{this, "bg"};
    Res<engine::display::OImage> bg_line{this, "bg_line"};
    // boost1 to boost3, with closeBoost1 to closeBoost3, are indices 0 to 2 in iconOf() and
    // coverOf(). boost3 is a still picture, so code that plays or resets an icon casts it first.
    Res<engine::display::OFrameAnimation> boost1{this, "bombBoost"};
    Res<engine::display::OFrameAnimation> boost2{this, "dynamiteBoost"};
    Res<engine::display::OImage> boost3{this, "superBoost"};
    Res<engine::display::OFrameAnimation> closeBoost1{this, "closeBoost1"};
    Res<engine::display::OFrameAnimation> closeBoost2{this, "closeBoost2"};
    Res<engine::display::OFrameAnimation> closeBoost3{this, "closeBoost3"};
    Res<engine::display::OFrameAnimation> wick{this, "wick"};
    Res<engine::display::OTextField> gemsCounterTxt{this, "gemsCounterTxt"};
    Res<engine::display::OTextField> timeTxt{this, "timeTxt"};
    Res<engine::display::OImage> one{this, "one"};
    Res<engine::display::OImage> two{this, "two"};
    Res<engine::display::OImage> three{this, "three"};
    Res<engine::display::OImage> go{this, "go"};

    std::shared_ptr<engine::display::OButton> btnPause;
    std::shared_ptr<engine::display::OButton> mix;
    std::shared_ptr<engine::display::OImage> progressLine;

private:
    void next321go();
    void touchBeginHandler(engine::events::OTouchEvent& event);
    void touchMoveHandler(engine::events::OTouchEvent& event);
    void touchEndHandler(engine::events::OTouchEvent& event);
    bool shown() const;
    std::shared_ptr<platform::display::DisplayObject> glow(int k) const;
    std::shared_ptr<platform::display::DisplayObject> iconOf(int i) const;
    std::shared_ptr<engine::display::OFrameAnimation> coverOf(int i) const;
    void stopListeningDrag();

    int BOOST_SIZE;
    // The same board the base class holds as mField, kept here under its full type.
    std::shared_ptr<field::match3::FieldMatch3> mFieldMatch3;
    std::shared_ptr<engine::display::OSprite> mEffectConatiner;
    std::shared_ptr<engine::display::OImage> mGemsCounter;
    // -1 while no booster is chosen; touchEndHandler() sets it back after a drag.
    int mSelectedBoostID = -1;
    std::shared_ptr<engine::display::OSprite> mSelectedBoost;
    // In design units, like the event coordinates.
    double mLastTouchX = 0, mLastTouchY = 0;
    // Pixel width of the full bar, read in createField(); updateTime() scales it by time /
    // LEVEL_TIME.
    double mBaseProgress = 0;
    std::optional<int> mMinutes, mSeconds;
    // Charge fractions last shown; starting at 0 means an uncharged booster triggers no work.
    std::array<double, 3> mLastProgressBoost{0, 0, 0};
    // -1 also stands for a countdown that has finished.
    int m321goCounter = -1;
    std::shared_ptr<engine::display::OImage> m321goImage;
    std::shared_ptr<engine::animation::Tween> m321goTween;
    // Set by openPause() on a hidden window, cleared by advanceTime() when the pause opens.
    bool mDeactivated = false;
    bool mStarted = false;
};

}  // namespace game::windows
