/*
 * Ranks friends by drawing their level and season score in rows, each with a gift button except
 * for the player's own. Loading goes from initLoadScores through generateFriendsList, which
 * prepares mFriendsList, to initScoresList, which builds the rows from it. A separate row made by
 * initDefaultUserScore shows the local player's progress; login, reload and dispose remove it
 * first. A gift tap stores the friend's position, and setActive uses it to start that friend's
 * clock once Kestrune::requestStatus reports a completed request.
 */
#include "game/windows/OWLeaderboard.h"

#include "game/windows/OWSendGift.h"

#include <algorithm>

#include "engine/events/Listener.h"
#include "engine/events/OTouchEvent.h"
#include "engine/social/OSocial.h"
#include "engine/social/OSocialMe.h"
#include "engine/utils/Log.h"
#include "game/Kestrune.h"
#include "game/Synchronization.h"
#include "game/data/OGameInfo.h"
#include "game/edition/SocialSpecific.h"
#include "game/libraries/OLCommon.h"
#include "game/libraries/OLProfileImages.h"
#include "game/objects/OSpriteSilent.h"
#include "game/windows/OWAlerts.h"
#include "gui/touchlist/ITouchListItemRenderer.h"
#include "gui/touchlist/ListItemEvent.h"
#include "gui/touchlist/TouchList.h"
#include "net/data/DataStackLoader.h"
#include "service/statistics/OAchivmentSystem.h"

namespace game::windows {

using engine::display::OSprite;
using engine::display::OTextField;
using gui::touchlist::ListItemEvent;
using platform::display::DisplayObject;

namespace {

// A whole non-negative decimal number, or -1.
long long number(const std::string& s) {
    // Nine digits at most keep stoll far from overflow. A sign or a space fails the digit test, so
    // "-3" gives -1 as well.
    if (s.empty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); }))
        return -1;
    return std::stoll(s);
}

std::string whole(double v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

// Turns "pack_slot", with anything after a second underscore ignored, into one running level
// number at ten levels per pack. "3_4" gives (3 - 1) * 10 + 4 = 24. Text that cannot be read gives
// "1".
std::string OWLeaderboard::getLevel(const std::string& publicData) {
    const auto cut = publicData.find('_');
    if (publicData.empty() || cut == std::string::npos) return "1";
    long long pack = number(publicData.substr(0, cut));
    const std::string rest = publicData.substr(cut + 1);
    long long level = number(rest.substr(0, rest.find('_')));
    // Data outside the packs and slots the game has is ignored.
    if (pack < 0 || pack > Kestrune::numAvalaiblePacks || level < 0 || level > 12) return "1";
    if (level == 0) level = 1;
    if (pack == 0) pack = 1;
    // Slot 12 counts as the start of the next pack when there is one: "2_12" becomes pack 3, level
    // 1, which is 21.
    if (level > 11 && pack + 1 <= Kestrune::numAvalaiblePacks) {
        pack += 1;
        level = 1;
    }
    // Slot 11 shares its number with slot 10, so "2_11" gives 20.
    if (level > 10) level -= 1;
    return std::to_string((pack - 1) * 10 + level);
}

void OWLeaderboard::initLoadScores(bool) {
    frameLoad([this] { generateFriendsList(); });
}

void OWLeaderboard::generateFriendsList() {
    if (!Kestrune::social || !Kestrune::social->userFriends) {
        // Loading ends here too. Otherwise closing the window would still reset the data stack in
        // onTap.
        mLoading = false;
        showLoading(false);
        return;
    }
    splitFriends();
    initScoresList();
}

void OWLeaderboard::initScoresList() {
    mLoading = false;
    if (loaderIcon) {
        removeChild(loaderIcon.get());
        mLoaderRemoved = true;
    }
    if (!createList()) return;
    onRowEvent(ListItemEvent::ITEM_GIFT_PRESS, [this](int index) { handlelistItemGift(index); });
    // Stays empty when the player is unknown; the test further down then treats no row as the
    // player's own, not even one without an id.
    const std::string me = Kestrune::social && Kestrune::social->user ? Kestrune::social->user->user_id.value_or("") : "";
    for (std::size_t i = 0; i < mFriendsList.size(); ++i) {
        const auto& f = *mFriendsList[i];
        const std::string id = f.user_id.value_or("");
        auto content = makeRowContent(id);
        if (auto name = cloneAt(nameTxt.get().get(), 116, 12)) {
            name->setAutoScale(true);
            name->setText(f.nickname.value_or(""));
            content->addChild(name);
        }
        if (auto score = cloneAt(friendScore.get().get(), 280, 26)) {
            // A negative score shows as 0 and a fraction is dropped, so 1234.9 reads "1234".
            score->setText(whole(std::max(0.0, f.season_score)));
            content->addChild(score);
        }
        if (auto level = cloneAt(numTxt.get().get(), 119, 42)) {
            level->setText(text("strLevel") + " " + getLevel(f.public_data.value_or("")));
            content->addChild(level);
        }
        auto gift = libraries::OLCommon::getElementByID("friendGiftPopUp");
        if (gift) {
            place(gift.get(), 497, 17);
            gift->setName("gift");
            content->addChild(gift);
        }
        addClock(*content);
        // The player's own row gets neither a gift button nor a cool-down. Hiding the button and
        // turning off its touch are two separate steps.
        if (!me.empty() && id == me) {
            if (gift) {
                gift->setVisible(false);
                gift->setTouchable(false);
            }
        } else {
            // Takes the position from 0, while addRow below takes the row number from 1.
            coolDown(*content, f, gift.get(), static_cast<int>(i), engine::social::OSocial::TYPE_GIFT);
        }
        addRow(content, static_cast<int>(i) + 1, id);
    }
    if (Kestrune::achivmentsSystem)
        Kestrune::achivmentsSystem->checkAchivments(
            10, {std::string("numFriends"), static_cast<double>(mFriendsList.size())});
    finishList();
}

void OWLeaderboard::handlelistItemGift(int index) {
    const int position = index - 1;
    if (position < 0 || position >= static_cast<int>(mFriendsList.size())) return;
    // Kept for setActive, which needs the friend again after the gift window has closed.
    mClickedFriendIndex = position;
    const auto& f = *mFriendsList[position];
    auto* app = Kestrune::current();
    if (f.message_blocked) {
        if (app) app->openWindow<OWAlerts>(OWAlerts::MESSAGE_BLOCKED_WARNING);
    } else if (app) {
        app->openWindow<OWSendGift>(f.user_id.value_or(""), OWSendGift::SEND_TYPE);
    }
}

void OWLeaderboard::initDefaultUserScore() {
    // Removes an earlier row first, so repeated calls do not stack rows on top of each other.
    clearDefaultUserScore();
    auto row = std::make_shared<objects::OSpriteSilent>();
    row->setPrX(LIST_X);
    row->setPrY(LIST_Y);
    std::shared_ptr<DisplayObject> avatar;
    // The player's own picture comes first. Without it the icon depends on whether a social
    // account is connected.
    if (Kestrune::social && Kestrune::social->user && Kestrune::social->user->user_id && Kestrune::profileImages)
        avatar = Kestrune::profileImages->getImage(*Kestrune::social->user->user_id);
    if (!avatar)
        avatar = libraries::OLCommon::getElementByID(edition::SocialSpecific::checkSocialConnect() ? "friendIco"
                                                                                                  : "catIcon");
    fillRow(*row, avatar);
    if (auto level = cloneAt(numTxt.get().get(), 119, 42)) {
        const auto local = Synchronization::getLocalLevelandPack();
        // The pack counts from 1 and the level from 0, hence the added 1: pack 2 with level 3
        // gives 10 + 3 + 1 = 14.
        const int n = (static_cast<int>(local.x) - 1) * 10 + static_cast<int>(local.y) + 1;
        level->setText(text("strLevel") + " " + std::to_string(n));
        row->addChild(level);
    }
    if (auto name = cloneAt(nameTxt.get().get(), 116, 12)) {
        name->setText(EDITION_TITLE);
        row->addChild(name);
    }
    if (auto score = cloneAt(friendScore.get().get(), 280, 26)) {
        auto* info = data::OGameInfo::current();
        score->setText(whole(info ? info->getTopScore() : 0));
        row->addChild(score);
    }
    mDefaultUserScore = row;
    addChild(row);
}

void OWLeaderboard::clearDefaultUserScore() {
    if (!mDefaultUserScore) return;
    removeChild(mDefaultUserScore.get(), true);
    mDefaultUserScore.reset();
}

void OWLeaderboard::login() {
    clearDefaultUserScore();
    OWFriendsList::login();
}

void OWLeaderboard::reload() {
    clearDefaultUserScore();
    OWFriendsList::reload();
}

void OWLeaderboard::setActive(bool value) {
    OWFriendsList::setActive(value);
    // Tested after the base call, so a window that is not yet built or already disposed is left
    // alone.
    if (!value || !inited() || isDisposed()) return;
    if (!edition::SocialSpecific::checkSocialConnect()) {
        resetWindowForOffline();
    } else if (mTouchList && Kestrune::requestStatus == "compleate") {
        startClockAfterSend(mClickedFriendIndex);
    }
}

void OWLeaderboard::onTap(engine::events::OTouchEvent& event) {
    if (mBtnClose && event.target() == mBtnClose.get()) {
        // While loading, closing also drops the queued requests. Once the list is built mLoading
        // is false and the stack is not touched.
        if (mLoading && Kestrune::dataStack) Kestrune::dataStack->resetStack();
        dispose();
        // Returns here so that the base class does not handle a tap for a window just disposed.
        return;
    }
    OWFriendsList::onTap(event);
}

void OWLeaderboard::dispose() {
    if (isDisposed()) return;
    clearDefaultUserScore();
    // The status is shared outside this window. Clearing it keeps the next leaderboard from
    // starting a clock for an old request.
    Kestrune::requestStatus.clear();
    OWFriendsList::dispose();
}

}  // namespace game::windows
