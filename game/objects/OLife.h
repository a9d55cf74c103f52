#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/objects/RepeatTimer.h"

namespace engine::display {
class ITextField;
}

namespace game::objects {

// Gives lives back one at a time, one per `updateTime` minutes, up to the cap
// `iLifeNum`. The count itself is the player's `prLife`; this only adds to it,
// catches up for the time the game was closed or in the background, and shows
// the time to the next life in the labels a screen binds.
//
// Values from outside are checked: a period of at least 1 minute, a cap of at
// least 1. A clock set back counts as no time passed and never takes lives.
class OLife {
public:
    using TextField = std::shared_ptr<engine::display::ITextField>;

    // Reads the period and the cap from the player data's defaults, then catches up.
    OLife();
    ~OLife();
    OLife(const OLife&) = delete;
    OLife& operator=(const OLife&) = delete;

    // The catch-up at start-up; the argument has no effect.
    void startApp(int type = 0);

    // Minutes per life; a running countdown keeps its count.
    std::int32_t updateTime() const { return mUpdateTime; }
    void setUpdateTime(std::int32_t minutes);
    std::int32_t iLifeNum() const { return mLifeNum; }
    void setILifeNum(std::int32_t cap);

    // Seconds to go to the next life, as the game records it elsewhere. A
    // running countdown starts again from it so that the shown and the real
    // refill agree; otherwise only the shown value changes.
    void setNextTimeLife(double secondsToGo);
    double getNextTimeLife() const { return mNextLifeTime; }
    double nextLifeTime() const { return mNextLifeTime; }

    // Drops any countdown and starts one of a full period.
    void updateLeftTime();

    // Binds the countdown label, the lives label and two optional labels, and
    // a callback run when the refill reaches the cap while they are bound;
    // writes the countdown at once.
    void doTimeTxt(TextField field, TextField field2 = nullptr, TextField field3 = nullptr,
                   TextField field4 = nullptr, std::function<void()> callBack = nullptr);
    // Empties the countdown and the optional labels and forgets every label
    // and the callback; the countdown goes on.
    void removeTimeTxt();

    // Deactivation: stops the countdown where it is.
    void pauseTaimer();
    // Activation: catches up and starts afresh, or goes idle at the cap. Does
    // nothing when no countdown exists.
    void resumeTimer();
    void destroyTimer();

    // The running countdown (one tick a second, as many ticks as seconds), or none.
    const std::shared_ptr<RepeatTimer>& timer() const { return mTimer; }

    // Seconds until the lives are full, for the notification that says so;
    // none at the cap or when that is 10 seconds or less.
    std::optional<double> refillNotificationDelay() const;

    // A lives count from outside (the social record), made to lie between 0
    // and the cap; lives already held above the cap are kept.
    std::int32_t checkedLives(std::int32_t lives) const;

    // "29 : 05".
    static std::string timeText(double seconds);

private:
    std::int32_t period() const { return mUpdateTime * 60; }
    void catchUp(bool atStart);
    void startCountdown(double seconds);
    // A countdown of `seconds` on the schedule begun at startMs with that length.
    void runCountdown(double seconds, double startMs, double length);
    void livesChanged(std::int32_t before, std::int32_t after);
    void onTick(const RepeatTimer* timer);
    void onComplete(const RepeatTimer* timer);
    void completeNow(double nextStartMs);
    void atCap();
    void showLives();
    void showTime();

    std::int32_t mUpdateTime = 30;
    std::int32_t mLifeNum = 10;
    double mNextLifeTime = 0;
    std::shared_ptr<RepeatTimer> mTimer;

    std::weak_ptr<engine::display::ITextField> mTimeField;
    std::weak_ptr<engine::display::ITextField> mLivesField;
    std::weak_ptr<engine::display::ITextField> mField3;
    std::weak_ptr<engine::display::ITextField> mField4;
    std::function<void()> mCallBack;
};

}  // namespace game::objects
