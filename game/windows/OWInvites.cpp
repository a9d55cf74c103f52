/*
 * Lists the friends who do not have the game and invites the one whose button is tapped.
 * initInviteList fills mFriendsList from the social data and sets mListed; initInvites turns that
 * list into rows and starts loading the pictures one after another, so it has to run second. A tap
 * passes through handlelistItemInvite, an alert, onInviteConfirm and the data stack to
 * onInviteCompleate. The clicked index and row stay in members across these steps, because the
 * answers arrive later through callbacks. List rows count from 1, positions in mFriendsList from
 * 0.
 */
#include "game/windows/OWInvites.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/events/Listener.h"
#include "engine/filters/OFilter.h"
#include "engine/game/SaveServices.h"
#include "engine/social/OSocial.h"
#include "engine/utils/Log.h"
#include "game/Kestrune.h"
#include "game/data/OGameInfo.h"
#include "game/edition/SocialSpecific.h"
#include "game/libraries/OLCommon.h"
#include "game/libraries/OLProfileImages.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWPause.h"
#include "gui/touchlist/ITouchListItemRenderer.h"
#include "gui/touchlist/ListItemEvent.h"
#include "gui/touchlist/TouchList.h"
#include "net/data/ConnectionSettings.h"
#include "net/data/DataStackLoader.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Texture.h"
#include "service/statistics/StatisticHelper.h"

namespace game::windows {

using engine::display::OSprite;
using engine::utils::Args;
using engine::utils::Callback;
using engine::utils::Log;
using gui::touchlist::ListItemEvent;
using platform::display::DisplayObject;

namespace {

int levelsDone() { return Kestrune::info ? Kestrune::info->totalLevelsCompleted() : 0; }

}  // namespace

// Compares day, month and year in local time, after turning milliseconds into seconds. With date1
// at or after date2, one greater field is enough to prove a new day: for 1 February against 31
// January the day is not greater, but the month is.
bool OWInvites::checkNewDay(double date1, double date2) {
    const std::time_t a = static_cast<std::time_t>(date1 / 1000), b = static_cast<std::time_t>(date2 / 1000);
    std::tm la{}, lb{};
    localtime_r(&a, &la);
    localtime_r(&b, &lb);
    return la.tm_mday > lb.tm_mday || la.tm_mon > lb.tm_mon || la.tm_year > lb.tm_year;
}

bool OWInvites::checkInviteBlockedList(const std::string& id) {
    if (!mBlockedRead) {
        const std::string stored = Kestrune::info ? Kestrune::info->getInviteBlockedList() : std::string();
        // An empty list leaves mBlockedRead unset, so the next call asks the save data again.
        // After a successful read the parsed list is reused until blockInviteButton clears the
        // flag.
        if (stored.empty()) return false;
        mBlockedRead = true;
        mBlockedList.clear();
        std::size_t start = 0;
        // Splits at underscores: "12_34" gives "12" and "34". The last part has no underscore
        // after it, so it is taken up to the end and the loop stops there.
        while (start <= stored.size()) {
            const auto cut = stored.find('_', start);
            mBlockedList.push_back(stored.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
            if (cut == std::string::npos) break;
            start = cut + 1;
        }
    }
    return !id.empty() && std::find(mBlockedList.begin(), mBlockedList.end(), id) != mBlockedList.end();
}

void OWInvites::firstFrameRefresh() {
    showLoading(false);
    initInviteList();
    initInvites();
}

void OWInvites::loadStep() {
    initInviteList();
    initInvites();
}

void OWInvites::initInviteList() {
    if (edition::SocialSpecific::checkSocialConnect(true)) {
        setShown(mBtnLoginFb.get(), false);
        if (fbSuggestion) fbSuggestion->setVisible(false);
        mFriendsList.clear();
        // Stays false while the friends have not arrived. initInvites then returns at once, so an
        // unloaded list is not drawn as an empty one.
        mListed = Kestrune::social && Kestrune::social->userFriends.has_value();
        if (!mListed) return;
        for (const auto& f : *Kestrune::social->userFriends) {
            if (!f || f->appInstalled) continue;
            // The mark is set on the friend's own record, which initInvites reads when it decides
            // whether to grey the button.
            if (f->user_id && checkInviteBlockedList(*f->user_id)) f->invite_blocked = true;
            mFriendsList.push_back(f);
        }
    } else {
        mListed = false;
        setShown(mBtnLoginFb.get(), true);
        if (fbSuggestion) fbSuggestion->setVisible(true);
        showLoading(false);
    }
}

void OWInvites::initInvites() {
    if (!mListed || !createList()) return;
    onRowEvent(ListItemEvent::ITEM_INVITE_PRESS, [this](int index) { handlelistItemInvite(index); });
    auto& social = Kestrune::social;
    for (std::size_t i = 0; i < mFriendsList.size(); ++i) {
        const auto& f = *mFriendsList[i];
        auto content = std::make_shared<OSprite>();
        // The placeholder keeps the size of its art.
        fillRow(*content, libraries::OLCommon::getElementByID("friendIcoPopUp"), false);
        // The field is a clone, so the template nameTxt can serve the next row as well. A missing
        // nickname leaves the name blank.
        if (auto name = cloneAt(nameTxt.get().get(), 120, 30)) {
            name->setText(f.nickname.value_or(""));
            content->addChild(name);
        }
        auto button = libraries::OLCommon::getElementByID("btnInviteTopPopUp");
        if (button) {
            place(button.get(), 405, 15);
            button->setName("inviteFriend");
            content->addChild(button);
            // Without game info no button is greyed here; the tap handler makes its own checks. A
            // message block is tested first and passes true to grey, while a cool-down, an
            // unsupported device or a refused invite passes false.
            if (social && social->gameInfo) {
                if (f.message_blocked)
                    grey(button.get(), true);
                else if (!social->isMessageAvalaible(f.last_message_sent_at, engine::social::OSocial::TYPE_INVITE) ||
                         !f.supported_device || f.invite_blocked)
                    grey(button.get(), false);
            }
        }
        // Row i + 1 belongs to friend i. handlelistItemInvite and onMyPictureLoaded rely on this
        // offset.
        addRow(content, static_cast<int>(i) + 1, f.user_id.value_or(""));
    }
    // Starts a single download, for the first friend with a picture address. onMyPictureLoaded
    // starts the next, so with addresses at positions 1 and 4, position 4 waits for 1 and the
    // friends between are skipped.
    for (std::size_t i = 0; i < mFriendsList.size(); ++i)
        if (mFriendsList[i]->profileImageURL && !mFriendsList[i]->profileImageURL->empty()) {
            initImageLoader(i);
            break;
        }
    mTouchList->cropped();
}

void OWInvites::initImageLoader(std::size_t index) {
    if (index >= mFriendsList.size() || !mFriendsList[index]->profileImageURL) return;
    // The callback holds a weak pointer, so a pending download does not keep the window alive, and
    // a picture that comes after dispose is dropped.
    std::weak_ptr<OWFriendsList> w = weakSelf();
    mIconLoader = libraries::OLProfileImages::fetchPicture(
        *mFriendsList[index]->profileImageURL, PICTURE_SIDE,
        [w, index](std::shared_ptr<platform::display::Texture> picture, bool loaded) {
            auto self = std::dynamic_pointer_cast<OWInvites>(w.lock());
            if (self && !self->isDisposed()) self->onMyPictureLoaded(index, std::move(picture), loaded);
        });
}

void OWInvites::onMyPictureLoaded(std::size_t index, std::shared_ptr<platform::display::Texture> picture, bool loaded) {
    mIconLoader.reset();
    // A failed picture ends the downloads for the rest of the list.
    if (!picture) {
        if (loaded) Log::d("got ann error via loading user icon");
        return;
    }
    // Holds a reference to the texture until dispose and gives pictureCount its number.
    mBitmapList.push_back(picture);
    if (auto content = row(static_cast<int>(index) + 1))
        swapAvatar(*content, std::make_shared<engine::display::OImage>(picture));
    for (std::size_t next = index + 1; next < mFriendsList.size(); ++next)
        if (mFriendsList[next]->profileImageURL && !mFriendsList[next]->profileImageURL->empty()) {
            initImageLoader(next);
            break;
        }
}

void OWInvites::login() {
    showLoading(true);
    auto* app = Kestrune::current();
    if (!app) return;
    // The casts rely on guarded handing back the window it was called on, which is an OWInvites.
    // After a login the list is chosen again before the rows are built from it.
    app->initLoginStack(guarded([](OWFriendsList& w, const Args&) {
                            auto& self = static_cast<OWInvites&>(w);
                            self.initInviteList();
                            self.showLoading(false);
                            self.initInvites();
                        }),
                        guarded([](OWFriendsList& w, const Args&) { static_cast<OWInvites&>(w).failLoginCallback(); }));
}

void OWInvites::openAlert(const std::string& type, int param, Callback callback) {
    if (auto* app = Kestrune::current()) app->openWindow<OWAlerts>(type, std::move(callback), param);
}

void OWInvites::handlelistItemInvite(int index) {
    const int position = index - 1;
    if (position < 0 || position >= static_cast<int>(mFriendsList.size()) || !Kestrune::social ||
        !Kestrune::social->userFriends || !Kestrune::info)
        return;
    // Remembered before the checks below, since onInviteConfirm and blockInviteButton run later
    // and have no index of their own. The row is held weakly and may be gone by then.
    mClickedFriendIndex = position;
    mClickedFriend = mTouchList ? mTouchList->getListItem(index) : nullptr;
    const auto& f = mFriendsList[position];
    const auto& all = *Kestrune::social->userFriends;
    const auto at = std::find_if(all.begin(), all.end(),
                                 [&](const Friend& o) { return o && o->user_id && o->user_id == f->user_id; });
    // A friend who has left the friends list cannot be invited.
    if (at == all.end()) return;
    // The alert gets the place in the full friends list, not the row. If friends A, B and C are
    // loaded and A has the game, C is row 2, position 1 here and 2 in the full list.
    const int inList = static_cast<int>(at - all.begin());
    if (!Kestrune::social->isMessageAvalaible(f->last_message_sent_at, engine::social::OSocial::TYPE_INVITE)) {
        openAlert(OWAlerts::INVITE_SAME_RECIPIENT_LIMIT_WARNING);
        return;
    }
    auto& info = *Kestrune::info;
    const double now = engine::game::SaveServices::nowMs();
    bool limit = false;
    // The first tap on a new day restarts the day and its count, whichever alert follows. The
    // cool-down test above returns earlier and leaves both untouched.
    if (!checkNewDay(now, info.getInviteCountStartTime())) {
        limit = info.getInviteCount() > DAY_LIMIT;
    } else {
        info.setInviteCountStartTime(now);
        info.setInviteCount(0);
    }
    // The order sets which warning wins: a message block hides the daily limit, and the
    // confirmation opens when neither applies.
    if ((*at)->message_blocked)
        openAlert(OWAlerts::MESSAGE_BLOCKED_WARNING);
    else if (limit)
        openAlert(OWAlerts::INVITE_LIMIT_WARNING);
    else
        openAlert(OWAlerts::INVITE_CONFIRMATION, inList,
                  guarded([](OWFriendsList& w, const Args& args) {
                      static_cast<OWInvites&>(w).onInviteConfirm(
                          args.empty() ? std::string() : engine::events::fromAny<std::string>(args[0]));
                  }));
}

void OWInvites::onInviteConfirm(const std::string& answer) {
    // The index is checked again because the list may have changed while the alert was open.
    if (answer != OWAlerts::ANSWER_ACCEPT || mClickedFriendIndex < 0 ||
        mClickedFriendIndex >= static_cast<int>(mFriendsList.size()))
        return;
    auto stack = Kestrune::dataStack;
    if (!stack) return;
    // Copied into the queued step, so sending the invite does not depend on the window or its list
    // still being there.
    const engine::social::Text userId = mFriendsList[mClickedFriendIndex]->user_id;
    stack->addToStack(
        [userId](const Callback& done, const Callback& failed) {
            // Tested when the step runs, which can be later than the tap. Reporting the failure
            // tells the stack that this step has ended.
            if (!Kestrune::social) {
                if (failed) failed({net::data::DataStackLoader::SERVICE_NOT_SUPPORTED});
                return;
            }
            Kestrune::social->invite(userId, edition::SocialSpecific::getMessageContent("strTryKestrune", "invite"),
                                     done, failed);
        },
        "invite", &net::data::ConnectionSettings::messageSendConnection,
        guarded([](OWFriendsList& w, const Args&) { static_cast<OWInvites&>(w).onInviteCompleate(); }),
        Callback([](const Args&) {}));
    if (!stack->checkExecute()) stack->execute();
    service::statistics::StatisticHelper::socialInviteSent(levelsDone());
}

// The daily count grows here and not on the tap, so a declined or failed invite does not use it
// up.
void OWInvites::onInviteCompleate() {
    blockInviteButton();
    int count = 0;
    if (Kestrune::info) {
        count = Kestrune::info->getInviteCount() + 1;
        Kestrune::info->setInviteCount(count);
    }
    service::statistics::StatisticHelper::socialInviteAccept(levelsDone(), count);
    if (auto* app = Kestrune::current()) app->openWindow<OWPause>(OWPause::TYPE_CONGRATULATION, Callback{}, 1);
}

// Without the flag only the button turns grey. With it the friend's record is marked too and the
// id goes to the save data; clearing mBlockedRead makes checkInviteBlockedList read the stored
// list anew.
void OWInvites::blockInviteButton(bool withUserBlocked) {
    if (auto row = mClickedFriend.lock())
        if (auto button = row->getChildByName("inviteFriend")) grey(button.get(), false);
    if (!withUserBlocked || mClickedFriendIndex < 0 || mClickedFriendIndex >= static_cast<int>(mFriendsList.size()))
        return;
    auto& f = *mFriendsList[mClickedFriendIndex];
    f.invite_blocked = true;
    if (Kestrune::info && f.user_id && !f.user_id->empty()) {
        Kestrune::info->setInviteBlockedList(*f.user_id);
        mBlockedRead = false;
    }
}

void OWInvites::setActive(bool value) {
    OWFriendsList::setActive(value);
    if (!value || !Kestrune::isInviteBlockedWarning) return;
    // Cleared before use, so one warning blocks one friend and later activations do not repeat it.
    Kestrune::isInviteBlockedWarning = false;
    if (mClickedFriendIndex >= 0) blockInviteButton(true);
}

void OWInvites::dispose() {
    if (isDisposed()) return;
    mIconLoader.reset();
    mBitmapList.clear();
    OWFriendsList::dispose();
}

}  // namespace game::windows
