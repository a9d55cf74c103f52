/*
 * Shows a social message as a gift or an ask and carries out the player's answer. init splits the
 * message data into type, item and amount and builds the view; data without a usable item makes
 * the next tick close the window. A tap on accept queues the network request, its success opens an
 * alert, and the alert's callback starts the follow-up once: crediting a gift through the ledger,
 * or sending the item back for an ask. The network and alert callbacks hold the window weakly,
 * since it may be gone before they come.
 */
#include "game/windows/OWReceiveGift.h"

#include <algorithm>
#include <map>

#include "engine/core/OApplication.h"
#include "engine/localize/OLocalizer.h"
#include "engine/localize/OText.h"
#include "engine/social/OSocial.h"
#include "engine/utils/Log.h"
#include "game/Kestrune.h"
#include "game/Synchronization.h"
#include "game/data/OGameInfo.h"
#include "game/edition/SocialSpecific.h"
#include "game/libraries/OLCommon.h"
#include "game/libraries/OLProfileImages.h"
#include "game/social/GiftLedger.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/GiftData.h"
#include "game/windows/WindowText.h"
#include "gui/GuiMaker.h"
#include "net/data/DataStackLoader.h"
#include "service/statistics/StatisticHelper.h"
#include "game/data/Credit.h"

namespace game::windows {

using engine::utils::Callback;

namespace {

// Multiplies the present scale instead of replacing it, so a scale the element already has still
// counts: 0.5 times 1.3 gives 0.65.
void scaleBy(platform::display::DisplayObject& d, double k) {
    d.setScaleX(d.scaleX() * k);
    d.setScaleY(d.scaleY() * k);
}

// Text that is no number or does not fit an int gives 0 instead of an exception. stoi stops at the
// first character it cannot use, so "12a" still gives 12.
int toInt(const std::string& s) {
    try {
        return std::stoi(s);
    } catch (...) {
        return 0;
    }
}

// Splits at each underscore and keeps empty parts: "send_lives_1" gives send, lives and 1, and an
// empty string gives one empty part. Element 0 therefore always exists, while item and amount have
// to be checked by size.
std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const auto at = s.find('_', from);
        parts.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return parts;
}

// The most one gift of an item may carry: what the game itself sends.
int capOf(const std::string& item) {
    static const std::map<std::string, int> caps = {
        {"lives", 1}, {"coins", 100}, {"undoes", 2}, {"solution3", 1}, {"star", 1}};
    auto it = caps.find(item);
    if (it == caps.end()) return 0;
    // Gift data can raise the built-in cap but not lower it: for coins at 100, an entry of 150
    // gives 150 and an entry of 50 leaves 100. An item outside the table has already returned 0,
    // whatever the gift data holds.
    int cap = it->second;
    if (Kestrune::info)
        for (const auto& g : Kestrune::info->getGiftsData())
            if (g.id == item) cap = std::max(cap, toInt(g.num));
    return cap;
}

}  // namespace

OWReceiveGift::OWReceiveGift(std::shared_ptr<engine::social::OSocialGameMessage> message)
    : userMessage(std::move(message)) {}

std::shared_ptr<OWReceiveGift> OWReceiveGift::make(const Args& args) {
    std::shared_ptr<engine::social::OSocialGameMessage> message;
    if (!args.empty()) {
        // A message passed by value is copied, so the window does not depend on the caller's
        // object. An argument of another type leaves the message null, and init then marks the
        // window for closing.
        if (auto* p = std::any_cast<std::shared_ptr<engine::social::OSocialGameMessage>>(&args[0])) message = *p;
        else if (auto* m = std::any_cast<engine::social::OSocialGameMessage>(&args[0]))
            message = std::make_shared<engine::social::OSocialGameMessage>(*m);
    }
    return engine::gui::OWindow::create<OWReceiveGift>(std::move(message));
}

int OWReceiveGift::typeCodeOf(const std::string& item) { return gift::typeCode(item); }

int OWReceiveGift::creditOf(const std::string& item, int amount) {
    // The cap is never below 0, so the clamp's bounds stay in order. With a coins cap of 100, 250
    // becomes 100 and -5 becomes 0.
    return std::clamp(amount, 0, capOf(item));
}

void OWReceiveGift::init() {
    OWPopUp::init();
    showBlocker();
    using engine::display::OButton;
    btnAccept = libraries::OLCommon::getElement<OButton>("btnAcceptAllert");
    if (btnAccept) {
        setPr(*btnAccept, 372, 220);
        addChild(btnAccept);
    }
    btnCancel = libraries::OLCommon::getElement<OButton>("btnCancelAllert");
    if (btnCancel) {
        setPr(*btnCancel, 115, 220);
        addChild(btnCancel);
    }
    friendIco = libraries::OLCommon::getElementByID("friendIcoPopUp");
    if (friendIco) {
        setPr(*friendIco, 52, 81);
        scaleBy(*friendIco, 1.3);
        friendIco->setTouchable(false);
        addChild(friendIco);
    }
    mFrame = libraries::OLCommon::getElementByID("icoItemPopUp");
    if (mFrame) {
        setPr(*mFrame, 45, 75);
        scaleBy(*mFrame, 1.3);
        mFrame->setTouchable(false);
        addChild(mFrame);
    }

    // A missing message or missing data is read as an empty string, which leaves the item empty
    // and the amount 0.
    const auto parts = split(userMessage && userMessage->data ? *userMessage->data : std::string());
    mItem = parts.size() > 1 ? parts[1] : std::string();
    mAmount = parts.size() > 2 ? toInt(parts[2]) : 0;
    mPrizeIcon = mItem.empty() ? nullptr : libraries::OLCommon::getElementByID(mItem);
    if (!mPrizeIcon) {
        // The window is only marked here; advanceTime closes it on a later tick, after init has
        // returned to its caller.
        mCloseAtOnce = true;
        return;
    }
    const double s = engine::core::OApplication::scale();
    // Centres the icon on the point 470, 140 in unscaled units: at scale 2 and a width of 100 the
    // left edge lies at 940 - 50 = 890.
    mPrizeIcon->setX(470 * s - mPrizeIcon->width() / 2);
    mPrizeIcon->setY(140 * s - mPrizeIcon->height() / 2);
    mPrizeIcon->setTouchable(false);
    addChild(mPrizeIcon);

    // userMessage is non-null from here on, because a non-empty item can only have come from its
    // data.
    messageTypeValue = parts[0];
    const std::string nick = userMessage->sender_nickname.value_or("");
    if (MessTxt)
        MessTxt->setText(nick + " " + text(messageTypeValue == "send" ? "strSentYou" : "strAskYou"));
    if (numTxt) numTxt->setText("x" + std::to_string(mAmount));

    if (Kestrune::profileImages && userMessage->sender_id && friendIco)
        if (auto picture = Kestrune::profileImages->getImage(*userMessage->sender_id)) {
            picture->setWidth(friendIco->width());
            picture->setHeight(friendIco->height());
            picture->setX(friendIco->x());
            picture->setY(friendIco->y());
            picture->setTouchable(false);
            // The index is read before the placeholder leaves its parent, so the picture takes the
            // same place in the drawing order. friendIco then refers to the picture, which is what
            // avatar() returns.
            const int index = getChildIndex(friendIco.get());
            friendIco->removeFromParent();
            addChildAt(picture, index);
            friendIco = picture;
        }
}

void OWReceiveGift::advanceTime(double time) {
    OWPopUp::advanceTime(time);
    // A timeout run by the base call may have disposed the window.
    if (isDisposed()) return;
    if (mCloseAtOnce) {
        close();
        return;
    }
    // The background and the close button wait for the social service, and the flag lets this
    // happen once. The background goes in at index 0, beneath what init has added.
    if (!mInitInternal && Kestrune::social) {
        mInitInternal = true;
        btnClose = gui::GuiMaker::getPopupClose(565, -2);
        if (auto bg = gui::GuiMaker::getAlertBg(gui::GuiMaker::ALERT_BG, true, true)) addChildAt(bg, 0);
        if (btnClose) addChild(btnClose);
    }
}

void OWReceiveGift::onTap(engine::events::OTouchEvent& event) {
    auto* target = event.target();
    if (btnAccept && target == btnAccept.get()) {
        if (!Kestrune::dataStack || !Kestrune::social || !userMessage) return;
        auto* social = Kestrune::social.get();
        const std::string id = userMessage->message_id.value_or("");
        const bool isGift = messageTypeValue == "send";
        // The gift is entered in the ledger before the request is queued, so the entry is there
        // when creditGift later asks for its amount. Asks are not entered, as accepting one
        // credits nothing.
        if (isGift)
            if (auto ledger = social::GiftLedger::current()) ledger->sent(id, userMessage->data.value_or(""));
        std::weak_ptr<OWReceiveGift> weak = std::static_pointer_cast<OWReceiveGift>(shared_from_this());
        Kestrune::dataStack->addToStack(
            [social, id, isGift](const Callback& complete, const Callback& fail) {
                social::GiftLedger::accept(
                    [social](const std::string& m, const Callback& ok, const Callback& no) {
                        social->acceptMessage(m, ok, no);
                    },
                    id, isGift, complete, fail);
            },
            "acceptMessage", &net::data::ConnectionSettings::mainConnection, Callback([weak] {
                if (auto self = weak.lock()) self->onCompleateAcceptMess();
            }),
            Callback([weak](const std::string& error) {
                if (auto self = weak.lock()) self->onFailAcceptMess(error);
            }));
        if (!Kestrune::dataStack->checkExecute()) Kestrune::dataStack->execute();
    } else if ((btnCancel && target == btnCancel.get()) || (btnClose && target == btnClose.get())) {
        close();
    }
}

// The follow-up hangs on the alert's callback and not on the network answer itself, so nothing is
// credited or sent back until that callback runs.
void OWReceiveGift::onCompleateAcceptMess() {
    std::weak_ptr<OWReceiveGift> weak = std::static_pointer_cast<OWReceiveGift>(shared_from_this());
    if (auto* app = Kestrune::current())
        app->openWindow<OWAlerts>(OWAlerts::SUCCESS_ACCEPT_MESSAGE, Callback([weak] {
                                      if (auto self = weak.lock()) self->onAcceptFollowUp();
                                  }));
}

void OWReceiveGift::onFailAcceptMess(const std::string&) {
    // The network took the gift although the request was given up.
    auto ledger = social::GiftLedger::current();
    if (ledger && userMessage && ledger->isTaken(userMessage->message_id.value_or(""))) {
        onCompleateAcceptMess();
        return;
    }
    if (auto* app = Kestrune::current()) app->openWindow<OWAlerts>(OWAlerts::FAIL_ACCEPT_MESSAGE);
}

void OWReceiveGift::onAcceptFollowUp() {
    // A repeated callback must not credit or answer twice, so the flag is set before either step
    // starts.
    if (isDisposed() || mFollowUpDone) return;
    mFollowUpDone = true;
    if (messageTypeValue == "send") creditGift();
    else answerAsk();
}

void OWReceiveGift::creditGift() {
    const std::string id = userMessage->message_id.value_or("");
    auto ledger = social::GiftLedger::current();
    // The amount comes from the ledger's entry for this message id, not from mAmount, which feeds
    // the view and the answer to an ask. Without a ledger, or with nothing to credit, the window
    // closes before statistics, message list and progress are touched.
    const int amount = ledger ? ledger->credit(id) : 0;
    if (amount <= 0) {
        engine::utils::Log::w("Подарок не зачислен: " + mItem);
        close();
        return;
    }
    service::statistics::StatisticHelper::acceptGift(typeCodeOf(mItem), amount);
    if (Kestrune::social && Kestrune::social->userMessages) {
        auto& list = *Kestrune::social->userMessages;
        // remove_if moves the kept messages forward and erase cuts off the tail. Null entries do
        // not match and stay.
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const auto& m) { return m && m->message_id == userMessage->message_id; }),
                   list.end());
    }
    std::weak_ptr<OWReceiveGift> weak = std::static_pointer_cast<OWReceiveGift>(shared_from_this());
    // A successful write closes the window; a failure is logged and leaves it open. Lives are
    // handed over as a separate number, while other items pass 0.
    Synchronization::writeData(Callback([weak] {
                                   if (auto self = weak.lock()) self->close();
                               }),
                               Callback([](const std::string& error) {
                                   engine::utils::Log::i("Не удалось записать прогресс: " + error);
                               }),
                               mItem == "lives" ? amount : 0);
}

void OWReceiveGift::answerAsk() {
    // The reply has the same type, item and amount form that init reads: "ask_lives_1" is answered
    // with "send_lives_1", and energy becomes 1 because the text contains lives.
    mMessageData = "send_" + mItem + "_" + std::to_string(mAmount);
    if (!Kestrune::dataStack || !Kestrune::social) return;
    const int energy = mMessageData.find("lives") != std::string::npos ? 1 : 0;
    auto* social = Kestrune::social.get();
    const std::string to = userMessage->sender_id.value_or("");
    const std::string content = edition::SocialSpecific::getMessageContent("strChatMess", "send");
    std::weak_ptr<OWReceiveGift> weak = std::static_pointer_cast<OWReceiveGift>(shared_from_this());
    Kestrune::dataStack->addToStack(
        [social, to, content, energy, data = mMessageData](const Callback& complete, const Callback& fail) {
            social->sendMessage(to, content, "", energy, data, complete, fail);
        },
        "sendMessage", &net::data::ConnectionSettings::messageSendConnection, Callback([weak] {
            if (auto self = weak.lock()) self->close();
        }),
        Callback([](const std::string& error) { engine::utils::Log::i("Ответ на просьбу не отправлен: " + error); }));
    if (!Kestrune::dataStack->checkExecute()) Kestrune::dataStack->execute();
}

void OWReceiveGift::close() {
    if (mClosing || isDisposed()) return;
    mClosing = true;
    // closeWindow may release the last owner, so keep holds the window until the method ends;
    // without it the isDisposed call could touch a destroyed object. mClosing stops a second close
    // from starting inside the first.
    auto keep = shared_from_this();
    if (auto* app = Kestrune::current()) app->closeWindow<OWReceiveGift>();
    // Covers the cases where there is no application or closeWindow has not disposed the window.
    if (!isDisposed()) dispose();
}

void OWReceiveGift::dispose() {
    if (isDisposed()) return;
    OWPopUp::dispose();
}

}  // namespace game::windows
