/*
 * Shows a won board's result and offers what to do next. sync obtains the win and, when connected,
 * reads and writes stored progress, while init builds the layout; whichever finishes second starts
 * the reveal. The juggler then calls advanceTime, which carries the stars one by one, the
 * counters, the button pops and the floats. Next and Replay are held as a pending choice until the
 * platform reports the level end. Server replies come back through guarded callbacks, so a closed
 * window ignores them.
 */
#include "game/windows/OWResults.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "engine/OEngine.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/core/OApplication.h"
#include "engine/core/OConfiguration.h"
#include "engine/core/SystemInfo.h"
#include "engine/events/OTouchEvent.h"
#include "engine/localize/OLocalizer.h"
#include "engine/localize/OText.h"
#include "engine/media/OSoundManager.h"
#include "engine/social/OSocial.h"
#include "engine/social/OSocialPost.h"
#include "engine/utils/Log.h"
#include "game/Kestrune.h"
#include "game/Synchronization.h"
#include "game/data/LevelsResults.h"
#include "game/data/OGameInfo.h"
#include "game/data/ProgressService.h"
#include "game/edition/PlatformSpecific.h"
#include "game/edition/SocialSpecific.h"
#include "game/libraries/OLCommon.h"
#include "game/objects/OLife.h"
#include "game/particles/GameParticleSystem.h"
#include "game/windows/ButtonLabel.h"
#include "game/windows/FriendsStrip.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWGameMain.h"
#include "game/windows/OWMap.h"
#include "game/windows/OWMessage.h"
#include "game/windows/OWPause.h"
#include "game/windows/OWShop.h"
#include "game/windows/OWTutorial.h"
#include "game/windows/StripPlace.h"
#include "game/windows/WindowText.h"
#include "gui/GuiMaker.h"
#include "net/data/ConnectionSettings.h"
#include "net/data/DataStackLoader.h"
#include "platform/display/Framework.h"
#include "platform/display/Stage.h"
#include "platform/particles/ParticleSystem.h"
#include "service/statistics/OAchivmentSystem.h"
#include "service/statistics/StatisticHelper.h"

namespace game::windows {

using edition::PlatformSpecific;
using edition::SocialSpecific;
using engine::core::OApplication;
using engine::display::OButton;
using engine::display::OImage;
using engine::display::OSprite;
using engine::display::OTextField;
using net::data::ConnectionSettings;
using net::data::DataStackLoader;
using platform::display::DisplayObject;

namespace {

// The two start times are seconds on mCountClock, which begins when the last star has landed. The
// level points have no start time and count from the first frame.
constexpr double kCounterTotalStart = 1.2;
constexpr double kCounterCoinsStart = 2.0;
// Steps are added once per frame, not per second, so a total of 1000 takes ten frames at 100 a
// frame.
constexpr int kStepPoints = 40, kStepTotal = 100, kStepCoins = 15;
constexpr std::uint32_t kStageColor = 0x002A4F;
// Design rows behind the panels: inside the pop-up background, the friends' panel's top, and how far into it.
constexpr double kGapTop = 600, kGapBottom = 689, kPanelOverlap = 60;

// Turns design units into screen units; the design is 640 wide and 960 high. letterboxY is already
// in screen units, so it is added after scaling, or divided by unit() where design units are
// wanted.
double unit() { return OApplication::scale(); }
double letterboxY() { return OApplication::viewPort().globalY(); }

// A hidden object must also stop taking touches, so both flags change together.
void setShown(DisplayObject* d, bool on) {
    if (!d) return;
    d->setVisible(on);
    d->setTouchable(on);
}

void place(DisplayObject* d, double x, double y) {
    if (!d) return;
    d->setX(x * unit());
    d->setY(y * unit());
}

// A centred pivot that leaves the object where it was.
void centrePivot(DisplayObject* d, double extra = 0) {
    // The pivot is in the object's own units while the bounds include its scale, hence the
    // division, and hence the refusal of a zero scale. A button 120 wide at scale 0.6 gets 100
    // added to its pivot and 60 to its x, so it stays in place. A non-zero extra then shifts it by
    // that share of its size.
    if (!d || d->scaleX() == 0 || d->scaleY() == 0) return;
    const auto b = d->bounds();
    const double w = b.width, h = b.height;
    d->setPivotX(d->pivotX() + w / 2 / d->scaleX());
    d->setPivotY(d->pivotY() + h / 2 / d->scaleY());
    d->setX(d->x() + w / 2 + w * extra);
    d->setY(d->y() + h / 2 + h * extra);
}

// The text on screen is the counter's only store, so a field must hold a plain number. A missing
// field or text that is no number reads as 0.
int shownValue(const OTextField* t) { return t ? std::atoi(t->text().c_str()) : 0; }

void countUp(OTextField* t, int target, int step) {
    if (!t || target <= 0) return;
    const int shown = shownValue(t);
    if (shown >= target) return;
    // The last step is cut to land exactly on the target: 0, 40, 80, 100 for a target of 100 and a
    // step of 40.
    t->setText(std::to_string(target - shown < step ? target : shown + step));
}

std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool connected() { return SocialSpecific::checkSocialConnect(); }

}  // namespace

// Pack and slot are taken once here, so later requests and statistics keep to the board that was
// won even if the current level changes.
OWResults::OWResults() {
    if (auto* info = data::OGameInfo::current()) {
        mPack = info->currentPack();
        mSlot = info->currentLevel();
    }
    mLevelNum = data::LevelProgress::shownNumber(mPack, mSlot);
}

std::shared_ptr<engine::gui::OWindow> OWResults::make(const Args&) {
    // A window made only to list its fields syncs nothing.
    auto window = engine::gui::OWindow::create<OWResults>();
    // sync runs after create and not in the constructor, because guarded needs the window to be
    // owned by a shared pointer already.
    window->sync();
    return window;
}

std::weak_ptr<OWResults> OWResults::weakSelf() {
    return std::dynamic_pointer_cast<OWResults>(weak_from_this().lock());
}

template <class F>
OWResults::Callback OWResults::guarded(F f) {
    // The callback holds the window weakly: a queued request neither keeps a closed window alive
    // nor touches it. Called before a shared pointer owns the window, this would yield a callback
    // that does nothing.
    std::weak_ptr<OWResults> self = weakSelf();
    return Callback([self, f](const std::string& value) {
        if (auto w = self.lock(); w && !w->isDisposed()) f(*w, value);
    });
}

// Progress.

// The win was applied when the board was won; this shows it and, when
// connected, syncs it: the stored progress is read back, then written.
void OWResults::sync() {
    auto* levels = data::LevelsResults::instance();
    const auto win = data::ProgressService::takeLevelWin(mPack, mSlot);
    if (win) {
        mResult = win->result;
        mOutcome = win->outcome;
        mHeartsAdded = win->outcome.heartsAdded;
    } else if (levels) {
        // With no win waiting to be taken, the stored result for this board is shown and nothing
        // is sent.
        mResult = data::LevelProgress::result(*levels, mPack, mSlot);
    }
    auto stack = Kestrune::dataStack;
    // Without a win, a request stack or a connection there is nothing to wait for, so the result
    // is released for showing at once.
    if (!win || !stack || !connected() || !Kestrune::social) {
        markAppliedAndReveal();
        return;
    }
    // The credit is captured by value because win is local and is gone when the reply arrives.
    const auto credit = data::ProgressService::creditOf(*win);
    stack->addToStack(
        [](const Callback& complete, const Callback& fail) {
            // The social service is looked up again when the request runs, since it may have gone
            // while the request was queued. The request still has to end, so its absence is
            // reported as a missing login.
            if (Kestrune::social) Kestrune::social->getMyInfo(complete, fail, false);
            else if (fail) fail({std::any(DataStackLoader::NO_LOGIN)});
        },
        "getMyInfo", &ConnectionSettings::dataSyncConnectionWithoutBloker,
        guarded([credit](OWResults& w, const std::string&) {
            data::ProgressService::readBack(credit);
            w.write();
        }),
        // The win stands in the save whatever the read did.
        guarded([](OWResults& w, const std::string&) { w.markAppliedAndReveal(); }));
    if (!stack->checkExecute()) stack->execute();
}

// The connection is tested again, as it may have been lost during the read. Each way out of here
// leads to markAppliedAndReveal, or the window would stay hidden.
void OWResults::write() {
    if (!connected() || !Kestrune::social) {
        markAppliedAndReveal();
        return;
    }
    if (auto* info = data::OGameInfo::current()) info->setLastSyncDate(nowSeconds());
    Synchronization::writeData(guarded([](OWResults& w, const std::string&) { w.onWriteComplete(); }),
                               guarded([](OWResults& w, const std::string& e) { w.onWriteFail(e); }), mHeartsAdded,
                               -1, false);
}

void OWResults::onWriteComplete() {
    refreshMessages();
    // The reveal waits for the friends' pictures, because buildStrip shows no strip to a signed-in
    // player until mStripPrepared is set.
    prepareStrip([](OWResults& w) { w.markAppliedAndReveal(); });
}

// Runs then on each outcome: pictures already there, no connection, pictures fetched, or fetch
// failed. The first and third also set mStripPrepared. The continuation is a plain function
// pointer, so it cannot capture and receives the window as its argument.
void OWResults::prepareStrip(void (*then)(OWResults&)) {
    if (Kestrune::profileImages) {
        mStripPrepared = true;
        then(*this);
        return;
    }
    if (!connected()) {
        then(*this);
        return;
    }
    FriendsStrip::preparePictures(guarded([then](OWResults& w, const std::string&) {
                                      w.mStripPrepared = true;
                                      then(w);
                                  }),
                                  guarded([then](OWResults& w, const std::string& error) {
                                      // The continuation goes first, so that the login offer is
                                      // made after any strip it builds and is not undone by it.
                                      then(w);
                                      if (error == DataStackLoader::NO_LOGIN) w.showLoginOffer();
                                  }));
}

void OWResults::onWriteFail(const std::string& error) {
    // The result is revealed before the error is looked at: a failed write must not keep the
    // player from seeing the win.
    markAppliedAndReveal();
    if (error == DataStackLoader::NO_LOGIN) {
        showLoginOffer();
    } else if (error == DataStackLoader::INVALID_SESSION) {
        if (auto* app = Kestrune::current())
            app->openWindow<OWAlerts>(OWAlerts::ERROR_TYPE_INVALID_SESSION, Callback([] {
                                          // After an ended session the old queue is reset before
                                          // the data is read again, and the map opens in place of
                                          // this window. The callback uses shared objects only, so
                                          // it needs no guard.
                                          if (Kestrune::dataStack) Kestrune::dataStack->resetStack();
                                          Synchronization::readData();
                                          if (auto* a = Kestrune::current()) a->openWindow<OWMap>();
                                      }),
                                      0);
    }
}

// Layout and sync may finish in either order. mApplied and mBuilt record each one, and the later
// of the two starts the reveal: here if the layout came first, in init if the sync did.
void OWResults::markAppliedAndReveal() {
    mApplied = true;
    if (mBuilt) startReveal();
}

// Layout.

void OWResults::init() {
    OWindow::init();
    layout();
    // From here on the juggler drives advanceTime. dispose takes the window out again.
    if (auto* juggler = OApplication::juggler())
        if (auto self = std::dynamic_pointer_cast<IAnimatable>(shared_from_this())) juggler->add(self);
    engine::media::OSoundManager::musicPlay({"music"});
    mBuilt = true;
    if (mApplied) {
        // Messages may have been counted before the layout fetched the badge's parts, when there
        // was nothing to update, so they are counted again.
        refreshMessages();
        startReveal();
    }
}

void OWResults::layout() {
    const double s = unit();
    const double gy = letterboxY();
    mTopScreen = gui::GuiMaker::getAlertBg(gui::GuiMaker::ALERT_BG, true, true, 0, 689);
    mBg = gui::GuiMaker::getPopupBg(gui::GuiMaker::POPUP_BG_MEDIUM);
    // Both frames are drawn a little wider than the design: they keep to the screen's width.
    for (const auto& frame : {mTopScreen, mBg})
        if (frame && frame->width() > 640 * s) frame->setScaleX(frame->scaleX() * 640 * s / frame->width());
    // Each addChildAt with index 0 goes beneath what was added before it. mBg therefore lies under
    // mTopScreen, and the bands added further down lie under both.
    if (mTopScreen) addChildAt(mTopScreen, 0);
    if (mBg) addChildAt(mBg, 0);
    if (auto* engine = engine::OEngine::instanse(); engine && engine->framework())
        engine->framework()->stage().setColor(kStageColor);

    if (bg_line) {
        auto& band = *bg_line.get();
        band.setVisible(true);
        const double gx = OApplication::viewPort().globalX();
        // bg_line serves as a template: it is resized, used to make the bands, and taken out of
        // the window itself. The extra height and width let the bands cover the letterbox on each
        // side.
        band.setHeight(band.height() * 3 + gy);
        band.setWidth(band.width() + 2 * gx);
        mLineTop = gui::GuiMaker::getDuet(band, 0, 0);
        mLineBottom = gui::GuiMaker::getDuet(band, 0, 0, true);
        if (band.parent()) band.removeFromParent();
        const double h = band.height();
        if (mLineTop) {
            mLineTop->setX(-gx);
            // The screen's top edge is at -gy, so the band's lower edge reaches bgKorrectFactor
            // design units into the screen. The bottom band mirrors this from 960 * s + gy.
            mLineTop->setY(-gy - h + PlatformSpecific::bgKorrectFactor * s);
            addChildAt(mLineTop, 0);
        }
        if (mLineBottom) {
            mLineBottom->setX(-gx);
            mLineBottom->setY(960 * s + gy - PlatformSpecific::bgKorrectFactor * s);
            addChildAt(mLineBottom, 0);
        }
        // On a screen taller than the design the friends' panel moves down
        // by the letterbox: the band fills the space it leaves behind the panels.
        // A screen wider than the design shows the band down both sides.
        if (gy > 0 || gx > 0) {
            // With gy 50, scale 1 and no side margin, the band runs from 600 to 689 + 60 + 50 =
            // 799 and is 199 high. With a side margin it spans the full screen height, from -gy to
            // 960 + gy.
            const double top = gx > 0 ? -gy : kGapTop * s;
            const double bottom = gx > 0 ? 960 * s + gy : (kGapBottom + kPanelOverlap) * s + gy;
            band.setHeight(bottom - top);
            if (auto gap = gui::GuiMaker::getDuet(band, 0, 0)) {
                gap->setX(-gx);
                gap->setY(top);
                addChildAt(gap, 0);
                mLineGap = gap;
            }
        }
    }

    // Invite and Message stand in the friends' panel, either side of its title.
    btnInvite = libraries::OLCommon::getElement<OButton>("btnInvite");
    place(btnInvite.get(), 48, 694);
    btnMessage = libraries::OLCommon::getElement<OButton>("btnMessage");
    place(btnMessage.get(), 522 + 20, 694);
    messageNo = libraries::OLCommon::getElementByID("messageNo");
    messageYes = libraries::OLCommon::getElementByID("messageYes");
    messageNum = libraries::OLCommon::getElement<OTextField>("messageNum");
    btnNext = libraries::OLCommon::getElement<OButton>("btnNext");
    place(btnNext.get(), 420, 560);
    btnReplay = libraries::OLCommon::getElement<OButton>("btnReplay");
    place(btnReplay.get(), 40, 560);
    btnShare = libraries::OLCommon::getElement<OButton>("btnShare");
    place(btnShare.get(), 230, 560);
    // The two buttons on the friends' panel are drawn smaller.
    for (auto& [b, k] : {std::pair{btnInvite.get(), 0.6}, std::pair{btnMessage.get(), 0.55}})
        if (b) {
            // popButtons brings these buttons back to the same 0.6 and 0.55, so a change here must
            // be made there too.
            b->setScaleX(k);
            b->setScaleY(k);
        }
    for (const auto& b : {btnInvite, btnMessage, btnNext, btnReplay, btnShare})
        if (b) {
            fitButtonLabel(b.get());
            addChild(b);
        }
    if (btnMessage) {
        for (const auto& part : std::initializer_list<std::shared_ptr<DisplayObject>>{messageNo, messageYes, messageNum})
            if (part) {
                // The badge's parts become children of the Message button, so its own scale of
                // 0.55 applies on top of this 0.6.
                part->setScaleX(part->scaleX() * 0.6);
                part->setScaleY(part->scaleY() * 0.6);
                part->setX(part->x() + 52 * s);
                part->setY(part->y() - 5 * s);
                // Taps are matched by comparing the target with the button itself; a badge part
                // that took the touch would swallow the tap.
                part->setTouchable(false);
                btnMessage->addObject(part);
            }
        if (messageYes) messageYes->setVisible(false);
        if (messageNum) messageNum->setText("");
    }
    btnLoginFb = gui::GuiMaker::getFbLoginBtn();
    if (btnLoginFb) {
        place(btnLoginFb.get(), 95, 800);
        addChild(btnLoginFb);
    }
    btnReload = libraries::OLCommon::getElement<OButton>("btnAcceptAllert");
    if (btnReload) {
        btnReload->setText(text("strReload"));
        btnReload->setX(250 * s);
        // The letterbox is already added here, so the button is left out of the shift further
        // down. buildStrip hands over the same spot in design units.
        btnReload->setY(825 * s + gy);
        setShown(btnReload.get(), false);
        addChild(btnReload);
    }

    // countUp reads its current value from the text, so the fields have to start at 0.
    for (auto* t : {LevelPointsValue.get().get(), totalResultsValue.get().get(), coinsValue.get().get()})
        if (t) t->setText("0");
    // These are borrowed pointers to the window's own fields, indexed from 0, while startStar and
    // onStarEnd count stars from 1. An entry may be null.
    mStars = {star1.get().get(), star2.get().get(), star3.get().get()};
    for (auto* star : mStars)
        if (star) star->setVisible(false);
    if (weecklyRaiting) weecklyRaiting->setText(text(SocialSpecific::strLeaderboard.empty()
                                                         ? std::string("strLeaderboard")
                                                         : SocialSpecific::strLeaderboard));

    // What belongs to the friends' panel moves down with it by the letterbox; the result panel
    // above stays where the design puts it.
    for (auto* d : std::initializer_list<DisplayObject*>{mTopScreen.get(), weecklyRaiting.get().get(),
                                                         btnMessage.get(), btnInvite.get(),
                                                         fbSuggestion.get().get(), btnLoginFb.get()})
        if (d) d->setY(d->y() + gy);

    for (auto* b : popList()) {
        // Disabled and transparent until popButtons, so no choice can be made while the stars are
        // still landing.
        b->setEnabled(false);
        b->setAlpha(0);
    }
    // Centred pivots make the buttons grow from their middle. This must follow placing, scaling
    // and filling them, because it works from their present bounds. Afterwards x and y mean the
    // centre, which replay relies on.
    for (auto* b : {btnReplay.get(), btnNext.get(), btnShare.get(), btnMessage.get(), btnInvite.get()})
        centrePivot(b);
    for (auto* cat : {animWin1.get().get(), animWin2.get().get(), animWin3.get().get()})
        if (cat) {
            cat->setEnabled(false);
            // The extra quarter moves each figure right and down: one 200 wide has its centre 50
            // beyond the middle of its laid-out place.
            centrePivot(cat, 0.25);
            cat->setVisible(false);
        }
}

std::vector<OButton*> OWResults::popList() const {
    std::vector<OButton*> out;
    for (auto* b : {btnShare.get(), btnReplay.get(), btnNext.get(), btnMessage.get(), btnInvite.get()})
        if (b) out.push_back(b);
    return out;
}

void OWResults::setActive(bool value) {
    // Activation may come before the sync is done. The window stays hidden until startReveal shows
    // it, so no empty result is seen.
    if (value && !mRevealed) setVisible(false);
    for (auto* cat : {animWin1.get().get(), animWin2.get().get(), animWin3.get().get()})
        if (cat) cat->setEnabled(false);
    OWindow::setActive(value);
    if (!value) return;
    // Messages may have been read or gifts sent while another window was in front, so the badge
    // and the strip are brought up to date on each return.
    refreshMessages();
    if (auto* strip = dynamic_cast<FriendsStrip*>(mStrip.get())) strip->giftSent();
}

void OWResults::refreshMessages() {
    if (!Kestrune::social || !Kestrune::social->userMessages) return;
    int count = 0;
    // Messages without data are not counted. With no message list at all, the method has already
    // returned and the badge keeps its last state.
    for (const auto& m : *Kestrune::social->userMessages)
        if (m && m->data && !m->data->empty()) ++count;
    if (messageNo) messageNo->setVisible(count == 0);
    if (messageYes) messageYes->setVisible(count > 0);
    if (messageNum) messageNum->setText(count > 0 ? std::to_string(count) : "");
}

void OWResults::showLoginOffer() {
    if (btnLoginFb) setShown(btnLoginFb.get(), true);
    if (fbSuggestion) fbSuggestion->setVisible(true);
}

// The reveal.

void OWResults::startReveal() {
    // More than one path can ask for the reveal; mRevealed lets it run once. It also needs mBuilt,
    // since it uses the stars set by layout.
    if (mRevealed || isDisposed()) return;
    mRevealed = true;
    // The number of stars is used to index the three star images, so it must lie between 0 and 3.
    const int k = mResult.stars;
    for (int i = 0; i < k; ++i)
        if (auto* star = mStars[static_cast<std::size_t>(i)]) {
            star->setVisible(true);
            // The pivot is centred before the scale is doubled, so the star shrinks onto its own
            // place as startStar brings it back to 1.
            centrePivot(star);
            star->setAlpha(0);
            star->setScaleX(2);
            star->setScaleY(2);
            star->setSmoothing("trilinear");
        }
    mStarIndex = 0;
    // One star starts the next through onStarEnd. A result without stars goes straight to the
    // counters and buttons.
    if (k > 0) startStar(1);
    else onStarsDone();
    buildStrip();
    auto* info = data::OGameInfo::current();
    // A delay of 0 or more is a running countdown in advanceTime, and a negative one means no
    // tutorial is due.
    if (mPack == 1 && mSlot == 7 && info && info->getLastTutorialID() == 6) mTutorialDelay = 0.2;
    if (auto* app = Kestrune::current()) app->closeLoading();
    setVisible(true);
}

void OWResults::buildStrip() {
    StripPlace place;
    place.friendItem = friendItem.get().get();
    place.friendItemInvite = friendItemInvite.get().get();
    place.nameFriend = nameFriend.get().get();
    place.friendNum = friendNum.get().get();
    place.friendScore = friendScore.get().get();
    place.fbSuggestion = fbSuggestion.get().get();
    place.login = btnLoginFb.get();
    place.reload = btnReload.get();
    place.timeIs = timeTxt.get().get();
    place.friendGiftBlocked = friendGiftBlocked.get().get();
    place.host = this;
    place.swipeX = 0;
    // The strip's place is given in design units, so the letterbox is divided by the scale: 40
    // screen units at scale 2 add 20, making 709.
    place.swipeY = 689 + letterboxY() / unit();
    place.x = 35;
    place.y = 740 + letterboxY() / unit();
    place.reloadX = 250;
    place.reloadY = 825 + letterboxY() / unit();
    place.randomInvite = true;
    place.followTouches = false;
    // Loading pictures is held back from the strip here; onReady starts it once the buttons have
    // popped, away from the star animation.
    place.requestPictures = false;
    place.onNoLogin = guarded([](OWResults& w, const std::string&) {
        w.removeStrip();
        w.showLoginOffer();
    });
    removeStrip();
    const auto state = StripPlace::current();
    // Friends whose pictures were not prepared give no entries.
    if (state == StripPlace::State::SignedIn && !mStripPrepared) return;
    mStrip = place.show(state);
    // Without stars the buttons have already popped before the strip exists, and after a login the
    // strip is rebuilt much later. In both cases popButtons could not enable its swipe, so it is
    // done here, unless a choice is already made.
    if (mInteractive && !mChosen) setStripSwipe(true);
}

void OWResults::setStripSwipe(bool on) {
    // mStrip can hold something other than a FriendsStrip, such as default entries; the cast then
    // gives null and nothing happens.
    if (auto* strip = dynamic_cast<FriendsStrip*>(mStrip.get())) strip->setSwipe(on);
}

void OWResults::removeStrip() {
    if (!mStrip) return;
    mStrip->removeFromParent();
    mStrip->dispose();
    mStrip.reset();
}

void OWResults::startStar(int n) {
    auto* star = mStars[static_cast<std::size_t>(n - 1)];
    mStarIndex = n;
    if (!star) {
        // A missing star is passed over at once, so the chain still reaches onStarsDone.
        onStarEnd(n);
        return;
    }
    // This only sets up the tween; advanceTime moves it and calls onStarEnd with mStarIndex when
    // it is complete.
    mStarTween = std::make_shared<engine::animation::Tween>(std::dynamic_pointer_cast<DisplayObject>(star->shared_from_this()), STAR_TIME, "easeOutBack");
    mStarTween->fadeTo(1);
    mStarTween->scaleTo(1);
    if (n == 1) mStarTween->setDelay(0.1);
    engine::media::OSoundManager::play("starGet");
}

void OWResults::onStarEnd(int n) {
    // The finished tween is dropped before startStar puts the next one in the same field.
    mStarTween.reset();
    scoreFloat(n);
    if (n == 2) lifeFloat();
    if (n < mResult.stars) startStar(n + 1);
    else onStarsDone();
}

std::shared_ptr<OWResults::Float> OWResults::addFloat(std::shared_ptr<OSprite> view, double dy, double alpha,
                                                      double time, double delay) {
    view->setTouchable(false);
    addChild(view);
    auto f = std::make_shared<Float>();
    f->view = view;
    f->tween = std::make_shared<engine::animation::Tween>(view, time);
    // dy is in design units and y grows downwards: 80 sinks from a star, -50 rises from Replay.
    f->tween->moveTo(view->x(), view->y() + dy * unit());
    f->tween->fadeTo(alpha);
    if (delay > 0) f->tween->setDelay(delay);
    // mFloats keeps the float until its tween completes; advanceFloats then removes it from the
    // list and the window.
    mFloats.push_back(f);
    return f;
}

void OWResults::scoreFloat(int n) {
    auto* star = mStars[static_cast<std::size_t>(n - 1)];
    if (!timeTxt || !star) return;
    // timeTxt is a template, copied so that several floats can be on screen together.
    auto label = timeTxt->clone();
    label->setVisible(true);
    label->setText("+" + std::to_string(n * 1000));
    auto view = std::make_shared<OSprite>();
    view->addChild(label);
    view->setX(star->x() - star->width() / 3);
    view->setY(star->y());
    // The second star also releases the "+ 1" life float from the same spot. That one leaves at
    // once, and the score waits 0.7 seconds so the two do not overlap.
    addFloat(view, 80, 0.3, FLOAT_TIME, n == 2 ? 0.7 : 0);
}

void OWResults::lifeFloat() {
    auto* star = mStars[1];
    if (!timeTxt || !star) return;
    const double s = unit();
    auto view = std::make_shared<OSprite>();
    if (auto heart = libraries::OLCommon::getElementByID("life")) {
        heart->setX(50 * s);
        view->addChild(heart);
    }
    auto label = timeTxt->clone();
    label->setVisible(true);
    label->setText("+ 1");
    label->setFontSize(label->fontSize() + 5 * s);
    label->setY(10 * s);
    view->addChild(label);
    view->setX(star->x() - star->width() / 3);
    view->setY(star->y());
    addFloat(view, 70, 0.5, FLOAT_TIME, 0);
    engine::media::OSoundManager::play("lifeFloat");
}

void OWResults::onStarsDone() {
    const int k = mResult.stars;
    // The figures and their animations are numbered in opposite directions: three stars show
    // animWin1 playing "win3", one star shows animWin3 playing "win1". No stars show none.
    engine::display::OBones* cat = k >= 3 ? animWin1.get().get() : k == 2 ? animWin2.get().get() : animWin3.get().get();
    if (cat && k > 0) {
        const double scale = k >= 3 ? 0.67 : 0.6;
        cat->setVisible(true);
        cat->setScaleX(scale);
        cat->setScaleY(scale);
        cat->playFrom(k >= 3 ? "win3" : k == 2 ? "win2" : "win1", -1, -1, 0);
        mCat = cat;
    }
    if (k >= 2) {
        mParticles = std::make_shared<particles::GameParticleSystem>(particles::GameParticleSystem::resultsParticleType);
        // The index is capped at the number of children, as a larger one would be out of range in
        // a window with few children.
        addChildAt(mParticles, std::min(3, numChildren()));
        mBurst = mParticles->playParticle("sysResults", 320, 200);
    }
    mCounting = true;
    mCountClock = 0;
    popButtons();
}

void OWResults::tickCounters(double time) {
    mCountClock += time;
    const int points = data::LevelProgress::levelPoints(mResult.score, mResult.stars);
    // The sum of the shown numbers before and after tells whether any counter moved in this frame.
    const int before = shownValue(LevelPointsValue.get().get()) + shownValue(totalResultsValue.get().get()) +
                       shownValue(coinsValue.get().get());
    countUp(LevelPointsValue.get().get(), points, kStepPoints);
    if (mCountClock >= kCounterTotalStart) countUp(totalResultsValue.get().get(), mResult.score, kStepTotal);
    if (mCountClock >= kCounterCoinsStart) countUp(coinsValue.get().get(), mResult.coins, kStepCoins);
    const int after = shownValue(LevelPointsValue.get().get()) + shownValue(totalResultsValue.get().get()) +
                      shownValue(coinsValue.get().get());
    // mTickFrames grows only in frames where a number changed, so the sound comes on every sixth
    // such frame and stops with the counters.
    if (after != before && ++mTickFrames % 6 == 1) engine::media::OSoundManager::play("countTick");
}

void OWResults::popButtons() {
    mInteractive = true;
    setStripSwipe(true);
    for (auto* b : popList()) {
        // Each button grows from a fifth of its resting scale: Invite from 0.12 to 0.6, Next from
        // 0.2 to 1.
        const double base = b == btnInvite.get() ? 0.6 : b == btnMessage.get() ? 0.55 : 1.0;
        b->setEnabled(true);
        b->setScaleX(0.2 * base);
        b->setScaleY(0.2 * base);
        b->setAlpha(1);
        auto tween = std::make_shared<engine::animation::Tween>(std::dynamic_pointer_cast<DisplayObject>(b->shared_from_this()), POP_TIME, "easeOut");
        tween->scaleTo(base);
        mPopTweens.push_back(tween);
    }
    // With no buttons there is no tween whose end could call onReady from advanceTime, so it is
    // called directly.
    if (mPopTweens.empty()) onReady();
}

void OWResults::onReady() {
    mReady = true;
    if (auto* strip = dynamic_cast<FriendsStrip*>(mStrip.get())) strip->initImageLoader();
    if (!connected()) return;
    Kestrune::refreshMessagesAndFriends();
}

void OWResults::advanceFloats(double time) {
    for (std::size_t i = 0; i < mFloats.size();) {
        // A counted copy keeps the entry alive after it is erased from the list, since its
        // identity and view are still needed.
        auto f = mFloats[i];
        f->tween->advanceTime(time);
        if (!f->tween->isComplete()) {
            ++i;
            continue;
        }
        mFloats.erase(mFloats.begin() + static_cast<std::ptrdiff_t>(i));
        if (f->view) f->view->removeFromParent();
        if (f == mReplayFloatEntry) {
            mReplayFloatEntry.reset();
            replayFloatDone();
            // The end of Replay's float may open the game and dispose this window, which clears
            // mFloats, so the loop must not go on.
            if (isDisposed()) return;
        }
    }
}

void OWResults::advanceTime(double time) {
    if (isDisposed()) return;
    // Polled before the active check, so a choice goes through even while another window is in
    // front. The flag is cleared first, so the continuation runs once per choice.
    if (mContinuationPending && PlatformSpecific::getAPI("StateLevelEnd")) {
        mContinuationPending = false;
        runContinuation();
        if (isDisposed()) return;
    }
    if (!active()) return;
    if (auto* strip = dynamic_cast<FriendsStrip*>(mStrip.get())) strip->step(time);
    if (mTutorialDelay >= 0) {
        mTutorialDelay -= time;
        // With steps of 0.08 the delay of 0.2 goes 0.12, 0.04, -0.04, and the tutorial opens on
        // the third. The value stays negative, so it opens once.
        if (mTutorialDelay < 0)
            if (auto* app = Kestrune::current()) {
                app->openWindow<OWTutorial>(std::string("tutorial_stars"));
                return;
            }
    }
    if (mStarTween) {
        auto tween = mStarTween;
        tween->advanceTime(time);
        // The local copy keeps the tween alive while onStarEnd resets the field, and the
        // comparison ignores a tween that is no longer the current one.
        if (tween->isComplete() && tween == mStarTween) onStarEnd(mStarIndex);
    }
    advanceFloats(time);
    if (isDisposed()) return;
    if (!mPopTweens.empty()) {
        for (auto& t : mPopTweens) t->advanceTime(time);
        // The tweens start together and share POP_TIME, so the last one stands for them all.
        if (mPopTweens.back()->isComplete()) {
            mPopTweens.clear();
            onReady();
        }
    }
    if (mCounting) tickCounters(time);
    if (mCat && mCat->visible()) mCat->advanceTime(time);
    if (mParticles) mParticles->advanceTime(time);
    if (mBurst) mBurst->advanceTime(time);
}

// Buttons.

void OWResults::onTap(engine::events::OTouchEvent& event) {
    const auto* target = event.target();
    // Taps count from popButtons on, and stop again once a replay has begun.
    if (!target || !mInteractive) return;
    auto is = [target](const std::shared_ptr<OButton>& b) { return b && b.get() == target && b->enabled(); };
    if (is(btnNext)) choose(btnNext.get());
    else if (is(btnReplay)) choose(btnReplay.get());
    else if (is(btnInvite)) invite();
    else if (is(btnShare)) share();
    else if (is(btnMessage)) {
        if (auto* app = Kestrune::current()) app->openWindow<OWMessage>();
    }
    else if (btnLoginFb && target == btnLoginFb.get() && btnLoginFb->visible()) login();
    else if (btnReload && target == btnReload.get() && btnReload->visible()) {
        setShown(btnReload.get(), false);
        if (fbSuggestion) fbSuggestion->setVisible(false);
        loadFriends();
    }
}

void OWResults::choose(OButton* button) {
    // One choice at a time: a second tap on Next or Replay, while the first waits or is carried
    // out, is ignored.
    if (mContinuationPending || mChosen) return;
    if (btnReplay) btnReplay->setEnabled(false);
    mChosen = button;
    setStripSwipe(false);
    // The last board is slot 11 of the last available pack. It reports the whole game's score as
    // "EndGame"; any other board reports its own score as "EndLevel".
    const bool last = mPack >= Kestrune::numAvalaiblePacks && mSlot == 11;
    auto* levels = data::LevelsResults::instance();
    PlatformSpecific::setAPI(last ? "EndGame" : "EndLevel",
                             last ? std::any(std::vector<std::any>{levels ? levels->getScoreNum() : 0, 50,
                                                                   std::string("win")})
                                  : std::any(mResult.score));
    // The choice is not carried out here: advanceTime waits until the platform's "StateLevelEnd"
    // holds, then calls runContinuation.
    mContinuationPending = true;
}

void OWResults::runContinuation() {
    auto* app = Kestrune::current();
    if (!app) return;
    if (mChosen == btnNext.get()) {
        app->openWindow<OWMap>();
        return;
    }
    replay();
}

void OWResults::replay() {
    auto* app = Kestrune::current();
    auto* info = data::OGameInfo::current();
    if (!app || !info) return;
    // Where the platform takes no lives, the game opens at once, with no request and no float.
    if (!PlatformSpecific::checkLifeTake()) {
        app->openWindow<OWGameMain>(Kestrune::WINDOW_PARAMS_SINGLETON_CLOUDS);
        return;
    }
    if (info->prLife() <= 0) {
        // Replay stays off; Next still leads to the map.
        mChosen = nullptr;
        setStripSwipe(true);
        app->openWindow<OWShop>(OWShop::TYPE_BUY_LIVES);
        return;
    }
    // From here two things run side by side, the request that spends the life and the "- 1" float.
    // The game opens when both are done.
    mReplayStarted = true;
    for (auto* b : popList()) b->setEnabled(false);
    mInteractive = false;
    setStripSwipe(false);
    service::statistics::StatisticHelper::restartFromPause(mLevelNum);
    ++service::statistics::StatisticHelper::tryLevelCount;
    if (connected() && Kestrune::dataStack) {
        auto stack = Kestrune::dataStack;
        stack->addToStack(
            [](const Callback& complete, const Callback& fail) {
                if (Kestrune::social) Kestrune::social->useEnergy(1, complete, fail);
                else if (fail) fail({std::any(DataStackLoader::NO_LOGIN)});
            },
            "useEnergy", &ConnectionSettings::dataSyncConnection,
            guarded([](OWResults& w, const std::string&) { w.onLifeSpent(true); }),
            guarded([](OWResults& w, const std::string& e) {
                // A missing login does not stop the replay: the life is taken from the local
                // count, and no statistics event is sent for running out.
                if (e == DataStackLoader::NO_LOGIN) w.onLifeSpent(false);
            }));
        if (!stack->checkExecute()) stack->execute();
    } else {
        // Offline the life is spent at once. mLifeFloatDone is still false at this point, so the
        // game waits for the float's end.
        onLifeSpent(true);
    }
    if (isDisposed() || !btnReplay) return;
    // The "- 1" float from Replay's top-left corner.
    const double s = unit();
    mReplayFloat = std::make_shared<OSprite>();
    if (auto heart = libraries::OLCommon::getElementByID("life")) {
        heart->setX(80 * s);
        mReplayFloat->addChild(heart);
    }
    if (timeTxt) {
        timeTxt->setVisible(true);
        timeTxt->setText(" - 1");
        timeTxt->setX(15 * s);
        timeTxt->setY(10 * s);
        // This moves the window's own text field into the float rather than a copy.
        mReplayFloat->addChild(timeTxt.get());
    }
    // x and y are the button's centre since layout, so half its size is taken off to reach the
    // corner.
    mReplayFloat->setX(btnReplay->x() - btnReplay->width() / 2);
    mReplayFloat->setY(btnReplay->y() - btnReplay->height() / 2);
    // The entry is remembered so that advanceFloats can tell this float from the score and life
    // floats and call replayFloatDone.
    mReplayFloatEntry = addFloat(mReplayFloat, -50, 0.5, FLOAT_TIME, 0);
    engine::media::OSoundManager::play("lifeFloat");
}

void OWResults::onLifeSpent(bool countNoLives) {
    auto* info = data::OGameInfo::current();
    // The count is held at 0 or above. Going from 1 to 0 is what reports the lives as used up.
    if (info) info->setPrLife(std::max(0, info->prLife() - 1));
    if (countNoLives && info && info->prLife() == 0) service::statistics::StatisticHelper::noLivesEvent(mLevelNum);
    replayRequestDone();
}

// This and replayFloatDone form a meeting point: each sets its own flag and opens the game only if
// the other's is set, so the later of the two does it, once.
void OWResults::replayRequestDone() {
    mLifeRequestDone = true;
    if (mLifeFloatDone)
        if (auto* app = Kestrune::current()) app->openWindow<OWGameMain>();
}

void OWResults::replayFloatDone() {
    mLifeFloatDone = true;
    if (mLifeRequestDone)
        if (auto* app = Kestrune::current()) app->openWindow<OWGameMain>();
}

void OWResults::invite() {
    // The success callback touches nothing of this window, so it goes unguarded and still counts
    // an invite that completes after the window is closed. The failure one changes the window and
    // is guarded.
    SocialSpecific::invite(Callback([](const std::any& result) { FriendsStrip::onInviteCompleate(result); }),
                           guarded([](OWResults& w, const std::string& error) {
                               if (error != DataStackLoader::NO_LOGIN) return;
                               w.removeStrip();
                               w.showLoginOffer();
                           }));
}

std::string OWResults::shareText() const {
    std::string body = text("strFacebookPostBody");
    // Both placeholders are 7 characters long. The first occurrence of each is replaced, and a
    // text without them is left as it is.
    if (auto at = body.find("[LEVEL]"); at != std::string::npos) body.replace(at, 7, std::to_string(mLevelNum));
    if (auto at = body.find("[SCORE]"); at != std::string::npos) body.replace(at, 7, std::to_string(mResult.score));
    return body;
}

void OWResults::share() {
    auto stack = Kestrune::dataStack;
    if (!stack) return;
    // A player who is not signed in is offered the sign-in, as Invite does:
    // the post would only fail with an ended session they never had. The
    // strip's default entries make room for the login button.
    if (!SocialSpecific::checkSocialConnect(false)) {
        removeStrip();
        showLoginOffer();
        if (auto* app = Kestrune::current()) app->openWindow<OWAlerts>(OWAlerts::GUEST_LOGIN);
        return;
    }
    const std::string link = storeRedirectUrl + "apps/Ulmdrake?store=" + engine::core::SystemInfo::store();
    // The post is shared with the queued request, which may run after this method has returned.
    auto post = std::make_shared<engine::social::OSocialPost>(engine::core::OConfiguration::prGameName(), shareText(),
                                                             link);
    stack->addToStack(
        [post](const Callback& complete, const Callback& fail) {
            if (Kestrune::social) Kestrune::social->postToWall(*post, false, complete, fail);
            else if (fail) fail({std::any(DataStackLoader::NO_LOGIN)});
        },
        "postToWall", &ConnectionSettings::messageSendConnection,
        Callback([] { engine::utils::Log::i("[OWResults] postToWall complete"); }),
        Callback([](const std::string& e) { engine::utils::Log::i("[OWResults] postToWall failed: " + e); }));
    if (!stack->checkExecute()) stack->execute();
}

void OWResults::login() {
    // The offer is hidden while the login runs, which also keeps the button from being tapped
    // twice. A failed login brings it back.
    setShown(btnLoginFb.get(), false);
    if (fbSuggestion) fbSuggestion->setVisible(false);
    auto* app = Kestrune::current();
    if (!app) return;
    app->initLoginStack(guarded([](OWResults& w, const std::string&) { w.loadFriends(); }),
                        guarded([](OWResults& w, const std::string&) { w.showLoginOffer(); }));
}

void OWResults::loadFriends() {
    auto* social = Kestrune::social.get();
    // Three outcomes: connected, the friends are fetched and their pictures prepared before the
    // strip is built; signed in but unable to fetch, the strip is built from what is there;
    // otherwise the login is offered.
    if (social && social->isInited() && connected() && Kestrune::dataStack) {
        auto stack = Kestrune::dataStack;
        stack->addToStack(
            [](const Callback& complete, const Callback& fail) {
                if (Kestrune::social) Kestrune::social->getFriendsInfo(complete, fail);
                else if (fail) fail({std::any(DataStackLoader::NO_LOGIN)});
            },
            "getFriendsInfo", &ConnectionSettings::dataSyncConnection,
            guarded([](OWResults& w, const std::string&) {
                w.prepareStrip([](OWResults& r) { r.buildStrip(); });
            }),
            guarded([](OWResults& w, const std::string& e) {
                if (e == DataStackLoader::NO_LOGIN) w.showLoginOffer();
            }));
        if (!stack->checkExecute()) stack->execute();
        return;
    }
    if (social && social->isInited() && social->checkLogin(false)) buildStrip();
    else showLoginOffer();
}

void OWResults::dispose() {
    if (isDisposed()) return;
    // The request stack is shared by the whole game, so closing this window resets it for
    // everyone.
    if (Kestrune::dataStack) Kestrune::dataStack->resetStack();
    // The juggler must let go of the window before its animations are cleared.
    if (auto* juggler = OApplication::juggler())
        if (auto self = std::dynamic_pointer_cast<IAnimatable>(weak_from_this().lock())) juggler->remove(self);
    removeStrip();
    if (mParticles) mParticles->dispose();
    mParticles.reset();
    mBurst.reset();
    mStarTween.reset();
    mPopTweens.clear();
    mFloats.clear();
    mReplayFloatEntry.reset();
    mReplayFloat.reset();
    // A borrowed pointer to one of the window's own figures, so it is cleared and not disposed
    // here.
    mCat = nullptr;
    Kestrune::requestStatus.clear();
    // The base class goes last, after everything this class added has been released.
    OWindow::dispose();
}

}  // namespace game::windows
