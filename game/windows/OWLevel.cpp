/*
 * Builds the level-start pop-up in code around its layout resources, then reacts to taps and time.
 * make() unpacks loosely typed window arguments into a number and a callback, and init() does the
 * rest in a fixed order: background pieces, buttons, stars, result, strip. The stars have to exist
 * before the result is shown, since showing it only makes ready-built stars visible. The strip may
 * be missing, depending on the platform, so code that uses it later tests for it first. Positions
 * are written in design units and multiplied by the application scale.
 */
#include "game/windows/OWLevel.h"

#include "game/map/OLevel.h"

#include "engine/core/OApplication.h"
#include "engine/events/Any.h"
#include "engine/events/OTouchEvent.h"
#include "engine/localize/OLocalizer.h"
#include "engine/localize/OText.h"
#include "engine/utils/Log.h"
#include "game/data/LevelProgress.h"
#include "game/data/LevelsResults.h"
#include "game/data/OGameInfo.h"
#include "game/edition/PlatformSpecific.h"
#include "game/libraries/OLCommon.h"
#include "game/objects/OSpriteSilent.h"
#include "game/windows/ButtonLabel.h"
#include "game/windows/FriendsStrip.h"
#include "game/windows/StripPlace.h"
#include "game/windows/WindowText.h"
#include "gui/GuiMaker.h"

namespace game::windows {

using engine::core::OApplication;
using engine::display::OButton;
using engine::display::OImage;
using engine::display::OSprite;

namespace {

// Takes design units: with a scale of 2, (190, -16) ends at (380, -32). A null object is ignored,
// so optional pieces can be passed unchecked.
void place(platform::display::DisplayObject* d, double x, double y) {
    if (!d) return;
    const double s = OApplication::scale();
    d->setX(x * s);
    d->setY(y * s);
}

}  // namespace

OWLevel::OWLevel(int levelNumID, Callback onPlay) : mLevelNumID(levelNumID), mOnPlay(std::move(onPlay)) {}

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so a first
// argument that isn't a marker falls through to the number conversion. A null marker, an empty
// value or no argument leaves the number at 0.
std::shared_ptr<OWLevel> OWLevel::make(const Args& args) {
    int number = 0;
    Callback onPlay;
    if (!args.empty() && args[0].has_value()) {
        if (auto* marker = std::any_cast<std::shared_ptr<map::OLevel>>(&args[0]))
            number = *marker ? (*marker)->levelNumID : 0;
        else
            number = engine::events::fromAny<int>(args[0]);
    }
    if (args.size() > 1)
        if (auto* c = std::any_cast<Callback>(&args[1])) onPlay = *c;
    return engine::gui::OWindow::create<OWLevel>(number, std::move(onPlay));
}

void OWLevel::init() {
    OWPopUp::init();
    showBlocker();
    mPanel = gui::GuiMaker::getAlertBg(gui::GuiMaker::ALERT_BG, true, true, 20, 489);
    mBtnClose = gui::GuiMaker::getPopupClose(584, 17);
    mBg = gui::GuiMaker::getPopupBg(gui::GuiMaker::POPUP_BG_SHORT);
    // The label plate is optional: an exception here is logged and mPlate stays null, which the
    // loop below skips.
    try {
        auto plate = gui::GuiMaker::piece("alert_label_bg").clone();
        const double s = OApplication::scale();
        plate->setWidth(plate->width() + 50 * s);
        plate->setHeight(plate->height() + 18 * s);
        place(plate.get(), 190, -11 - 5);
        mPlate = plate;
    } catch (const std::exception& e) {
        engine::utils::Log::w(std::string("[OWLevel] ") + e.what());
    }
    // Behind the screen's own elements, back to front.
    int at = 0;
    // The index grows only for pieces that exist, so a missing plate leaves no gap: the panel then
    // gets index 1 instead of 2.
    for (const auto& d : {mBg, mPlate, mPanel})
        if (d) addChildAt(d, at++);
    if (mBtnClose) addChild(mBtnClose);
    mBtnReload = libraries::OLCommon::getElement<OButton>("btnAcceptAllert");
    if (mBtnReload) {
        mBtnReload->setText(text("strReload"));
        place(mBtnReload.get(), 250, 600);
        mBtnReload->setVisible(false);
        mBtnReload->setTouchable(false);
        addChild(mBtnReload);
    }
    mBtnLogin = gui::GuiMaker::getFbLoginBtn();
    if (mBtnLogin) {
        place(mBtnLogin.get(), 115, 600);
        addChild(mBtnLogin);
    }
    fitButtonLabel(btnPlay.get().get());
    buildStars();
    showResult();
    startStrip();
}

// Makes three places, each a base star that is always shown and a hidden holder with the filled
// star and its icon. Place 0 sits at (90, 100) tilted by -20 degrees, place 1 at (270, 50)
// upright, place 2 at (460, 50) tilted by 20.
void OWLevel::buildStars() {
    for (int i = 0; i < 3; ++i) {
        double x = 80 + 190 * i, y = 50;
        if (i == 0) x += 10, y += 50;
        const double tilt = -20 + 20 * i;
        std::any made = createRes("starsBase");
        if (auto* d = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(&made); d && *d) {
            (*d)->setVisible(true);
            place(d->get(), x, y);
            (*d)->setRotation(tilt * 3.14159265358979 / 180);
            addChild(*d);
        }
        auto holder = std::make_shared<objects::OSpriteSilent>();
        std::any real = createRes("starsReal");
        if (auto* d = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(&real); d && *d) {
            (*d)->setVisible(true);
            holder->addChild(*d);
        }
        if (auto icon = libraries::OLCommon::getElementByID("icon" + std::to_string(i))) {
            // On the star's middle.
            place(icon.get(), 69, 70);
            holder->addChild(icon);
        }
        // The holder is shifted against its base by an amount that depends on the place: (70, 80),
        // (255, 25) and (450, 20) for places 0 to 2. Filled star and icon are its children, so
        // they move, turn and appear together.
        place(holder.get(), x - 20 + 5 * i, y - 20 - 5 * i);
        holder->setRotation(tilt * 3.14159265358979 / 180);
        holder->setVisible(false);
        addChild(holder);
        mStars[static_cast<std::size_t>(i)] = holder;
    }
}

// Without game info or level results the default Result is shown. Expects buildStars() to have
// filled mStars, as the holders are used without a null check; the limit of 3 keeps a larger star
// count inside the array.
void OWLevel::showResult() {
    auto* info = data::OGameInfo::current();
    auto* levels = data::LevelsResults::instance();
    data::LevelProgress::Result r;
    if (info && levels) r = data::LevelProgress::result(*levels, info->currentPack(), info->currentLevel());
    for (int i = 0; i < r.stars && i < 3; ++i) mStars[static_cast<std::size_t>(i)]->setVisible(true);
    if (totalResultsValue) totalResultsValue->setText(std::to_string(r.score));
    if (stoneBonusValue) stoneBonusValue->setText(std::to_string(data::LevelProgress::levelPoints(r.score, r.stars)));
    if (tittle_txt) {
        std::string title = text("strLevelNum");
        // The 5 is the length of "[lev]". Only the first occurrence is replaced: "Level [lev]" for
        // number 12 becomes "Level 12".
        if (auto at = title.find("[lev]"); at != std::string::npos) title.replace(at, 5, std::to_string(mLevelNumID));
        tittle_txt->setText(title);
    }
}

// Where the platform wants no top list here, its heading, panel and login button are hidden, the
// window moves down by 60 and mStrip stays null. Otherwise the layout's elements are handed to
// StripPlace, which makes the strip.
void OWLevel::startStrip() {
    if (!edition::PlatformSpecific::checkTopAtOWLevel()) {
        for (auto* d : std::initializer_list<platform::display::DisplayObject*>{weecklyRaiting.get().get(),
                                                                                 mPanel.get(), mBtnLogin.get()})
            if (d) d->setVisible(false);
        setY(y() + 60);
        return;
    }
    if (weecklyRaiting) weecklyRaiting->setText(text("strLeaderboard"));
    StripPlace place;
    place.friendItem = friendItem.get().get();
    place.friendItemInvite = friendItemInvite.get().get();
    place.nameFriend = nameFriend.get().get();
    place.friendNum = friendNum.get().get();
    place.friendScore = friendScore.get().get();
    place.fbSuggestion = fbSuggestion.get().get();
    place.login = mBtnLogin.get();
    place.reload = mBtnReload.get();
    place.timeIs = timeIs.get().get();
    place.friendGiftBlocked = friendGiftBlocked.get().get();
    place.host = this;
    place.swipeX = 20;
    // y() is already scaled, while the strip's place is in design units, hence the division: a
    // window at y 100 with a scale of 2 gives 489 + 50 = 539.
    place.swipeY = 489 + y() / engine::core::OApplication::scale();
    place.x = 65;
    place.y = 550;
    place.reloadX = 270;
    place.reloadY = 625;
    mStrip = place.show(StripPlace::current());
    // The login and reload buttons have no action here; they stay above the strip.
    if (mBtnLogin) addChild(mBtnLogin);
}

void OWLevel::setActive(bool value) {
    OWPopUp::setActive(value);
    if (!value) return;
    // mStrip is kept as a plain sprite, so the cast picks out a FriendsStrip; for no strip or
    // another kind it gives null and nothing happens.
    if (auto* strip = dynamic_cast<FriendsStrip*>(mStrip.get())) strip->giftSent();
}

void OWLevel::onTap(engine::events::OTouchEvent& event) {
    const auto* target = event.target();
    if (!target) return;
    if (mBtnClose && target == mBtnClose.get()) {
        dispose();
    } else if (btnPlay && target == btnPlay.get().get()) {
        if (!mOnPlay) return;
        // The local shared pointer keeps the window alive for the length of the call. The argument
        // is stored as exactly shared_ptr<OWLevel>, the type the callback has to name in its
        // any_cast.
        auto self = weak_from_this().lock();
        mOnPlay({std::any(std::dynamic_pointer_cast<OWLevel>(self))});
    }
}

void OWLevel::advanceTime(double time) {
    OWPopUp::advanceTime(time);
    // Tested after the base step, so a window disposed during that step doesn't go on to drive its
    // strip.
    if (isDisposed() || !active()) return;
    if (auto* strip = dynamic_cast<FriendsStrip*>(mStrip.get())) strip->step(time);
}

void OWLevel::dispose() {
    if (isDisposed()) return;
    // Dropping the callback releases whatever it captured, and a later tap on play finds it empty
    // and does nothing.
    mOnPlay = {};
    for (auto& star : mStars)
        if (star) star->dispose(), star.reset();
    mStrip.reset();
    OWPopUp::dispose();
}

}  // namespace game::windows
