/*
 * Lists friends and sends the tapped one a request for an item. The request type picks a table
 * entry that supplies the texts, icon, message data and statistics values for the whole flow.
 * Friends are loaded and turned into rows, a tap leads through a confirmation to the network
 * request, and success updates the row, the stored times and the statistics. mClickedFriendIndex
 * links these steps: the tap sets it, and the confirmation and the success handler read it again
 * after checking its range.
 */
#include "game/windows/OWRequestGift.h"

#include <algorithm>
#include <ctime>

#include "engine/display/OButton.h"
#include "engine/social/OSocial.h"
#include "game/Kestrune.h"
#include "game/data/OGameInfo.h"
#include "game/edition/SocialSpecific.h"
#include "game/libraries/OLCommon.h"
#include "game/windows/GiftData.h"
#include "game/windows/OWAlerts.h"
#include "gui/touchlist/ListItemEvent.h"
#include "net/data/ConnectionSettings.h"
#include "net/data/DataStackLoader.h"
#include "service/statistics/OAchivmentSystem.h"
#include "service/statistics/StatisticHelper.h"

namespace game::windows {

using engine::display::OButton;
using engine::utils::Callback;
using net::data::ConnectionSettings;
using net::data::DataStackLoader;

// The data text has the form that OWReceiveGift splits at underscores, so "ask_coins_100" asks for
// 100 coins, and its middle part matches the icon name. The table is static, so the returned
// pointer stays valid; an unknown type gives null, which callers must check.
const OWRequestGift::Kind* OWRequestGift::kindOf(const std::string& type) {
    static const std::map<std::string, Kind> kinds = {
        {starRequestType, {"strStarRequest", "star", "strStarName", "ask_star_1", 5, 1, 0.7}},
        {coinsRequestType, {"strCoinsRequest", "coins", "strCoinsName", "ask_coins_100", 2, 100, 1}},
        {livesRequestType, {"strLivesRequest", "lives", "strHeartName", "ask_lives_1", 1, 1, 1}},
        {undoesRequestType, {"strUndoRequest", "undoes", "strUndoName", "ask_undoes_2", 3, 2, 1}},
        {solutionRequestType, {"strSolutionRequest", "solution3", "strSolutionName", "ask_solution3_1", 4, 1, 1}},
    };
    auto it = kinds.find(type);
    return it == kinds.end() ? nullptr : &it->second;
}

OWRequestGift::OWRequestGift(std::string type) : mRequestType(std::move(type)) {
    mInviteButtonLabel = "strInvite";
    mInviteButtonX = 400;
}

std::shared_ptr<OWRequestGift> OWRequestGift::make(const Args& args) {
    // Without a usable argument the string stays empty; kindOf then finds nothing, rows get the
    // fallback icon and onGiftConfirm sends no request.
    std::string type;
    if (!args.empty() && args[0].has_value()) {
        if (auto* s = std::any_cast<std::string>(&args[0])) type = *s;
        else if (auto* c = std::any_cast<const char*>(&args[0])) type = *c;
    }
    return engine::gui::OWindow::create<OWRequestGift>(type);
}

// Both times are in milliseconds and are compared as local calendar dates. When date1 is not the
// earlier one, a single greater field means a later day: 1 March against 28 February has the
// smaller day but the greater month. A date2 of 0 lies around the start of 1970 and so counts as
// an earlier day.
bool OWRequestGift::checkNewDay(double date1, double date2) {
    const std::time_t a = static_cast<std::time_t>(date1 / 1000), b = static_cast<std::time_t>(date2 / 1000);
    std::tm la{}, lb{};
    localtime_r(&a, &la);
    localtime_r(&b, &lb);
    return la.tm_mday > lb.tm_mday || la.tm_mon > lb.tm_mon || la.tm_year > lb.tm_year;
}

void OWRequestGift::initContent() {
    // nameTxt stays hidden because it is the pattern that initFriendsList clones for the rows.
    for (auto* t : {nameTxt.get().get(), numTxt.get().get()})
        if (t) t->setVisible(false);
    if (const auto* k = kindOf(mRequestType); k && tittleTxt) tittleTxt->setText(text(k->title));
}

void OWRequestGift::initLoadFriends(bool) {
    frameLoad([this] { generateFriendsList(); });
}

void OWRequestGift::generateFriendsList() {
    // The loading state ends before the friends check, so it goes away even when there is no list
    // to show.
    mLoading = false;
    showLoading(false);
    if (!Kestrune::social || !Kestrune::social->userFriends) return;
    splitFriends(true);
    initFriendsList();
}

void OWRequestGift::initFriendsList() {
    if (!createList()) return;
    onRowEvent(gui::touchlist::ListItemEvent::ITEM_GIFT_PRESS, [this](int index) { handlelistItemGift(index); });
    const auto* kind = kindOf(mRequestType);
    auto* social = Kestrune::social.get();
    const double now = gift::nowMs();
    for (std::size_t i = 0; i < mFriendsList.size(); ++i) {
        const auto& f = mFriendsList[i];
        const std::string id = f->user_id.value_or("");
        auto content = makeRowContent(id);
        if (auto name = cloneAt(nameTxt.get().get(), 120, 30)) {
            name->setText(f->nickname.value_or(""));
            content->addChild(name);
        }
        auto icon = libraries::OLCommon::getElementByID(kind ? kind->icon : "friendGiftPopUp");
        if (icon) {
            // onCompleateSendMess finds this icon and the request button by their names, "gift"
            // and "giftRequest", so the names must match in both places.
            icon->setName("gift");
            if (kind && kind->iconScale != 1) {
                icon->setScaleX(icon->scaleX() * kind->iconScale);
                icon->setScaleY(icon->scaleY() * kind->iconScale);
            }
            if (kind && kind->icon == "star") place(icon.get(), 315, 14);
            else if (kind && kind->icon == "lives") place(icon.get(), 310, 15);
            else place(icon.get(), 300, 10);
            content->addChild(icon);
        }
        auto request = libraries::OLCommon::getElement<OButton>("btnInviteTopPopUp");
        if (request) {
            request->setName("giftRequest");
            request->setText(text("strRequest"));
            place(request.get(), 400, 15);
            content->addChild(request);
        }
        addClock(*content, 425, 473, false);
        // True is the starting value; a star request already made today, found below or just sent,
        // turns it to false. The map goes to requestGift on a tap.
        mStarsSendStatus[id] = true;
        if (social && social->gameInfo) {
            // The first matching case decides. A blocked friend is greyed whatever the waiting
            // time; a friend still within that time gets the clock in place of icon and button;
            // the once-a-day rule applies to star requests alone; the device check comes last.
            if (f->message_blocked) {
                grey(request.get(), true);
            } else if (!social->isMessageAvalaible(f->last_message_sent_at, "gift")) {
                setShown(icon.get(), false);
                setShown(request.get(), false);
                showClock(*content, social->getNextSendMessageDelta(f->last_message_sent_at, "gift"));
                mIndexList.push_back(static_cast<int>(i));
            } else if (mRequestType == starRequestType &&
                       !checkNewDay(now, Kestrune::info ? Kestrune::info->getLastStarRequestTime(id) : 0)) {
                grey(request.get(), true);
                mStarsSendStatus[id] = false;
            } else if (!f->supported_device) {
                grey(request.get(), false);
            }
        }
        // Rows are numbered from 1, so friend 0 is row 1.
        addRow(content, static_cast<int>(i) + 1, id);
    }
    finishList();
}

void OWRequestGift::handlelistItemGift(int rowIndex) {
    // Undoes the numbering of the rows: row 3 becomes index 2. Row 0 would give -1, which the
    // range check rejects.
    mClickedFriendIndex = rowIndex - 1;
    if (mClickedFriendIndex < 0 || mClickedFriendIndex >= static_cast<int>(mFriendsList.size())) return;
    const auto* kind = kindOf(mRequestType);
    if (kind) Kestrune::requestConfirmType = text(kind->itemName);
    const auto& tapped = mFriendsList[mClickedFriendIndex];
    // requestGift is given a position in the social friends list, not in mFriendsList, so the
    // friend is looked up there by id. -1 means not found.
    int position = -1;
    if (auto* social = Kestrune::social.get(); social && social->userFriends)
        for (std::size_t i = 0; i < social->userFriends->size(); ++i)
            if ((*social->userFriends)[i] && (*social->userFriends)[i]->user_id == tapped->user_id)
                position = static_cast<int>(i);
    auto confirm = guardedAs<OWRequestGift>([](OWRequestGift& w, const std::string& a) { w.onGiftConfirm(a); });
    auto limit = Callback([](const std::string&) {});
    if (position >= 0) {
        edition::SocialSpecific::requestGift(position, mStarsSendStatus, confirm, limit);
        return;
    }
    // A friend gone from the refreshed list: the row's own record decides.
    if (tapped->message_blocked) {
        if (auto* app = Kestrune::current()) app->openWindow<OWAlerts>(OWAlerts::MESSAGE_BLOCKED_WARNING);
    } else if (auto it = mStarsSendStatus.find(tapped->user_id.value_or("")); it != mStarsSendStatus.end() &&
                                                                                 !it->second) {
        if (auto* app = Kestrune::current()) app->openWindow<OWAlerts>(OWAlerts::STARREQUEST_BLOCKED_WARNING, limit);
    } else {
        onGiftConfirm(OWAlerts::ANSWER_ACCEPT);
    }
}

void OWRequestGift::onGiftConfirm(const std::string& answer) {
    const auto* kind = kindOf(mRequestType);
    if (answer != OWAlerts::ANSWER_ACCEPT || !kind || !Kestrune::dataStack) return;
    // The index is tested again because the confirmation can come later than the tap, when the
    // list may have changed.
    if (mClickedFriendIndex < 0 || mClickedFriendIndex >= static_cast<int>(mFriendsList.size())) return;
    // The request lambda gets copies of these strings, so it needs neither the window nor the list
    // when it runs.
    const std::string to = mFriendsList[mClickedFriendIndex]->user_id.value_or("");
    const std::string content = edition::SocialSpecific::getMessageContent("strChatMess", "wish");
    const std::string data = kind->data;
    const std::string object = gift::objectId(kind->icon);
    runForeground(
        [to, content, data, object](const Callback& done, const Callback& fail) {
            // The social service is looked up when the step runs, not when it is set up. If it is
            // missing, the step still reports a failure, so the error handler is reached.
            if (!Kestrune::social) {
                if (fail) fail({std::string(DataStackLoader::NO_LOGIN)});
                return;
            }
            Kestrune::social->sendMessage(to, content, "", 0, data, done, fail, std::string("askfor"), object);
        },
        "sendMessage", &ConnectionSettings::messageSendConnection,
        guardedAs<OWRequestGift>([](OWRequestGift& w, const std::string&) { w.onCompleateSendMess(); }),
        guardedAs<OWRequestGift>([](OWRequestGift& w, const std::string& e) { w.onFailSendMess(e); }));
}

void OWRequestGift::onCompleateSendMess() {
    const auto* kind = kindOf(mRequestType);
    if (!kind || mClickedFriendIndex < 0 || mClickedFriendIndex >= static_cast<int>(mFriendsList.size())) return;
    auto& f = mFriendsList[mClickedFriendIndex];
    const double now = gift::nowMs();
    // The friend's record gets whole seconds: 1700000000999 ms becomes 1700000000. The star time
    // stored below stays in milliseconds, as checkNewDay expects.
    f->last_message_sent_at = static_cast<double>(static_cast<long long>(now / 1000));
    if (auto content = row(mClickedFriendIndex + 1)) {
        setShown(content->getChildByName("gift").get(), false);
        setShown(content->getChildByName("giftRequest").get(), false);
        // An index already in the list is not added a second time.
        if (std::find(mIndexList.begin(), mIndexList.end(), mClickedFriendIndex) == mIndexList.end())
            mIndexList.push_back(mClickedFriendIndex);
        if (Kestrune::social)
            showClock(*content, Kestrune::social->getNextSendMessageDelta(f->last_message_sent_at, "gift"));
    }
    if (mRequestType == starRequestType) {
        const std::string id = f->user_id.value_or("");
        if (Kestrune::info) Kestrune::info->setLastStarRequestTime(id, now);
        // Keeps the map in step with the stored time, so another tap on the same friend sees the
        // star as already asked for without rebuilding the rows.
        mStarsSendStatus[id] = false;
    }
    service::statistics::StatisticHelper::askForGift(kind->statType, kind->volume);
    if (Kestrune::achivmentsSystem) Kestrune::achivmentsSystem->checkAchivments(10, {std::string("request"), 1.0});
    if (auto* app = Kestrune::current()) app->openWindow<OWAlerts>(OWAlerts::SUCCESS_SEND_REQUEST);
}

// The row and the stored times stay as they were, so the friend can be asked again.
void OWRequestGift::onFailSendMess(const std::string&) {
    if (auto* app = Kestrune::current()) app->openWindow<OWAlerts>(OWAlerts::FAIL_SEND_REQUEST);
}

void OWRequestGift::dispose() {
    if (isDisposed()) return;
    // requestStatus belongs to Kestrune and outlives this window, so it is emptied here. The check
    // above keeps a second dispose from clearing it again.
    Kestrune::requestStatus.clear();
    OWFriendsList::dispose();
}

}  // namespace game::windows
