/*
 * Shows the configured gifts as a strip of tiles and sends the one the player taps to a friend as
 * a social message. init lays out the pop-up and ends in initStrip, which turns the gift data into
 * tiles and attaches the touch listeners. Those listeners tell a drag, which scrolls the strip,
 * from a tap, and leave the verdict in mTapEnabled for onGiftTap to read. A chosen gift then goes
 * through asynchronous steps: a confirmation, a request on the shared Kestrune::dataStack, and a
 * result alert or a close. The callbacks that lead back to the window hold it weakly, so a late
 * answer does nothing once the window is gone.
 */
#include "game/windows/OWSendGift.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/OApplication.h"
#include "engine/develop/Developer.h"
#include "engine/events/OTouchEvent.h"
#include "engine/localize/OLocalizer.h"
#include "engine/localize/OText.h"
#include "engine/social/OSocial.h"
#include "engine/utils/Log.h"
#include "game/Kestrune.h"
#include "game/edition/SocialSpecific.h"
#include "game/libraries/OLCommon.h"
#include "game/objects/OGift.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/WindowText.h"
#include "gui/GuiMaker.h"
#include "net/data/DataStackLoader.h"
#include "service/statistics/OAchivmentSystem.h"

namespace game::windows {

using engine::events::OTouchEvent;
using engine::utils::Callback;
using platform::display::Point;

namespace {

constexpr double SLIDE_TIME = 0.75;
constexpr double STRIP_X = 30;
constexpr double STRIP_Y = 80;
constexpr int RULE_GIFT = 10;
// The icons sit above the amount inside the tile.
constexpr double ICON_SCALE = 0.85;

// Cubic ease that starts fast and settles slowly: ratio 0 gives 0, 0.5 gives 0.875 and 1 gives 1.
double easeOut(double ratio) {
    const double inv = ratio - 1;
    return inv * inv * inv + 1;
}

// Reads the leading number of the text, so "12abc" gives 12. Text that is empty, not a number or
// out of int range makes stoi throw and gives 0.
int toInt(const std::string& s) {
    try {
        return std::stoi(s);
    } catch (...) {
        return 0;
    }
}

// Maps an item to the id of its display name. It knows the same four items as buttonOf, so a gift
// that got a tile also gets a name.
std::string nameTextOf(const std::string& item) {
    if (item == "coins") return "strCoinsName";
    if (item == "lives") return "strHeartName";
    if (item == "undoes") return "strUndoName";
    if (item == "solution3") return "strSolutionName";
    return {};
}

}  // namespace

OWSendGift::OWSendGift(std::string userID, std::string type)
    : mSelectedUserID(std::move(userID)), mType(std::move(type)) {}

// Both arguments are optional and positional. One that is missing or of an unexpected type leaves
// the default: an empty user id, or SEND_TYPE.
std::shared_ptr<OWSendGift> OWSendGift::make(const Args& args) {
    std::string userID, type = SEND_TYPE;
    // any_cast matches the exact stored type, so a literal, a string and an optional text each
    // need their own attempt. An optional text without a value changes nothing.
    auto textAt = [&](std::size_t i, std::string& out) {
        if (args.size() <= i) return;
        if (auto* s = std::any_cast<std::string>(&args[i])) out = *s;
        else if (auto* c = std::any_cast<const char*>(&args[i])) out = *c;
        else if (auto* t = std::any_cast<engine::social::Text>(&args[i]); t && *t) out = **t;
    };
    textAt(0, userID);
    textAt(1, type);
    return engine::gui::OWindow::create<OWSendGift>(std::move(userID), std::move(type));
}

// The map also has an id for "star", which buttonOf does not know, so no tile in the strip leads
// to it.
std::string OWSendGift::objectID(const std::string& item) {
    // The social network's app settings give one object per item.
    static const std::map<std::string, std::string> ids = {{"lives", "418804021586102"},
                                                           {"coins", "418804261586078"},
                                                           {"undoes", "418804488252722"},
                                                           {"solution3", "418804658252705"},
                                                           {"star", "418804841586020"}};
    auto it = ids.find(item);
    return it == ids.end() ? std::string() : it->second;
}

// Null means either an unknown item or a button that the library did not supply; initStrip skips
// the gift in both cases.
std::shared_ptr<engine::display::OButton> OWSendGift::buttonOf(const std::string& item) const {
    if (item == "coins") return coins;
    if (item == "lives") return lives;
    if (item == "solution3") return solution3;
    if (item == "undoes") return undoes;
    return nullptr;
}

void OWSendGift::init() {
    OWPopUp::init();
    using engine::display::OButton;
    coins = libraries::OLCommon::getElement<OButton>("sendCoins");
    lives = libraries::OLCommon::getElement<OButton>("sendLives");
    solution3 = libraries::OLCommon::getElement<OButton>("sendSolution3");
    undoes = libraries::OLCommon::getElement<OButton>("sendUndoes");
    // The buttons hang on the window only for now: initStrip detaches those it uses and moves them
    // into their gift tiles.
    for (auto* b : {&coins, &lives, &solution3, &undoes})
        if (*b) addChild(*b);

    if (auto emblem = libraries::OLCommon::getElementByID("friendGiftPopUp")) {
        emblem->setScaleX(emblem->scaleX() * 0.8);
        emblem->setScaleY(emblem->scaleY() * 0.8);
        setPr(*emblem, 191, -16);
        // The emblem is decoration, so it must not take touches meant for what lies beneath it.
        emblem->setTouchable(false);
        addChild(emblem);
    }
    btnClose = gui::GuiMaker::getPopupClose(568, -8);
    // Index 0 puts the background behind the buttons and the emblem, which were added before it.
    if (auto bg = gui::GuiMaker::getAlertBg(gui::GuiMaker::ALERT_BG, true, true)) addChildAt(bg, 0);
    if (btnClose) addChild(btnClose);

    showBlocker();
    // Clears the result of an earlier opening; onSentFollowUp sets it again after a gift has gone
    // out.
    Kestrune::requestStatus = "";
    initStrip();
}

void OWSendGift::initStrip() {
    // Without game info the list stays empty and the strip is built with no tiles.
    if (Kestrune::info) mGiftsData = Kestrune::info->getGiftsData();
    mItemContainer = std::make_shared<engine::display::OSprite>();
    // Counts the tiles made, not the gifts read, so a skipped gift leaves no gap in the strip.
    int i = 0;
    for (const auto& g : mGiftsData) {
        auto button = buttonOf(g.id);
        // Only the four items have a button.
        if (!button) continue;
        // The tile calls back with a plain this; the window owns its tiles and disposes them in
        // its own dispose.
        auto gift = std::make_shared<objects::OGift>([this](objects::OGift& e) { onGiftTap(e); });
        gift->giftID = g.id;
        gift->giftNum = toInt(g.num);
        const bool isLives = g.id == "lives";
        if (auto icon = libraries::OLCommon::getElementByID(g.id)) {
            icon->setTouchable(false);
            icon->setScaleX(icon->scaleX() * ICON_SCALE);
            icon->setScaleY(icon->scaleY() * ICON_SCALE);
            setPr(*icon, 20, isLives ? 30 : 20);
            button->addObject(icon);
        }
        // The last branch can stand for "undoes" without a test, because buttonOf has already
        // turned away anything but the four items.
        engine::gui::Resourse<engine::display::OTextField>* num =
            g.id == "lives"       ? &livesNumTxt
            : g.id == "coins"     ? &coinsNumTxt
            : g.id == "solution3" ? &solution3NumTxt
                                  : &undoesNumTxt;
        if (auto field = num->get()) {
            field->setName("NumTxt");
            field->setText("x" + std::to_string(gift->giftNum));
            field->setTouchable(false);
            field->setVisible(true);
            // The field belongs to the window's own resources, so it is taken off its present
            // parent before it goes onto the button.
            field->removeFromParent();
            button->addObject(field);
        }
        if (g.id == "solution3")
            if (auto field = solution3NameTxt.get()) {
                field->setName("NameTxt");
                field->setText("50%");
                field->setTouchable(false);
            field->setVisible(true);
                field->removeFromParent();
                button->addObject(field);
            }
        button->removeFromParent();
        setPr(*button, 0, 0);
        gift->addChild(button);
        // Tiles stand 136 units apart: the first four are at x 20, 156, 292 and 428.
        gift->setPrX(136 * i + 20);
        mItemContainer->addChild(gift);
        // mEntries shares ownership of the tile, which keeps the raw pointer in mClickedGift valid
        // until dispose clears both.
        mEntries.push_back(gift);
        ++i;
    }
    mItemContainer->setPrY(STRIP_Y);
    addChild(mItemContainer);
    // With a single page, a release in any direction slides the strip back to page 0.
    mMaxPage = 1;
    // TOUCH_MOVE is not attached here: onTouchBegin adds it for a touch inside the strip and
    // onTouchEnd removes it.
    addEventListener(OTouchEvent::TOUCH_BEGIN, {this, &OWSendGift::onTouchBegin});
    addEventListener(OTouchEvent::TOUCH_END, {this, &OWSendGift::onTouchEnd});
    showPage(0, false);
}

// Keeps the visible window in place while the content moves. At scale 2 with mScrollX 10, the clip
// starts at 20 and the container sits at 60 - 20 = 40, so the visible left edge stays at 60, which
// is STRIP_X times the scale. The clip is 10 units wider than a page.
void OWSendGift::applyRect() {
    if (!mItemContainer) return;
    const double s = engine::core::OApplication::scale();
    const double rx = std::round(mScrollX * s);
    const double w = std::round(mPageWidth * s) + std::round(10 * s);
    const double h = std::round(mPageHeight * s);
    // The container moves against its clip, so the content follows the finger.
    mItemContainer->setX(STRIP_X * s - rx);
    mItemContainer->setClipRect(platform::display::Rectangle{rx, 0, w, h});
}

// Returns the first touch in design units by dividing out the scale; an event without touches
// gives a default point.
Point OWSendGift::touchPoint(OTouchEvent& event) const {
    const double s = engine::core::OApplication::scale();
    if (event.touches().empty()) return {};
    const auto& t = *event.touches().front();
    return {t.globalX / s, t.globalY / s};
}

void OWSendGift::onTouchBegin(OTouchEvent& event) {
    if (isDisposed()) return;
    // Stored before the bounds test, because onTouchEnd measures the tap from mStartPoint for
    // touches outside the strip too.
    mStartPoint = mLastPoint = touchPoint(event);
    if (!mItemContainer || !mItemContainer->stage()) return;
    const double s = engine::core::OApplication::scale();
    // globalToLocal works in scaled coordinates, so the design units are multiplied back. The
    // strip then covers local x from 30 up to 610 and y from 80 up to 280, each times the scale.
    const Point local = globalToLocal({mStartPoint.x * s, mStartPoint.y * s});
    const bool inside = local.x >= STRIP_X * s && local.x < (STRIP_X + mPageWidth + 10) * s && local.y >= STRIP_Y * s &&
                        local.y < (STRIP_Y + mPageHeight) * s;
    if (!inside) return;
    // A running slide stops where it is.
    mSlideActive = false;
    mTracking = true;
    addEventListener(OTouchEvent::TOUCH_MOVE, {this, &OWSendGift::onTouchMove});
    event.stopImmediatePropagation();
}

void OWSendGift::onTouchMove(OTouchEvent& event) {
    const Point p = touchPoint(event);
    // A finger moving right by 10 lowers the scroll by 10, which shifts the content right by 10.
    // There is no limit here; the release brings the strip back to a page.
    mScrollX -= p.x - mLastPoint.x;
    applyRect();
    mLastPoint = p;
}

void OWSendGift::onTouchEnd(OTouchEvent& event) {
    removeEventListener(OTouchEvent::TOUCH_MOVE, {this, &OWSendGift::onTouchMove});
    const Point p = touchPoint(event);
    const double dx = p.x - mStartPoint.x;
    // A tap must end less than 50 units from its start on both axes. Just the two end points
    // count, so a finger that wanders off and returns is still a tap.
    mTapEnabled = std::abs(dx) < mTapSensitivity && std::abs(p.y - mStartPoint.y) < mTapSensitivity;
    if (!mTracking) return;
    mTracking = false;
    // Even a tap may have dragged the strip a little, so it slides back to the current page. A
    // drag to the right asks for the previous page, other drags for the next, and both are kept
    // within the page range.
    if (mTapEnabled) showPage(mCurrentPage, true);
    else if (dx > 0) showPage(std::max(0, mCurrentPage - 1), true);
    else showPage(std::min(mMaxPage - 1, mCurrentPage + 1), true);
}

// Without animation the strip jumps and a running slide is cancelled. With animation a slide
// already under way wins, and the new request is dropped before mCurrentPage changes.
void OWSendGift::showPage(int page, bool animate) {
    if (!animate) {
        mCurrentPage = page;
        mSlideActive = false;
        mScrollX = page * mPageWidth;
        applyRect();
        return;
    }
    if (mSlideActive) return;
    mCurrentPage = page;
    mSlideActive = true;
    mSlideFrom = mScrollX;
    mSlideTo = page * mPageWidth;
    mSlideTime = 0;
}

void OWSendGift::advanceTime(double time) {
    OWPopUp::advanceTime(time);
    if (isDisposed() || !mSlideActive) return;
    // The slide is advanced by the juggler and by the window both.
    mSlideTime = std::min(SLIDE_TIME, mSlideTime + 2 * time);
    mScrollX = mSlideFrom + (mSlideTo - mSlideFrom) * easeOut(mSlideTime / SLIDE_TIME);
    applyRect();
    if (mSlideTime >= SLIDE_TIME) mSlideActive = false;
}

objects::OGift* OWSendGift::entry(const std::string& item) const {
    for (const auto& e : mEntries)
        if (e->giftID == item) return e.get();
    return nullptr;
}

// Handles just the close button; gifts report their taps through the callback given to OGift in
// initStrip.
void OWSendGift::onTap(engine::events::OTouchEvent& event) {
    if (btnClose && event.target() == btnClose.get()) close();
}

void OWSendGift::onGiftTap(objects::OGift& gift) {
    // mClickedGift is not cleared until dispose, so the first accepted tap locks out later ones.
    if (!mTapEnabled || gift.isBlocked || mClickedGift) return;
    mClickedGift = &gift;
    Kestrune::requestConfirmType = text(nameTextOf(gift.giftID));
    mObjectID = objectID(gift.giftID);
    // The confirmation takes the friend's position in userFriends, not the id; the value stays 0
    // when no entry matches.
    int position = 0;
    if (Kestrune::social && Kestrune::social->userFriends) {
        const auto& list = *Kestrune::social->userFriends;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] && list[i]->user_id && *list[i]->user_id == mSelectedUserID) {
                position = static_cast<int>(i);
                break;
            }
    }
    std::weak_ptr<OWSendGift> weak = std::static_pointer_cast<OWSendGift>(shared_from_this());
    edition::SocialSpecific::sendGift(Callback([weak](const std::string& answer) {
                                          if (auto self = weak.lock()) self->onGiftConfirm(answer);
                                      }),
                                      position);
}

// Any answer but acceptance closes the window, as does a lack of the services needed to send.
void OWSendGift::onGiftConfirm(const std::string& answer) {
    if (answer != OWAlerts::ANSWER_ACCEPT || !mClickedGift || !Kestrune::dataStack || !Kestrune::social) {
        close();
        return;
    }
    const bool ask = mType == ASK_TYPE;
    const std::string item = mClickedGift->giftID;
    // Only lives that are sent, not asked for, carry energy 1. The data text joins mode, item and
    // amount, for example "send_lives_5" or "ask_coins_50".
    const int energy = !ask && item == "lives" ? 1 : 0;
    const std::string data = (ask ? "ask_" : "send_") + item + "_" + std::to_string(mClickedGift->giftNum);
    const std::string content = edition::SocialSpecific::getMessageContent("strChatMess", ask ? "wish" : "send");
    const std::string actionType = ask ? "askfor" : "send";
    auto* social = Kestrune::social.get();
    std::weak_ptr<OWSendGift> weak = std::static_pointer_cast<OWSendGift>(shared_from_this());
    // The message's fields are copied into the request, so it does not read them from the window
    // when it runs.
    Kestrune::dataStack->addToStack(
        [social, user = mSelectedUserID, content, energy, data, actionType, objectID = mObjectID](
            const Callback& complete, const Callback& fail) {
            social->sendMessage(user, content, "", energy, data, complete, fail, actionType, objectID);
        },
        "sendMessage", &net::data::ConnectionSettings::messageSendConnection, Callback([weak] {
            if (auto self = weak.lock()) self->onCompleateSendMess();
        }),
        Callback([weak](const std::string& error) {
            if (auto self = weak.lock()) self->onFailSendMess(error);
        }));
    // Starts the stack only when checkExecute returns false; otherwise the request just stays
    // queued.
    if (!Kestrune::dataStack->checkExecute()) Kestrune::dataStack->execute();
}

// The window stays open under the success alert, and the remaining work waits in onSentFollowUp
// for the alert's callback.
void OWSendGift::onCompleateSendMess() {
    std::weak_ptr<OWSendGift> weak = std::static_pointer_cast<OWSendGift>(shared_from_this());
    if (auto* app = Kestrune::current())
        app->openWindow<OWAlerts>(OWAlerts::SUCCESS_SEND_GIFT, Callback([weak] {
                                      if (auto self = weak.lock()) self->onSentFollowUp();
                                  }));
}

void OWSendGift::onSentFollowUp() {
    if (Kestrune::achivmentsSystem) Kestrune::achivmentsSystem->checkAchivments(RULE_GIFT, {std::string("gift"), 1.0});
    // Set before close, so the status is already in place when the window goes away.
    Kestrune::requestStatus = "compleate";
    close();
}

// Only two errors are handled here; any other leaves the window as it is.
void OWSendGift::onFailSendMess(const std::string& errorId) {
    if (errorId == net::data::DataStackLoader::SERVICE_NOT_SUPPORTED) {
        if (!engine::develop::Developer::enabled) return;
        if (Kestrune::dataStack) Kestrune::dataStack->resetStack();
        if (auto* app = Kestrune::current()) app->openWindow<OWAlerts>(OWAlerts::FAIL_SEND_GIFT);
    } else if (errorId == net::data::DataStackLoader::NO_LOGIN) {
        engine::utils::Log::i("Fail validate session");
        close();
    }
}

// closeWindow may lead back into this window, so mClosing stops a second pass. The local shared
// pointer keeps the object alive if the manager drops its own reference, and dispose runs here
// only if it has not run yet.
void OWSendGift::close() {
    if (mClosing || isDisposed()) return;
    mClosing = true;
    auto keep = shared_from_this();
    if (auto* app = Kestrune::current()) app->closeWindow<OWSendGift>();
    if (!isDisposed()) dispose();
}

void OWSendGift::dispose() {
    if (isDisposed()) return;
    if (Kestrune::dataStack) Kestrune::dataStack->resetStack();
    removeEventListener(OTouchEvent::TOUCH_BEGIN, {this, &OWSendGift::onTouchBegin});
    removeEventListener(OTouchEvent::TOUCH_MOVE, {this, &OWSendGift::onTouchMove});
    removeEventListener(OTouchEvent::TOUCH_END, {this, &OWSendGift::onTouchEnd});
    // Tiles go before their container, and mClickedGift is cleared with them because it points at
    // one of them.
    for (auto& e : mEntries) e->dispose();
    mEntries.clear();
    mClickedGift = nullptr;
    if (mItemContainer) {
        mItemContainer->dispose();
        mItemContainer.reset();
    }
    mSlideActive = false;
    mGiftsData.clear();
    OWPopUp::dispose();
}

}  // namespace game::windows
