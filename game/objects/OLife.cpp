/*
 * Turns elapsed clock time into lives and keeps a one-second countdown to the next one. The
 * lasting schedule is a pair in the player data, a start in milliseconds (prTime) and a length in
 * seconds (prLastTime); mTimer and mNextLifeTime are the live view of it. catchUp settles that
 * pair against the clock, and runCountdown saves it and makes the timer. When the timer completes,
 * completeNow credits a life and chains the next period, until atCap ends the countdown and runs
 * the bound callback.
 */
#include "game/objects/OLife.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/display/ITextField.h"
#include "engine/game/SaveServices.h"
#include "engine/utils/Log.h"
#include "game/data/NumberText.h"
#include "game/data/OGameInfo.h"
#include "game/data/Credit.h"

namespace game::objects {

namespace {

using data::OGameInfo;

// The timer that watches the lives count: the last one made.
OLife* gWatching = nullptr;

std::int32_t atLeastOne(std::int32_t v, const char* what) {
    if (v >= 1) return v;
    engine::utils::Log::w(std::string("[OLife] ") + what + " below 1 taken as 1: " + std::to_string(v));
    return 1;
}

// A number that toInt gives no result for counts as 0, which the countdown code then clamps up to
// 1.
std::int32_t whole(double v) { return data::NumberText::toInt(v).value_or(0); }

}  // namespace

OLife::OLife() {
    if (auto* info = OGameInfo::current()) {
        mUpdateTime = atLeastOne(info->GetDefaultValue("lifeUpdateTime"), "minutes per life");
        mLifeNum = atLeastOne(info->GetDefaultValue("life"), "lives cap");
    }
    // The catch-up runs before this object starts watching, so a change it makes to the lives is
    // not reported back to it.
    startApp();
    gWatching = this;
    OGameInfo::livesChanged = [](std::int32_t before, std::int32_t after) {
        if (gWatching) gWatching->livesChanged(before, after);
    };
}

OLife::~OLife() {
    // Destroying an older timer must leave the hook of a newer one in place.
    if (gWatching == this) {
        gWatching = nullptr;
        OGameInfo::livesChanged = nullptr;
    }
    destroyTimer();
}

void OLife::startApp(int) { catchUp(true); }

void OLife::setUpdateTime(std::int32_t minutes) { mUpdateTime = atLeastOne(minutes, "minutes per life"); }

void OLife::setILifeNum(std::int32_t cap) { mLifeNum = atLeastOne(cap, "lives cap"); }

// Lives come at the saved start + length, then every period after it; the
// remainder carries over, so any pattern of catch-ups gains floor(elapsed /
// period) in all. A start later than now (the clock set back) gains nothing
// and keeps the saved schedule, so setting the clock forward again gives
// back only the time that really passed.
void OLife::catchUp(bool atStart) {
    auto* info = OGameInfo::current();
    if (!info) return;
    const double p = period();
    const double startMs = info->prTime();
    // The saved length is held to the current period, so a missing one (0) or one saved under a
    // longer period still gives a usable schedule.
    const double length = std::clamp<double>(info->prLastTime(), 1, p);
    const double elapsed = std::round((engine::game::SaveServices::nowMs() - startMs) / 1000.0);
    double gained = 0;
    double anchorMs = startMs, anchorLength = length, remaining = length;
    if (elapsed >= length) {
        const double over = elapsed - length;
        // With a period of 1800, a length of 600 and 4500 seconds elapsed, over is 3900 and gained
        // is 3. The new anchor lies 4200 seconds after the old start, and 1500 seconds remain.
        gained = 1 + std::floor(over / p);
        anchorMs = startMs + (length + (gained - 1) * p) * 1000;
        anchorLength = p;
        remaining = p - (over - (gained - 1) * p);
    } else if (elapsed > 0) {
        remaining = length - elapsed;
    }

    const std::int32_t lives = info->prLife();
    // With a cap of 10, 9 lives and 3 gained become 10, while 12 lives held already stay 12.
    if (lives + gained > mLifeNum) {
        if (lives <= mLifeNum) info->setPrLife(mLifeNum);
    } else if (gained > 0) {
        info->setPrLife(whole(lives + gained));
    }
    showLives();

    if (!atStart) destroyTimer();
    if (info->prLife() < mLifeNum) runCountdown(remaining, anchorMs, anchorLength);
    else atCap();
}

void OLife::startCountdown(double seconds) {
    const double t = std::clamp<double>(whole(std::round(seconds)), 1, period());
    // Start and length are both rewritten, so later catch-ups measure from this moment and the
    // former schedule is dropped.
    runCountdown(t, engine::game::SaveServices::nowMs(), t);
}

void OLife::runCountdown(double seconds, double startMs, double length) {
    auto* info = OGameInfo::current();
    if (!info) return;
    destroyTimer();
    // The ticks left and the saved length may differ: 1500 ticks can run on a schedule of 1800
    // seconds whose start lies 300 seconds back.
    const std::int32_t t = std::clamp(whole(std::round(seconds)), 1, period());
    info->setPrLastTime(std::clamp(whole(length), 1, period()));
    info->setPrTime(startMs);
    mTimer = RepeatTimer::create(1000, t);
    // The callbacks carry their timer's address just for comparison, so a late call from a
    // replaced timer is ignored. Capturing the shared_ptr instead would make the timer own itself.
    const RepeatTimer* id = mTimer.get();
    mTimer->onTimer = [this, id] { onTick(id); };
    mTimer->onComplete = [this, id] { onComplete(id); };
    mNextLifeTime = t;
    mTimer->start();
}

void OLife::updateLeftTime() { startCountdown(period()); }

// While a countdown exists a further spend changes nothing here, so the wait already served is not
// lost.
void OLife::livesChanged(std::int32_t before, std::int32_t after) {
    // A spend below the cap with no countdown running starts one now.
    if (after < before && after < mLifeNum && !mTimer) updateLeftTime();
}

void OLife::onTick(const RepeatTimer* timer) {
    if (timer != mTimer.get()) return;
    mNextLifeTime -= 1;
    showTime();
}

void OLife::onComplete(const RepeatTimer* timer) {
    if (timer != mTimer.get()) return;
    // The next period begins where this one ended on the saved schedule.
    auto* info = OGameInfo::current();
    completeNow(info ? info->prTime() + info->prLastTime() * 1000.0 : engine::game::SaveServices::nowMs());
}

// Credits the life that fell due. nextStartMs is the scheduled end after a finished countdown,
// which keeps timer lag from adding up, and the present time when setNextTimeLife is told that no
// seconds remain.
void OLife::completeNow(double nextStartMs) {
    auto* info = OGameInfo::current();
    if (!info) return;
    if (info->prLife() < mLifeNum) {
        info->setPrLife(data::credited(info->prLife(), 1));
        showLives();
        if (info->prLife() >= mLifeNum) atCap();
        else runCountdown(period(), nextStartMs, period());
    } else {
        // Lives came from elsewhere meanwhile.
        atCap();
    }
}

void OLife::atCap() {
    // The callback is taken out first because removeTimeTxt clears it, and it runs last so that
    // labels or a callback it binds are not wiped.
    auto callBack = std::move(mCallBack);
    removeTimeTxt();
    destroyTimer();
    if (callBack) callBack();
}

void OLife::setNextTimeLife(double secondsToGo) {
    if (std::isnan(secondsToGo)) {
        engine::utils::Log::w("[OLife] the time to the next life is not a number");
        return;
    }
    const double s = std::clamp(std::round(secondsToGo), 0.0, static_cast<double>(period()));
    if (!mTimer) {
        mNextLifeTime = s;
        return;
    }
    if (s <= 0) {
        destroyTimer();
        completeNow(engine::game::SaveServices::nowMs());
    } else {
        startCountdown(s);
    }
}

void OLife::doTimeTxt(TextField field, TextField field2, TextField field3, TextField field4,
                      std::function<void()> callBack) {
    // The members are weak pointers, so binding does not keep a closed screen's labels alive, and
    // later writes skip labels that are gone.
    mTimeField = field;
    mLivesField = field2;
    mField3 = field3;
    mField4 = field4;
    mCallBack = std::move(callBack);
    if (field) showTime();
}

void OLife::removeTimeTxt() {
    for (auto* f : {&mTimeField, &mField3, &mField4}) {
        if (auto field = f->lock()) field->setText("");
        f->reset();
    }
    // This label is unbound without being emptied, so its last number stays on display.
    mLivesField.reset();
    mCallBack = nullptr;
}

// The stopped timer is kept because resumeTimer takes its presence as the sign that a countdown
// was under way.
void OLife::pauseTaimer() {
    if (mTimer) mTimer->stop();
}

void OLife::resumeTimer() {
    if (mTimer) catchUp(false);
}

void OLife::destroyTimer() {
    if (!mTimer) return;
    mTimer->stop();
    mTimer.reset();
}

std::optional<double> OLife::refillNotificationDelay() const {
    auto* info = OGameInfo::current();
    if (!info) return std::nullopt;
    const std::int32_t lives = info->prLife();
    if (lives >= mLifeNum) return std::nullopt;
    // With a cap of 10, 7 lives, a period of 1800 and 600 seconds to the next life, this gives 2 *
    // 1800 + 600 = 4200.
    const double delay = static_cast<double>(mLifeNum - (lives + 1)) * period() + mNextLifeTime;
    if (delay > 10) return delay;
    return std::nullopt;
}

std::int32_t OLife::checkedLives(std::int32_t lives) const {
    auto* info = OGameInfo::current();
    const std::int32_t held = info ? info->prLife() : 0;
    // With a cap of 10, an incoming 15 becomes 10 when 3 are held and 12 when 12 are held; -2
    // becomes 0.
    return std::clamp(lives, 0, std::max(mLifeNum, held));
}

std::string OLife::timeText(double seconds) {
    // NaN fails the comparison and shows as zero, like a negative value. Minutes are not split
    // into hours: 3700 gives "61 : 40".
    const long long s = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    const long long m = s / 60;
    const long long rest = s - m * 60;
    return std::to_string(m) + " : " + (rest < 10 ? "0" : "") + std::to_string(rest);
}

void OLife::showLives() {
    auto field = mLivesField.lock();
    auto* info = OGameInfo::current();
    if (field && info) field->setText(std::to_string(info->prLife()));
}

void OLife::showTime() {
    if (auto field = mTimeField.lock()) field->setText(timeText(mNextLifeTime));
}

}  // namespace game::objects
