/*
 * Runs one pop-up in three forms, chosen by mType: the pause in a level, the pause in the match-3
 * game and the reward for invites. init() lays out the form and onTap() routes the buttons. A
 * replay for a life waits for both the request and the animation, whichever ends last; the map and
 * the skip first read the stored progress, and mGoToMap tells afterSync() which of the two was
 * meant. Answers from requests and alerts pass through guarded(), and dispose() clears mReplay, so
 * code that still needs it copies it first.
 */
#include "game/windows/OWPause.h"

#include <cstdlib>

#include "engine/animation/Tween.h"
#include "engine/core/OApplication.h"
#include "engine/events/Any.h"
#include "engine/events/OTouchEvent.h"
#include "engine/localize/OLocalizer.h"
#include "engine/localize/OText.h"
#include "engine/social/OSocial.h"
#include "engine/utils/Log.h"
#include "game/Kestrune.h"
#include "game/Synchronization.h"
#include "game/data/LevelProgress.h"
#include "game/data/LevelsResults.h"
#include "game/data/OGameInfo.h"
#include "game/edition/PlatformSpecific.h"
#include "game/edition/SocialSpecific.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWGameMatch3.h"
#include "game/windows/OWMap.h"
#include "game/windows/OWShop.h"
#include "game/windows/ButtonLabel.h"
#include "game/libraries/OLCommon.h"
#include "game/windows/WindowText.h"
#include "gui/GuiMaker.h"
#include "net/data/ConnectionSettings.h"
#include "net/data/DataStackLoader.h"
#include "service/statistics/StatisticHelper.h"
#include "game/data/Credit.h"

namespace game::windows {

using edition::PlatformSpecific;
using edition::SocialSpecific;
using engine::core::OApplication;
using net::data::ConnectionSettings;
using service::statistics::StatisticHelper;

namespace {

// Changes visibility and touch together, so a hidden button cannot be tapped. Null is accepted
// because a form may lack some of the fields.
void setShown(platform::display::DisplayObject* d, bool on) {
    if (!d) return;
    d->setVisible(on);
    d->setTouchable(on);
}

// The offsets are in unscaled units: dx 20 at an application scale of 2 moves the object by 40.
void moveBy(platform::display::DisplayObject* d, double dx, double dy) {
    if (!d) return;
    const double s = OApplication::scale();
    d->setX(d->x() + dx * s);
    d->setY(d->y() + dy * s);
}

// Gives the level number used in the statistics, worked out from pack and level, or 0 when there
// is no game info.
int shownLevel() {
    auto* info = data::OGameInfo::current();
    return info ? data::LevelProgress::shownNumber(info->currentPack(), info->currentLevel()) : 0;
}

}  // namespace

OWPause::OWPause(std::string type, Callback replay, int number)
    : mType(std::move(type)), mReplay(std::move(replay)), mNumber(number) {}

// Reads untyped arguments by position: type, replay callback, number. With none given, or with a
// type or callback of another C++ type, the defaults stay: the main pause, no replay and 1.
std::shared_ptr<OWPause> OWPause::make(const Args& args) {
    std::string type = TYPE_PAUSE_MAIN;
    Callback replay;
    int number = 1;
    if (!args.empty()) {
        if (auto* s = std::any_cast<std::string>(&args[0])) type = *s;
        // A string literal is stored in std::any as const char*, which a cast to std::string does
        // not match, so both are tried.
        if (auto* c = std::any_cast<const char*>(&args[0])) type = *c;
    }
    if (args.size() > 1)
        if (auto* c = std::any_cast<Callback>(&args[1])) replay = *c;
    // Only the reward form uses the number, as the factor on INVITE_REWARD.
    if (args.size() > 2 && args[2].has_value()) number = engine::events::fromAny<int>(args[2]);
    return engine::gui::OWindow::create<OWPause>(std::move(type), std::move(replay), number);
}

// Empty while no shared pointer owns the object, so it is of no use inside the constructor.
std::weak_ptr<OWPause> OWPause::weakSelf() { return std::dynamic_pointer_cast<OWPause>(weak_from_this().lock()); }

// Wraps a step so that it runs only while the window exists and is not disposed. The weak pointer
// keeps a waiting request from holding the window alive, and the locked one keeps it alive during
// the call, so the step itself may dispose it.
template <class F>
OWPause::Callback OWPause::guarded(F f) {
    std::weak_ptr<OWPause> self = weakSelf();
    return Callback([self, f](const std::string& value) {
        if (auto pause = self.lock(); pause && !pause->isDisposed()) f(*pause, value);
    });
}

void OWPause::init() {
    OWPopUp::init();
    // Made at start-up before the common art exists: then it goes on without them.
    if (auto* common = libraries::OLCommon::instance(); common && common->inited()) try {
        mBtnClose = gui::GuiMaker::getPopupClose(584, 17);
        if (mBtnClose) addChild(mBtnClose);
        mBg = gui::GuiMaker::getPopupBg(gui::GuiMaker::POPUP_BG_SHORT);
        // Index 0 puts the background behind the children that are already there.
        if (mBg) addChildAt(mBg, 0);
    } catch (const std::exception& e) {
        // A failure to build the close button or background is logged and the set-up goes on, so
        // the chosen form is still laid out.
        engine::utils::Log::w(std::string("[OWPause] ") + e.what());
    }
    showBlocker();
    fitButtonLabel(continueBtn.get().get());
    fitButtonLabel(replayBtn.get().get());
    fitButtonLabel(menuBtn.get().get());
    fitButtonLabel(acceptBtn.get().get());
    // A type that is neither of these two falls through to the main pause layout.
    if (mType == TYPE_PAUSE_MATCH3) initPauseMatch3();
    else if (mType == TYPE_CONGRATULATION) initCongratulationType();
    else initPauseType();
}

void OWPause::initPauseType() {
    setShown(skipBtnCoins.get().get(), false);
    setShown(acceptBtn.get().get(), false);
    // The label shows the price at opening time; onScipConfirm reads the price again before it
    // takes the gems.
    if (auto* info = data::OGameInfo::current(); info && skipBtn) skipBtn->setText(std::to_string(info->prScipPrice()));
    if (tittle_txt) tittle_txt->setText(text("strPause"));
}

// The match-3 game has no skip, so the skip parts are hidden and the two remaining buttons close
// the gap.
void OWPause::initPauseMatch3() {
    setShown(acceptBtn.get().get(), false);
    setShown(skipBtn.get().get(), false);
    setShown(skipBtnCoins.get().get(), false);
    setShown(skipCaption.get().get(), false);
    if (tittle_txt) tittle_txt->setText(text("strPause"));
    // The hidden skip button still marks the centre. With its x at 300 and a scale of 1, replay
    // goes to 250 and menu to 350.
    if (skipBtn && replayBtn) replayBtn->setX(skipBtn->x() - 50 * OApplication::scale());
    if (skipBtn && menuBtn) menuBtn->setX(skipBtn->x() + 50 * OApplication::scale());
}

void OWPause::initCongratulationType() {
    if (tittle_txt) tittle_txt->setText(text("strRewardInvite"));
    for (auto* b : std::initializer_list<platform::display::DisplayObject*>{
             continueBtn.get().get(), replayBtn.get().get(), skipBtn.get().get(), skipBtnCoins.get().get(),
             menuBtn.get().get(), skipCaption.get().get()})
        setShown(b, false);
    // With close and the other buttons hidden, the accept button is the one left to end this form.
    setShown(mBtnClose.get(), false);
    for (auto* d : std::initializer_list<platform::display::DisplayObject*>{
             rewardText1.get().get(), rewardText2.get().get(), rewardText3.get().get(), icoUndo.get().get(),
             acceptBtn.get().get()})
        if (d) {
            d->setVisible(true);
            // A part that is not yet in the display tree is attached here, or it would stay unseen
            // though visible. addChild needs a shared pointer, so one is taken from the object
            // itself.
            if (!d->parent()) addChild(std::dynamic_pointer_cast<platform::display::DisplayObject>(d->shared_from_this()));
        }
    // The loop above only makes parts visible; of these, just the button has to take touches.
    if (acceptBtn) acceptBtn->setTouchable(true);
    // The coins are added as soon as the window opens; the accept button only writes them to the
    // service. The product is worked out in 64 bits, so a large number cannot overflow before
    // credited() gets it.
    if (auto* info = data::OGameInfo::current()) info->setPrCoin(data::credited(info->prCoin(), std::int64_t{INVITE_REWARD} * mNumber));
    if (rewardText2) {
        rewardText2->setText(std::to_string(INVITE_REWARD) + "x" + std::to_string(mNumber));
        moveBy(rewardText2.get().get(), 20, 0);
    }
    StatisticHelper::socialBonusAccept(INVITE_REWARD, mNumber);
}

void OWPause::onTap(engine::events::OTouchEvent& event) {
    const auto* target = event.target();
    if (!target) return;
    // Compares addresses, and a field that is not there matches nothing.
    auto is = [target](const auto& field) { return field && target == field.get().get(); };
    if ((mBtnClose && target == mBtnClose.get()) || is(continueBtn)) {
        dispose();
    } else if (is(replayBtn)) {
        if (mType == TYPE_PAUSE_MAIN) replayForLife();
        else if (mType == TYPE_PAUSE_MATCH3)
            if (auto* app = Kestrune::current())
                app->openWindow<OWAlerts>(OWAlerts::REPLAY_MATCH3,
                                          guarded([](OWPause& p, const std::string& a) { p.acceptedReplay(a); }), 0);
    } else if (is(menuBtn)) {
        if (mType == TYPE_PAUSE_MAIN || mType == TYPE_PAUSE_MATCH3) {
            // Set before getSyncData, because without a connection that call goes straight to
            // afterSync, which reads the flag.
            mGoToMap = true;
            getSyncData();
        }
    } else if (is(skipBtn)) {
        if (mType == TYPE_PAUSE_MAIN) {
            mGoToMap = false;
            getSyncData();
        }
    } else if (is(acceptBtn)) {
        if (mType != TYPE_CONGRATULATION) {
            dispose();
            return;
        }
        auto* social = Kestrune::social.get();
        // Without a connection or a user there is nothing to write to, so the window just closes
        // and the coins stay in the local data.
        if (!SocialSpecific::checkSocialConnect() || !social || !social->user) {
            dispose();
            return;
        }
        // Both outcomes close the window: success through completeSyncPrize, failure through the
        // reward branch of failUpdateMe.
        Synchronization::writeData(guarded([](OWPause& p, const std::string&) { p.completeSyncPrize(); }),
                                   guarded([](OWPause& p, const std::string& e) { p.failUpdateMe(e); }));
    }
}

// Replay for a life.

void OWPause::replayForLife() {
    auto* info = data::OGameInfo::current();
    if (!info) return;
    if (!PlatformSpecific::checkLifeTake()) {
        // dispose() clears mReplay, so the callback is copied first and called once the window is
        // closed.
        auto replay = mReplay;
        dispose();
        if (replay) replay();
        return;
    }
    // With no life left the shop opens on top and this window stays, so the player can try again
    // after buying.
    if (info->prLife() <= 0) {
        if (auto* app = Kestrune::current()) app->openWindow<OWShop>(OWShop::TYPE_BUY_LIVES);
        return;
    }
    // The buttons stay off while the request and the animation run, or a second tap could spend
    // another life.
    disableTouch(true);
    StatisticHelper::restartFromPause(shownLevel());
    ++StatisticHelper::tryLevelCount;
    if (SocialSpecific::checkSocialConnect() && Kestrune::dataStack) {
        auto stack = Kestrune::dataStack;
        stack->addToStack(
            [](const Callback& complete, const Callback& fail) {
                if (Kestrune::social) Kestrune::social->useEnergy(1, complete, fail);
                else if (fail) fail({std::any(net::data::DataStackLoader::NO_LOGIN)});
            },
            "useEnergy", &ConnectionSettings::dataSyncConnection,
            guarded([](OWPause& p, const std::string&) { p.completeSpendLife(); }),
            guarded([](OWPause& p, const std::string& e) { p.failSpendLife(e); }));
        if (!stack->checkExecute()) stack->execute();
    } else {
        // Offline the life is taken at once. mLifeRequestDone is then already set when the
        // animation starts, and the end of the animation starts the replay.
        completeSpendLife();
    }
    if (!isDisposed()) animateLifeTake();
}

// The local life is taken only after the service has accepted the request. The count stops at 0,
// and going from 1 to 0 reports that the lives have run out.
void OWPause::completeSpendLife() {
    if (auto* info = data::OGameInfo::current()) {
        info->setPrLife(std::max(0, info->prLife() - 1));
        if (info->prLife() == 0) StatisticHelper::noLivesEvent(shownLevel());
    }
    lifeRequestDone();
}

void OWPause::failSpendLife(const std::string& error) {
    if (error != net::data::DataStackLoader::NO_LOGIN) return;
    // Without a login the life is taken from the local data alone and the replay goes on, much as
    // it does offline.
    if (auto* info = data::OGameInfo::current()) info->setPrLife(std::max(0, info->prLife() - 1));
    lifeRequestDone();
}

// Half of a meeting point with onCompleateLifeTween: the first to arrive only sets its flag, and
// the second calls finishReplay. This way the replay starts once, whichever ends first.
void OWPause::lifeRequestDone() {
    if (mLifeTweenDone) finishReplay();
    else mLifeRequestDone = true;
}

void OWPause::animateLifeTake() {
    // With no button to start from there is no animation, so it counts as finished and only the
    // request is waited for.
    if (!replayBtn) {
        onCompleateLifeTween();
        return;
    }
    const double s = OApplication::scale();
    mLifeAnimation = std::make_shared<engine::display::OSprite>();
    mLifeAnimation->setTouchable(false);
    if (life) {
        life->setVisible(true);
        life->setX(80 * s);
        life->setY(0);
        mLifeAnimation->addChild(life.get());
    }
    if (timeTxt) {
        timeTxt->setVisible(true);
        timeTxt->setText("- 1");
        timeTxt->setFontSize(timeTxt->fontSize() + 5 * s);
        timeTxt->setX(0);
        timeTxt->setY(10 * s);
        mLifeAnimation->addChild(timeTxt.get());
    }
    // Takes the pivot off to find the button's left and top edges: x 200 with pivot 40 and scale
    // 0.5 gives 180.
    mLifeAnimation->setX(replayBtn->x() - replayBtn->pivotX() * replayBtn->scaleX());
    mLifeAnimation->setY(replayBtn->y() - replayBtn->pivotY() * replayBtn->scaleY());
    addChild(mLifeAnimation);
    // The sprite rises by 50 scaled units and fades to half over the tween's time. advanceTime()
    // below moves the tween forward, so it must be stored in the field.
    mLifeTween = std::make_shared<engine::animation::Tween>(mLifeAnimation, 1.2);
    mLifeTween->moveTo(mLifeAnimation->x(), mLifeAnimation->y() - 50 * s);
    mLifeTween->fadeTo(0.5);
}

void OWPause::onCompleateLifeTween() {
    // Cleared first, so advanceTime finds no tween on the next frame and this does not run again.
    mLifeTween.reset();
    if (mLifeRequestDone) finishReplay();
    else mLifeTweenDone = true;
}

void OWPause::finishReplay() {
    // The copy outlives dispose(), which empties mReplay; the window is closed before the level
    // restarts.
    auto replay = mReplay;
    dispose();
    if (replay) replay();
}

void OWPause::disableTouch(bool value) {
    for (auto* b : std::initializer_list<platform::display::DisplayObject*>{
             mBtnClose.get(), continueBtn.get().get(), menuBtn.get().get(), replayBtn.get().get(),
             skipBtn.get().get()})
        if (b) b->setTouchable(!value);
}

// Reading the stored progress before the map or the skip.

void OWPause::getSyncData() {
    // Connected, the stored progress is fetched first and the callbacks go on from there;
    // otherwise the local data is used at once.
    if (SocialSpecific::checkSocialConnect() && Kestrune::dataStack) {
        auto stack = Kestrune::dataStack;
        stack->addToStack(
            [](const Callback& complete, const Callback& fail) {
                if (Kestrune::social) Kestrune::social->getMyInfo(complete, fail, false);
                else if (fail) fail({std::any(net::data::DataStackLoader::NO_LOGIN)});
            },
            "getMyInfo", &ConnectionSettings::dataSyncConnection,
            guarded([](OWPause& p, const std::string&) { p.compleateMyGameInfo(); }),
            guarded([](OWPause& p, const std::string& e) { p.failMyGameInfo(e); }));
        if (!stack->checkExecute()) stack->execute();
        return;
    }
    afterSync();
}

void OWPause::compleateMyGameInfo() {
    // The stored progress has to be read in before afterSync, so that the map or the skip works on
    // it and not on older local data.
    Synchronization::readData();
    afterSync();
}

void OWPause::failMyGameInfo(const std::string& error) {
    // A missing login is treated like being offline and goes on with local data. After other
    // errors the window stays open with its buttons still active.
    if (error == net::data::DataStackLoader::NO_LOGIN) afterSync();
}

void OWPause::afterSync() {
    if (mGoToMap) {
        goToMap();
        return;
    }
    if (auto* app = Kestrune::current())
        app->openWindow<OWAlerts>(OWAlerts::SKIP_CONFIRMATION,
                                  guarded([](OWPause& p, const std::string& a) { p.onScipConfirm(a); }), 0);
}

void OWPause::goToMap() {
    // Fetched while the window is still open; the pause is closed before the map opens.
    auto* app = Kestrune::current();
    dispose();
    if (app) app->openWindow<OWMap>();
}

// Skip.

void OWPause::onScipConfirm(const std::string& answer) {
    if (answer != OWAlerts::ANSWER_ACCEPT) return;
    auto* info = data::OGameInfo::current();
    if (!info) return;
    // Read again here, as the fetched progress may have changed the game info since the label was
    // set.
    const int price = info->prScipPrice();
    // Too few gems lead to the shop with nothing paid; exactly the price is enough.
    if (info->prPrimeCoin() < price) {
        if (auto* app = Kestrune::current()) app->openWindow<OWShop>(OWShop::TYPE_BUY_GEMS);
        return;
    }
    // Paid before the write, so that the saved data already holds the lower balance.
    info->setPrPrimeCoin(info->prPrimeCoin() - price);
    auto* social = Kestrune::social.get();
    if (SocialSpecific::checkSocialConnect() && social && social->user) {
        Synchronization::writeData(guarded([](OWPause& p, const std::string&) { p.completeUpdateMe(); }),
                                   guarded([](OWPause& p, const std::string& e) { p.failUpdateMe(e); }), 1);
        return;
    }
    // Without a connection or a user there is no answer to wait for, so the skip is applied
    // directly.
    completeUpdateMe();
}

void OWPause::completeUpdateMe() {
    // Success and failure of the write both lead here, so the flag keeps one payment from skipping
    // two levels.
    if (mSkipApplied) return;
    mSkipApplied = true;
    auto* info = data::OGameInfo::current();
    auto* levels = data::LevelsResults::instance();
    if (info && levels) {
        const auto out = data::LevelProgress::applySkip(*info, *levels, info->currentPack(), info->currentLevel(),
                                                        Kestrune::numAvalaiblePacks);
        // The skip is reported only if applySkip opened something; the map opens in either case.
        if (out.opened) {
            const int n = shownLevel();
            StatisticHelper::levelSkipEvent(n, info->getLevelReplayCount(n), info->prPrimeCoin(), Kestrune::levelHints,
                                            Kestrune::levelTime);
        }
    }
    goToMap();
}

void OWPause::failUpdateMe(const std::string& error) {
    engine::utils::Log::i("[OWPause] updateMe: " + error);
    // The gems are paid: the skip stands on the local data, and the next write carries it.
    if (mType == TYPE_CONGRATULATION) dispose();
    else completeUpdateMe();
}

void OWPause::completeSyncPrize() { dispose(); }

// Paid bonus-game replay.

void OWPause::acceptedReplay(const std::string& answer) {
    // Unlike the skip, which needs ANSWER_ACCEPT, an answer other than ANSWER_CANCEL goes ahead
    // here.
    if (answer == OWAlerts::ANSWER_CANCEL) return;
    auto* info = data::OGameInfo::current();
    // The cost is stored as text. It is read as a number and cut to a whole one, so "12.9" takes
    // 12 and text that is no number takes 0.
    if (info) info->setPrCoin(info->prCoin() - static_cast<std::int32_t>(std::strtod(info->getMatch3ReplayParams().cost.c_str(), nullptr)));
    auto* app = Kestrune::current();
    dispose();
    if (info) StatisticHelper::MinigamePlay(info->currentPack());
    if (app) app->openWindow<OWGameMatch3>();
}

void OWPause::advanceTime(double time) {
    OWPopUp::advanceTime(time);
    // Checked after the base call, which may have disposed the window.
    if (isDisposed() || !mLifeTween) return;
    // The local copy keeps the tween alive while its end is handled, since onCompleateLifeTween
    // clears the field. The comparison below skips that step if the field changed during the
    // advance.
    auto tween = mLifeTween;
    tween->advanceTime(time);
    if (tween->isComplete() && tween == mLifeTween) onCompleateLifeTween();
}

void OWPause::dispose() {
    if (isDisposed()) return;
    // The sprite is taken out of the display tree before its pointer is dropped, as the parent
    // would otherwise still hold it.
    if (mLifeAnimation) mLifeAnimation->removeFromParent();
    mLifeAnimation.reset();
    mLifeTween.reset();
    // Releases whatever the callback holds on to; anyone who still wants the replay must have
    // copied it before this call.
    mReplay = {};
    OWPopUp::dispose();
}

}  // namespace game::windows
