/*
 * Runs a paid boost against the wall clock and writes the time left on a bound button. The saved
 * purchase date is the source of truth: the constructor resumes from it, makeBuy resets it, and
 * both start a one-second RepeatTimer. Its ticks recompute the elapsed time from the date instead
 * of counting, so late ticks don't stretch the boost. Whichever of onTick and onComplete sees the
 * end first calls end(), which clears the saved flag and drops the timer.
 */
#include "game/objects/OTimedUndo.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/OApplication.h"
#include "engine/display/ITextField.h"
#include "engine/display/OButton.h"
#include "engine/game/SaveServices.h"
#include "engine/utils/Log.h"
#include "game/data/NumberText.h"
#include "game/data/OGameInfo.h"
#include "game/objects/OInternalShop.h"

namespace game::objects {

namespace {

using data::OGameInfo;
using engine::display::OButton;

double now() { return engine::game::SaveServices::nowMs(); }

std::string rowOf(const std::string& type) {
    if (type == OTimedUndo::TYPE_TIMEDUNDO1) return OInternalShop::UNDOES_PACK4;
    if (type == OTimedUndo::TYPE_TIMEDUNDO2) return OInternalShop::UNDOES_PACK5;
    return {};
}

// The button's label: its text field object, else the framework's label.
void shrinkFont(OButton& button, double by) {
    if (auto* field = dynamic_cast<engine::display::ITextField*>(button.label().object.get()))
        field->setFontSize(std::max(0.0, field->fontSize() - by));
    else
        button.textField().setFontSize(std::max(0.0, button.textField().fontSize() - by));
}

}  // namespace

OTimedUndo::OTimedUndo(std::string type) : mType(std::move(type)) {
    const std::string row = rowOf(mType);
    if (row.empty()) engine::utils::Log::e("[OTimedUndo] unknown boost: " + mType);
    // The catalogue number is in hours and mUpdateTime in minutes: a row that gives 2 makes 120.
    mUpdateTime = 60.0 * OInternalShop::getNumById(row);
    auto* info = OGameInfo::current();
    if (!info) return;
    // Without its length a boost bought before is neither run nor ended.
    if (mUpdateTime <= 0) {
        engine::utils::Log::e("[OTimedUndo] the store catalogue gives no length for " + mType);
        return;
    }
    mDate = info->getDateTimedUndo(mType);
    // A purchase later than now (the clock set back): it counts from now, so
    // each later start does not give the whole length again.
    if (info->getBoughtTimedUndo(mType) && mDate > now()) {
        mDate = now();
        info->setDateTimedUndo(mType, mDate);
    }
    // Elapsed time is rounded to whole minutes. With a length of 120 and 30.4 minutes gone,
    // elapsed is 30 and the countdown gets 90 * 60 = 5400 seconds.
    const double elapsed = std::round((now() - mDate) / 60000.0);
    if (elapsed >= mUpdateTime) info->setBoughtTimedUndo(mType, false);
    else if (info->getBoughtTimedUndo(mType))
        startCountdown(std::min(mUpdateTime, data::NumberText::toInt(mUpdateTime - elapsed).value_or(0) * 1.0) * 60.0);
}

OTimedUndo::~OTimedUndo() {
    // The timer's callbacks hold a raw this, and timer() lets others keep the timer alive, so it
    // must be stopped here.
    if (mTimer) mTimer->stop();
}

void OTimedUndo::makeBuy(const std::string& type) {
    auto* info = OGameInfo::current();
    // Bought again while it runs: afresh, with its full length from now.
    mDate = now();
    if (info) info->setDateTimedUndo(type, mDate);
    startCountdown(remainingSeconds());
}

// Never more than the boost's length: a purchase date later than now (the
// clock set back) gains nothing.
double OTimedUndo::remainingSeconds() const {
    return std::min(mUpdateTime * 60.0, mUpdateTime * 60.0 - (now() - mDate) / 1000.0);
}

void OTimedUndo::startCountdown(double seconds) {
    // The old timer is stopped first, so two countdowns don't run side by side. The count is at
    // least 1, so a countdown with nothing left still fires once and reaches end().
    if (mTimer) mTimer->stop();
    const std::int32_t count = std::max<std::int32_t>(1, data::NumberText::toInt(std::round(seconds)).value_or(1));
    mTimer = RepeatTimer::create(1000, count);
    // The raw pointer serves only as an identity for the handlers to compare with mTimer.
    // Capturing the shared pointer instead would make the timer own itself through its callbacks.
    const RepeatTimer* id = mTimer.get();
    mTimer->onTimer = [this, id] { onTick(id); };
    mTimer->onComplete = [this, id] { onComplete(id); };
    mTimer->start();
}

void OTimedUndo::onTick(const RepeatTimer* timer) {
    if (timer != mTimer.get()) return;
    mDeltaTime = std::round((now() - mDate) / 60000.0);
    if (mDeltaTime >= mUpdateTime) {
        end();
        return;
    }
    showTime();
}

void OTimedUndo::onComplete(const RepeatTimer* timer) {
    // If onTick has already ended the boost during the last firing, mTimer is null and this
    // completion is ignored, so end() doesn't run twice.
    if (timer != mTimer.get()) return;
    end();
}

void OTimedUndo::end() {
    removeTimeText();
    if (auto* info = OGameInfo::current()) info->setBoughtTimedUndo(mType, false);
    if (mTimer) mTimer->stop();
    mTimer.reset();
}

void OTimedUndo::makeText(std::shared_ptr<OButton> textBtn) {
    if (!textBtn) return;
    mButton = textBtn;
    std::erase_if(mShrunk, [](const auto& w) { return w.expired(); });
    const bool seen = std::any_of(mShrunk.begin(), mShrunk.end(), [&](const auto& w) {
        // Compares ownership, not addresses: neither pointer ordered before the other means the
        // same button. Binding it again must not shrink its font a second time.
        return !w.owner_before(textBtn) && !textBtn.owner_before(w);
    });
    if (!seen) {
        shrinkFont(*textBtn, 10 * engine::core::OApplication::scale());
        mShrunk.push_back(textBtn);
    }
    showTime();
}

void OTimedUndo::removeTimeText() { mButton.reset(); }

void OTimedUndo::showTime() {
    auto button = mButton.lock();
    if (!button) return;
    if (auto text = remainingText(remainingSeconds())) button->setText(*text);
}

// Only the largest unit is kept, rounded down: 5400 gives "1h", 3599 gives "59m", 45.7 gives "45s"
// and 0.5 gives none. The negated test also turns away NaN.
std::optional<std::string> OTimedUndo::remainingText(double remaining) {
    // Nothing left (a boost that ended) leaves the text as it is.
    if (!(remaining > 0)) return std::nullopt;
    const double hours = std::floor(remaining / 3600);
    const double minutes = std::floor((remaining - hours * 3600) / 60);
    const double seconds = std::floor(remaining - minutes * 60 - hours * 3600);
    auto whole = [](double v) { return std::to_string(static_cast<long long>(v)); };
    if (hours > 0) return whole(hours) + "h";
    if (minutes > 0) return whole(minutes) + "m";
    if (seconds > 0) return whole(seconds) + "s";
    return std::nullopt;
}

}  // namespace game::objects
