/*
 * Fills the inbox list with rows for gifts and asks, and carries a tapped row through to its end.
 * A load copies the social service's messages, settles the gift ledger against them and lays out
 * the rows. A tap stores mClickedMessageIndex, and the later steps (accept request, success alert,
 * credit or return gift, removal) find their message again through clicked(), so the index must
 * hold until reInitMessage resets it. That method drops the message, rebuilds the rows and, in
 * accept-all mode, starts the next gift.
 */
#include "game/windows/OWMessage.h"

#include <algorithm>

#include "engine/display/OButton.h"
#include "engine/social/OSocial.h"
#include "engine/utils/Log.h"
#include "game/Kestrune.h"
#include "game/Synchronization.h"
#include "game/data/OGameInfo.h"
#include "game/edition/SocialSpecific.h"
#include "game/libraries/OLCommon.h"
#include "game/libraries/OLProfileImages.h"
#include "game/social/GiftLedger.h"
#include "game/windows/GiftData.h"
#include "game/windows/OWAlerts.h"
#include "gui/touchlist/ListItemEvent.h"
#include "gui/touchlist/TouchList.h"
#include "net/data/ConnectionSettings.h"
#include "net/data/DataStackLoader.h"
#include "service/statistics/StatisticHelper.h"
#include "game/data/Credit.h"

namespace game::windows {

using engine::display::OButton;
using engine::display::OSprite;
using engine::display::OTextField;
using engine::utils::Callback;
using net::data::ConnectionSettings;
using net::data::DataStackLoader;
using platform::display::DisplayObject;

namespace {

// The friend of that id in the service's friends list, and its position.
std::pair<std::shared_ptr<engine::social::OSocialFriend>, int> friendOf(const engine::social::Text& id) {
    auto* social = Kestrune::social.get();
    // A sender without an id matches nobody, so the caller gets the same null and -1 as for a
    // sender who is no friend.
    if (!social || !social->userFriends || !id) return {nullptr, -1};
    const auto& friends = *social->userFriends;
    // The position is the index in the service's own list, with null entries counted, so it can be
    // used to index that list directly.
    for (std::size_t i = 0; i < friends.size(); ++i)
        if (friends[i] && friends[i]->user_id == id) return {friends[i], static_cast<int>(i)};
    return {nullptr, -1};
}

// With no current app the alert is not opened and the callback is not run, so steps that wait for
// an answer simply do not follow.
void openAlert(const std::string& type, Callback callback = {}, int third = 0) {
    if (auto* app = Kestrune::current()) app->openWindow<OWAlerts>(type, std::move(callback), third);
}

}  // namespace

void OWMessage::initContent() {
    if (noMessages) noMessages->setVisible(false);
    // These three fields are templates: initMessageList clones them into each row, so the
    // originals stay hidden.
    for (auto* t : {nameTxt.get().get(), numTxt.get().get(), sentTxt.get().get()})
        if (t) t->setVisible(false);
}

void OWMessage::initLoadMessage(bool) {
    // Loads can repeat during the life of a window, but the accept-all module is handed this
    // window just once.
    if (!mIsAcceptAllInited) {
        mIsAcceptAllInited = true;
        edition::SocialSpecific::initAcceptAllModule(std::any(this));
    }
    frameLoad([this] { onCompleateLoad(true); });
}

void OWMessage::settleGifts(const std::vector<Message>& listed) {
    auto ledger = social::GiftLedger::current();
    if (!ledger) return;
    std::vector<std::string> ids;
    // Null messages and those without an id are left out, since the ledger works by message id.
    for (const auto& m : listed)
        if (m && m->message_id) ids.push_back(*m->message_id);
    // The ledger is matched with the network's list first, so that creditOutstanding works on
    // entries already checked against it.
    ledger->reconcile(ids);
    ledger->creditOutstanding();
}

// Runs with true after a load and with false when reInitMessage rebuilds the rows from a locally
// shortened list. In the second case the loading state is left alone and the ledger is not
// settled, because the list is then no fresh answer from the network.
void OWMessage::onCompleateLoad(bool fromLoad) {
    if (fromLoad) {
        mLoading = false;
        showLoading(false);
    }
    auto* social = Kestrune::social.get();
    if (!social || !social->userMessages) return;
    // Copies the vector but shares the messages. Removing an entry here leaves the service's list
    // as it was, which is why reInitMessage erases from both.
    mMessageList = *social->userMessages;
    // Comes before createList, so gifts are settled even when createList returns false and no rows
    // are made.
    if (fromLoad) settleGifts(mMessageList);
    if (!createList()) return;
    mTempList.clear();
    // One entry per message, not per sender: someone who sent two messages appears twice.
    // initIconsLoading passes this list on to fetch the pictures.
    for (const auto& m : mMessageList)
        if (m) mTempList.push_back(std::make_shared<engine::social::OSocialUser>(m->sender_id, std::string(),
                                                                                   m->sender_profile_image_url, true));
    initMessageList();
}

void OWMessage::initIconsLoading() {
    if (!Kestrune::profileImages) return;
    Kestrune::profileImages->loadExtra(mTempList, guarded([](OWFriendsList& w, const engine::utils::Args&) {
                                           // The cast holds because the guard is made by this
                                           // object, which is an OWMessage.
                                           static_cast<OWMessage&>(w).onIconsLoaded();
                                       }));
}

// Builds one row per message that can be read and drawn. Messages that are null, do not parse or
// have no icon are skipped but stay in mMessageList, so the position of a row and the index of its
// message can differ.
void OWMessage::initMessageList() {
    using gui::touchlist::ListItemEvent;
    onRowEvent(ListItemEvent::ITEM_PRIZE_TAKE, [this](int index) { takePrize(index); });
    onRowEvent(ListItemEvent::ITEM_PRIZE_SEND, [this](int index) { sendPrize(index); });

    auto* social = Kestrune::social.get();
    for (std::size_t i = 0; i < mMessageList.size(); ++i) {
        const auto& m = mMessageList[i];
        if (!m) continue;
        const auto data = gift::parse(m->data.value_or(""));
        if (!data) continue;
        auto icon = libraries::OLCommon::getElementByID(data->item);
        if (!icon) continue;
        const std::string id = m->message_id.value_or("");
        auto content = makeRowContent(m->sender_id.value_or(""), id);
        if (auto name = cloneAt(nameTxt.get().get(), 110, 8)) {
            name->setText(m->sender_nickname.value_or(""));
            content->addChild(name);
        }
        if (auto caption = cloneAt(sentTxt.get().get(), 110, 50)) {
            caption->setText(text(data->isSend() ? "strSentYou" : "strINeed"));
            content->addChild(caption);
        }
        // Multiplies the scale the art already has instead of replacing it: an icon made at 0.5
        // ends at 0.35.
        icon->setScaleX(icon->scaleX() * 0.7);
        icon->setScaleY(icon->scaleY() * 0.7);
        place(icon.get(), 282, 16);
        content->addChild(icon);
        if (auto amount = cloneAt(numTxt.get().get(), 334, 30)) {
            amount->setText("x" + data->numText);
            content->addChild(amount);
        }
        if (data->isSend()) {
            if (auto take = libraries::OLCommon::getElement<OButton>("btnAcceptPopUp")) {
                take->setName("take prize");
                place(take.get(), 404, 15);
                content->addChild(take);
            }
        } else {
            auto send = libraries::OLCommon::getElement<OButton>("btnSendPopUp");
            if (send) {
                // The same text that actionName() returns, so the two have to change together.
                send->setName("send prize");
                place(send.get(), 404, 15);
                content->addChild(send);
            }
            addClock(*content, 429, 477, false);
            if (social && social->gameInfo) {
                const auto [f, pos] = friendOf(m->sender_id);
                (void)pos;
                // A sender who is not in the friends list has no last-sent time to check and
                // counts as available. This also means f is set whenever available is false, so
                // the branch below can read it.
                const bool available = !f || social->isMessageAvalaible(f->last_message_sent_at, "gift");
                const bool blocked = f && f->message_blocked;
                // The waiting time wins over the block: a blocked friend who is still waiting gets
                // the clock and no button, while a blocked friend without a wait gets a grey
                // button.
                if (!available) {
                    setShown(send.get(), false);
                    showClock(*content, social->getNextSendMessageDelta(f->last_message_sent_at, "gift"));
                    // Read before addRow, so the size is the position this row is about to take
                    // among the rows.
                    mIndexList.push_back(static_cast<int>(mCurrentUserList.size()));
                } else if (blocked) {
                    grey(send.get(), true);
                }
            }
        }
        // The row carries the message's index plus one, not its place on screen. With three
        // messages of which the second does not parse, the rows carry 1 and 3, and a tap on 3
        // leads back to index 2.
        addRow(content, static_cast<int>(i) + 1, id);
    }
    // Depends on rows, not messages: a list in which no message could be shown also brings up the
    // empty notice.
    if (noMessages) noMessages->setVisible(mCurrentUserList.empty());
    mTouchList->cropped();
}

// Returns a pointer into mMessageList, valid only until that list changes. A message without an id
// matches no key, not even an empty one.
const OWMessage::Message* OWMessage::messageOf(const std::string& messageId) const {
    auto m = std::find_if(mMessageList.begin(), mMessageList.end(),
                          [&](const Message& x) { return x && x->message_id == messageId; });
    return m == mMessageList.end() ? nullptr : &*m;
}

// Rows are keyed by message id but pictures belong to senders, so this turns the one into the
// other; an unknown message or a missing sender gives an empty string.
std::string OWMessage::pictureOf(const std::string& messageId) const {
    const auto* m = messageOf(messageId);
    return m && (*m)->sender_id ? *(*m)->sender_id : std::string();
}

std::optional<int> OWMessage::secondsLeft(int position) const {
    // The sender is looked up again each time; one who left the friends list has no clock to wait for.
    const auto* m = position >= 0 && position < static_cast<int>(mCurrentUserList.size())
                        ? messageOf(mCurrentUserList[position])
                        : nullptr;
    const auto f = m ? friendOf((*m)->sender_id).first : nullptr;
    // A friend was found only if the social service exists, so it needs no null check here. A bad
    // position, an unknown message and a sender who is no friend all give 0.
    return f ? Kestrune::social->getNextSendMessageDelta(f->last_message_sent_at, "gift") : 0;
}

void OWMessage::firstFrameRefresh() {
    if (!edition::SocialSpecific::checkSocialConnect(true)) return;
    Kestrune::refreshMessagesAndFriends();
}

// Null means there is nothing to act on: no row was tapped, the index no longer fits the list, or
// the entry is null. The pointer goes into mMessageList and must not be used after an erase or a
// reload.
const OWMessage::Message* OWMessage::clicked() const {
    if (mClickedMessageIndex < 0 || mClickedMessageIndex >= static_cast<int>(mMessageList.size())) return nullptr;
    const auto& m = mMessageList[mClickedMessageIndex];
    return m ? &m : nullptr;
}

void OWMessage::acceptMessage() {
    const auto* m = clicked();
    if (!m || !Kestrune::dataStack) return;
    // Copied out of the message because the request may run after the list has changed.
    const std::string id = (*m)->message_id.value_or("");
    const auto data = gift::parse((*m)->data.value_or(""));
    const bool isGift = data && data->isSend();
    if (isGift)
        if (auto ledger = social::GiftLedger::current()) ledger->sent(id, (*m)->data.value_or(""));
    runForeground(
        [id, isGift](const Callback& done, const Callback& fail) {
            social::GiftLedger::accept(
                [](const std::string& m, const Callback& ok, const Callback& no) {
                    // The social service is looked up when the request runs, not when it is
                    // queued; if it is gone by then, the request fails as NO_LOGIN.
                    if (Kestrune::social) Kestrune::social->acceptMessage(m, ok, no);
                    else if (no) no({std::string(DataStackLoader::NO_LOGIN)});
                },
                id, isGift, done, fail);
        },
        "acceptMessage", &ConnectionSettings::mainConnection,
        guardedAs<OWMessage>([](OWMessage& w, const std::string&) { w.onCompleateAcceptMess(); }),
        guardedAs<OWMessage>([](OWMessage& w, const std::string& error) { w.onFailAcceptMess(error); }));
}

void OWMessage::takePrize(int rowIndex) {
    // Turns the row number, counted from 1, back into an index of mMessageList: row 3 means index
    // 2.
    mClickedMessageIndex = rowIndex - 1;
    acceptMessage();
}

// Nothing is sent on the tap itself. The player first answers an alert, and only ANSWER_ACCEPT
// goes on to acceptMessage.
void OWMessage::sendPrize(int rowIndex) {
    mClickedMessageIndex = rowIndex - 1;
    const auto* m = clicked();
    if (!m) return;
    const auto [f, pos] = friendOf((*m)->sender_id);
    auto answer = [this](bool onlyAccept) {
        return guardedAs<OWMessage>([onlyAccept](OWMessage& w, const std::string& a) {
            if (a != OWAlerts::ANSWER_ACCEPT) return;
            // Remembered until onAcceptCallback: true removes the ask without sending anything,
            // which is the choice for a blocked friend. It is set anew on each accepted answer.
            w.mOnlyMessageAccept = onlyAccept;
            w.acceptMessage();
        });
    };
    if (f && f->message_blocked) openAlert(OWAlerts::MESSAGE_BLOCKED_WARNING_WITH_REMOVE, answer(true));
    else openAlert(OWAlerts::GIFT_CONFIRMATION, answer(false), pos);
}

// Reached after a successful request and also from onFailAcceptMess when the ledger knows the gift
// was taken, so both routes end in the same crediting step.
void OWMessage::onCompleateAcceptMess() {
    openAlert(OWAlerts::SUCCESS_ACCEPT_MESSAGE,
              guardedAs<OWMessage>([](OWMessage& w, const std::string&) { w.onAcceptCallback(); }));
}

void OWMessage::onAcceptCallback() {
    const auto* m = clicked();
    if (!m) return;
    const auto data = gift::parse((*m)->data.value_or(""));
    if (!data) return;
    if (data->isSend()) {
        const std::string id = (*m)->message_id.value_or("");
        auto ledger = social::GiftLedger::current();
        // The amount comes from the ledger, not from the message text, and is 0 when there is no
        // ledger.
        const int num = ledger ? ledger->credit(id) : 0;
        const int type = gift::typeCode(data->item);
        // Only type code 1 is passed on as hearts. A credit of 3 with type 1 gives syncData(3) and
        // acceptGift(1, 3); with type 2 it gives syncData(0) and acceptGift(2, 3). A credit of 0
        // is reported as type 0.
        syncData(type == 1 ? num : 0);
        service::statistics::StatisticHelper::acceptGift(num > 0 ? type : 0, num);
        return;
    }
    if (!mOnlyMessageAccept) {
        // Builds the data of the return gift from the ask: item "lives" with amount "2" becomes
        // "send_lives_2".
        mMessageData = "send_" + data->item + "_" + data->numText;
        mObjectID = gift::objectId(data->item);
        sendGift();
        return;
    }
    mOnlyMessageAccept = false;
    reInitMessage();
}

// Writes the progress after a credited gift. Success leads to reInitMessage, which removes the
// row; a failure goes to errorDetect instead.
void OWMessage::syncData(int hearts) {
    Synchronization::writeData(guardedAs<OWMessage>([](OWMessage& w, const std::string&) { w.reInitMessage(); }),
                               guardedAs<OWMessage>([](OWMessage& w, const std::string& e) { w.errorDetect(e); }),
                               hearts);
}

void OWMessage::sendGift() {
    const auto* m = clicked();
    if (!m || !Kestrune::dataStack) return;
    // These values are copied into the request, which may run after the message and the window's
    // fields have changed.
    const std::string to = (*m)->sender_id.value_or("");
    const std::string content = edition::SocialSpecific::getMessageContent("strChatMess", "send");
    const std::string data = mMessageData;
    const std::string object = mObjectID;
    // Depends on the kind of item, not the amount: "send_lives_1" and "send_lives_5" both give 1.
    const int energy = data.find("lives") != std::string::npos ? 1 : 0;
    runForeground(
        [to, content, data, object, energy](const Callback& done, const Callback& fail) {
            if (!Kestrune::social) {
                if (fail) fail({std::string(DataStackLoader::NO_LOGIN)});
                return;
            }
            Kestrune::social->sendMessage(to, content, "", energy, data, done, fail, std::string("send"),
                                          object.empty() ? engine::social::Text() : engine::social::Text(object));
        },
        "sendMessage", &ConnectionSettings::messageSendConnection,
        guardedAs<OWMessage>([](OWMessage& w, const std::string&) { w.reInitMessage(); }), Callback{});
}

void OWMessage::reInitMessage() {
    if (const auto* m = clicked()) {
        // A copy, since m points into mMessageList and is not valid after the erase below.
        const auto id = (*m)->message_id;
        if (Kestrune::social && Kestrune::social->userMessages) {
            auto& list = *Kestrune::social->userMessages;
            // The service's list has to lose the message too, because onCompleateLoad(false)
            // copies that list back over mMessageList and the row would return.
            list.erase(std::remove_if(list.begin(), list.end(), [&](const Message& x) { return x && x->message_id == id; }),
                       list.end());
        }
        mMessageList.erase(mMessageList.begin() + mClickedMessageIndex);
    }
    // The next message has moved into the freed slot, so the old index would now point at the
    // wrong one.
    mClickedMessageIndex = -1;
    removeList();
    onCompleateLoad(false);
    if (mAcceptAllMessageMode) acceptAllMessage();
}

// Takes one gift per pass; each pass ends in reInitMessage, which calls this again. With a gift,
// an ask and a gift, the first pass takes index 0, the second finds the other gift at index 1, and
// the third finds none and shows the closing alert with 2. Asks are passed over, as they need the
// player's answer.
void OWMessage::acceptAllMessage() {
    mAcceptAllMessageMode = true;
    if (!Kestrune::social || !edition::SocialSpecific::checkSocialConnect(false)) {
        mAcceptAllMessageMode = false;
        mCountAcceptedMessage = 0;
        return;
    }
    if (mMessageList.empty()) {
        mAcceptAllMessageMode = false;
        mCountAcceptedMessage = 0;
        return;
    }
    for (std::size_t i = 0; i < mMessageList.size(); ++i) {
        const auto& m = mMessageList[i];
        const auto data = m ? gift::parse(m->data.value_or("")) : std::nullopt;
        if (data && data->isSend()) {
            mClickedMessageIndex = static_cast<int>(i);
            // Counted when the request starts, not when it succeeds.
            ++mCountAcceptedMessage;
            acceptMessage();
            return;
        }
    }
    mAcceptAllMessageMode = false;
    openAlert(OWAlerts::SUCCESS_ACCEPT_ALL_MESSAGE, {}, mCountAcceptedMessage);
    mCountAcceptedMessage = 0;
}

void OWMessage::onFailAcceptMess(const std::string& errorType) {
    // The network took the gift although the request was given up.
    if (const auto* m = clicked()) {
        auto ledger = social::GiftLedger::current();
        // The ledger is asked before the error type is looked at, so a taken gift is credited
        // whatever the error was.
        if (ledger && ledger->isTaken((*m)->message_id.value_or(""))) {
            onCompleateAcceptMess();
            return;
        }
    }
    if (errorType == DataStackLoader::NO_LOGIN) resetWindowForOffline();
    else openAlert(OWAlerts::FAIL_ACCEPT_MESSAGE);
}

void OWMessage::dispose() {
    // A repeated call ends here, so the lists are cleared and the base dispose is run only once.
    if (isDisposed()) return;
    mMessageList.clear();
    mTempList.clear();
    OWFriendsList::dispose();
}

}  // namespace game::windows
