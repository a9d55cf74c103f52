/*
 * Runs the game's message pop-up: one type string picks the texts, the buttons, whether the
 * character appears and what a tap answers. make() unpacks loose arguments and creates the window,
 * but the content is built later, on the first frame where advanceTime finds the platform check
 * passed. After that the frame step also drives the accept button's pulse, the replay offer's
 * chest countdown and the character. onTap hands taps to the button's handler, which closes
 * silently or reports through executeAlertCallback. Kestrune::requestConfirmType carries the
 * subject of a confirmation in and is cleared on disposal.
 */
#include "game/windows/OWAlerts.h"
#include "game/windows/OWShop.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/animation/Tween.h"
#include "engine/core/OApplication.h"
#include "engine/events/OTouchEvent.h"
#include "engine/localize/OLocalizer.h"
#include "engine/localize/OText.h"
#include "engine/utils/Log.h"
#include "game/Kestrune.h"
#include "game/data/LevelsResults.h"
#include "game/data/OGameInfo.h"
#include "game/edition/PlatformSpecific.h"
#include "game/edition/SocialSpecific.h"
#include "game/libraries/OLCommon.h"
#include "game/windows/WindowText.h"
#include "gui/GuiMaker.h"
#include "engine/social/OSocial.h"
#include "engine/social/OSocialFriend.h"
#include "engine/social/OSocialGameInfo.h"
#include "net/data/DataStackLoader.h"

namespace game::windows {

using engine::core::OApplication;
using engine::display::OButton;
using engine::localize::OLocalizer;
using libraries::OLCommon;

namespace {

// Only the first occurrence changes, so a text that repeats a placeholder keeps the later ones; a
// missing placeholder leaves the text as it was.
void replaceFirst(std::string& s, const std::string& what, const std::string& with) {
    if (auto at = s.find(what); at != std::string::npos) s.replace(at, what.size(), with);
}

bool hasText(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// Visibility and touch change together, so a hidden button takes no taps. animateAccept also
// relies on this: an accept button hidden here is untouchable and does not pulse.
void setShown(platform::display::DisplayObject* d, bool on) {
    if (!d) return;
    d->setVisible(on);
    d->setTouchable(on);
}

bool shown(const platform::display::DisplayObject* d) { return d && d->visible(); }

// The shortest decimal text of a number: 2, 1.5.
std::string shortNumber(double v) {
    char buf[32];
    // Raises the precision until the text reads back as the same value: 1.5 first prints as "2",
    // which differs, then as "1.5". Seventeen digits are enough to restore a double, so the loop
    // needs no further step.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

// Seconds since the clock's epoch, with the fraction kept. It seeds mClock, which checkChestTime
// compares with the chest's opening time.
double wallSeconds() {
    using namespace std::chrono;
    return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

const std::vector<std::string>& OWAlerts::types() {
    // Built once, on the first call; callers share the same list by reference.
    static const std::vector<std::string> all = {
        SUCCESS_SEND_GIFT, SUCCESS_SEND_INVITE, SUCCESS_SEND_REQUEST, FAIL_SEND_GIFT, FAIL_SEND_INVITE,
        FAIL_SEND_REQUEST, SUCCESS_ACCEPT_MESSAGE, SUCCESS_ACCEPT_ALL_MESSAGE, FAIL_ACCEPT_MESSAGE, GUEST_LOGIN,
        REPLAY_MATCH3, NOINTERNET_ERROR, TIMEOUT_FINISH_ERROR, TORMIK_ERROR, NOT_SUPPORTED_SERVICE,
        ERROR_TYPE_INVALID_SESSION, ERROR_TYPE_TURNOFF_FACEBOOKAPP, STARREQUEST_BLOCKED_WARNING,
        MESSAGE_BLOCKED_WARNING, MESSAGE_BLOCKED_WARNING_WITH_REMOVE, INVITE_LIMIT_WARNING,
        INVITE_SAME_RECIPIENT_LIMIT_WARNING, INVITE_BLOCKED_WARNING, FBPASSWORD_CHANGED_WARNING,
        FBSESSION_TERMINATED_WARNING, BONUSGAME_TUTORIAL, STAR_TUTORIAL, GIFT_CONFIRMATION, REQUEST_CONFIRMATION,
        INVITE_CONFIRMATION, PURCHASE_CONFIRMATION, SUCCESS_PURCHASE, FAIL_PURCHASE, LOGOUT_CONFIRMATION,
        UNREGISTR_CONFIRMATION, SKIP_CONFIRMATION, GUESTLOGIN_CONFIRMATION};
    return all;
}

OWAlerts::OWAlerts(std::string type, Callback callBack, int packID, std::optional<std::vector<bool>> connectionParams,
                   std::string window)
    : OWPopUp(std::move(window)),
      mType(std::move(type)),
      mCallback(std::move(callBack)),
      mPackID(packID),
      mConnectionParams(std::move(connectionParams)),
      mClock(wallSeconds()) {}

// Arguments are read by position: type, callback, pack number, connection flags. Missing ones keep
// the defaults, and a type, callback or flag list held in another C++ type is ignored in the same
// way.
std::shared_ptr<OWAlerts> OWAlerts::make(const Args& args) {
    std::string type = SUCCESS_ACCEPT_MESSAGE;
    Callback callback;
    int packID = 0;
    std::optional<std::vector<bool>> params;
    if (!args.empty()) {
        // The type may arrive as a std::string or as a plain C string; std::any matches exact
        // types only, so both are tried.
        if (auto* s = std::any_cast<std::string>(&args[0])) type = *s;
        if (auto* c = std::any_cast<const char*>(&args[0])) type = *c;
    }
    if (args.size() > 1)
        if (auto* c = std::any_cast<Callback>(&args[1])) callback = *c;
    if (args.size() > 2) packID = engine::events::fromAny<int>(args[2]);
    if (args.size() > 3)
        if (auto* p = std::any_cast<std::vector<bool>>(&args[3])) params = *p;
    // An alert over another alert builds from a copy of the screen.
    std::string screen;
    // Takes the first screen name without a live window: with one alert open under the first name,
    // the next one gets "game.windows.OWAlerts2".
    for (const char* name : {"game.windows.OWAlerts", "game.windows.OWAlerts2", "game.windows.OWAlerts3"})
        if (!engine::gui::OWindow::isThereAnInstance(name)) {
            screen = name;
            break;
        }
    return engine::gui::OWindow::create<OWAlerts>(std::move(type), std::move(callback), packID, std::move(params),
                                                  std::move(screen));
}

void OWAlerts::init() {
    OWPopUp::init();
    // Only the alert advances its character.
    if (miss) miss->setEnabled(false);
    showBlocker();
}

// The character stays disabled across activation changes too, because advanceTime steps it by
// hand.
void OWAlerts::setActive(bool value) {
    if (miss) miss->setEnabled(false);
    OWPopUp::setActive(value);
}

void OWAlerts::advanceTime(double time) {
    OWPopUp::advanceTime(time);
    // The base step may have disposed the window, so nothing below may touch the content before
    // this check. The same test follows the build and the chest countdown, which can close the
    // alert as well.
    if (isDisposed()) return;
    if (!mBuilt) {
        // Asked again on each frame until the answer is yes; until then the alert has no buttons
        // and onTap ignores touches.
        if (!edition::PlatformSpecific::checkInitInternalOWAlerts()) return;
        buildContent();
        if (isDisposed()) return;
    }
    // The pulse stands still while the alert is not active. The local copy keeps the tween alive
    // during its own step, and the comparison below skips the follow-up if that step replaced or
    // cleared mAcceptTween.
    if (mAcceptTween && active()) {
        auto tween = mAcceptTween;
        tween->advanceTime(time);
        if (tween->isComplete() && tween == mAcceptTween) {
            // The shrink hands over to the spring back; only when the last tween of the chain ends
            // is the next pulse booked, 1500 ms later.
            if (auto next = tween->nextTween()) {
                mAcceptTween = next;
            } else {
                mAcceptTween.reset();
                mAcceptRepeat = setTimeout([this] { animateAccept(); }, 1500);
            }
        }
    }
    if (mType == REPLAY_MATCH3) checkChestTime(time);
    if (isDisposed()) return;
    if (miss && miss->visible()) miss->advanceTime(time);
}

// Offsets are in layout units and grow with the application scale: 135 at scale 2 moves the object
// 270. The move is relative, so calling it twice adds up, and code that redoes a layout must first
// undo the earlier shift.
void OWAlerts::moveBy(platform::display::DisplayObject* object, double dx, double dy) {
    if (!object) return;
    const double s = OApplication::scale();
    object->setX(object->x() + dx * s);
    object->setY(object->y() + dy * s);
}

void OWAlerts::buildContent() {
    // Set before the lookups, so a build that stops for lack of buttons is not tried again on each
    // frame.
    mBuilt = true;
    btnAccept = OLCommon::getElement<OButton>(OLCommon::btnAcceptAllert);
    btnCancel = OLCommon::getElement<OButton>(OLCommon::btnCancelAllert);
    if (!btnAccept || !btnCancel) {
        engine::utils::Log::e("[OWAlerts] Нет кнопок окна.");
        return;
    }
    addChild(btnAccept);
    addChild(btnCancel);
    // Places an icon in scaled layout units and adds it hidden; a purchase confirmation later
    // reveals the one that fits its subject. An unknown id gives null, which the users of these
    // icons check.
    auto icon = [this](const std::string& id, double x, double y) {
        auto d = OLCommon::getElementByID(id);
        if (!d) return d;
        const double s = OApplication::scale();
        d->setX(x * s);
        d->setY(y * s);
        d->setVisible(false);
        addChild(d);
        return d;
    };
    coinsIcon = icon(OLCommon::coins, 29, 94);
    livesIcon = icon(OLCommon::lives, 30, 96);
    undoesIcon = icon(OLCommon::undoes, 30, 97);
    std::string solutionId = OLCommon::solution3;
    const std::string& subject = Kestrune::requestConfirmType;
    // A subject naming a particular solution gets that solution's own icon when its lower-case
    // form is a known id; the bare word "solution" keeps the default.
    if (hasText(subject, "solution") && subject != "solution") {
        std::string lower;
        // The cast matters: std::tolower is undefined for negative char values, which non-ASCII
        // bytes can be.
        for (char c : subject) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto& ids = OLCommon::ids();
        if (std::find(ids.begin(), ids.end(), lower) != ids.end()) solutionId = lower;
    }
    solutionIcon = icon(solutionId, 10, 96);
    // A known id may still have no element, so the default solution icon stands in for it.
    if (!solutionIcon && solutionId != OLCommon::solution3) solutionIcon = icon(OLCommon::solution3, 10, 96);
    setShown(btnAccept.get(), true);
    setShown(btnCancel.get(), true);
    showCharacter(true);
    // Moves the pivot to the centre so the pulse scales about the middle, then shifts the button
    // by the same half size to leave it where it was. A button 100 wide at x 300 gets pivot 50 and
    // x 350, so its left edge is still at 300.
    btnAccept->setPivotX(btnAccept->width() / 2);
    btnAccept->setPivotY(btnAccept->height() / 2);
    btnAccept->setX(btnAccept->x() + btnAccept->width() / 2);
    btnAccept->setY(btnAccept->y() + btnAccept->height() / 2);
    btnClose = gui::GuiMaker::getPopupClose(565, -2);
    if (btnClose) addChild(btnClose);
    background = gui::GuiMaker::getAlertBg(gui::GuiMaker::ALERT_BG, true, true);
    background->setName("frame");
    // Index 0 puts the frame behind the buttons and icons already added.
    addChildAt(background, 0);

    // Must come after the buttons, icons and close button exist, since the presets move and hide
    // them, and before the steps below, which adjust the result.
    initType();
    if (isDisposed()) return;

    // Applies only when the type's preset left the character visible. The text then spans 124 to
    // 596 in layout units, replacing the position and width it had.
    if (miss && miss->visible()) {
        miss->setScaleX(0.65);
        miss->setScaleY(0.65);
        miss->playFrom("lose", -1, -1, 0);
        moveBy(miss.get().get(), 62, 0);
        // The message starts right of the cat.
        if (MessTxt) {
            const double s = OApplication::scale();
            MessTxt->setX(124 * s);
            MessTxt->setWidth(472 * s);
        }
    }
    // A request's alert always offers a way out besides retrying, whatever
    // its preset; the ones laid out with a single answer keep it.
    if (mConnectionParams && mConnectionParams->size() != 3 && !mForceHideCancel) {
        setShown(btnCancel.get(), true);
        changeButtonPosition("strRetry");
    }
    // True when accept is the only way out, with neither close nor cancel showing; the two
    // tutorials never count as such.
    isAlertMessage = !shown(btnClose.get()) && !shown(btnCancel.get());
    if (mType == BONUSGAME_TUTORIAL || mType == STAR_TUTORIAL) isAlertMessage = false;
    // The first pulse starts 250 ms after the build; later ones are booked by advanceTime.
    if (mAllowAnimation) mAcceptRepeat = setTimeout([this] { animateAccept(); }, 250);
}

void OWAlerts::showCharacter(bool on) {
    if (miss) miss->setVisible(on);
}

void OWAlerts::hideCancel() { setShown(btnCancel.get(), false); }
void OWAlerts::hideClose() { setShown(btnClose.get(), false); }

// An empty id keeps the caption the button already has, which lets presets pass "" when they do
// not want to change it.
void OWAlerts::changeAcceptBtnText(const std::string& id) {
    if (btnAccept && !id.empty()) btnAccept->setText(text(id));
}

void OWAlerts::changeCancelBtnText(const std::string& id) {
    if (btnCancel && !id.empty()) btnCancel->setText(text(id));
}

// The one-answer layout: cancel goes and accept moves 135 units towards the middle. The shift is
// relative, so it must run once per layout.
void OWAlerts::single(const std::string& caption) {
    hideCancel();
    moveBy(btnAccept.get(), 135, 0);
    changeAcceptBtnText(caption);
}

// The two-answer layout, in absolute places, so it can follow any earlier shift. The pivot is
// added because accept is positioned by its centre: with pivot 50 at scale 1 its x becomes 500 and
// its left edge 450.
void OWAlerts::changeButtonPosition(const std::string& strAccept, const std::string& strCancel) {
    const double s = OApplication::scale();
    if (btnCancel) btnCancel->setX(100 * s);
    if (btnAccept) btnAccept->setX(450 * s + btnAccept->pivotX());
    changeAcceptBtnText(strAccept);
    changeCancelBtnText(strCancel);
}

// Fills the title and message, then the placeholders. Pass needLocalize as false when the message
// is already finished text, as the gift and request confirmations do; the title is still looked up
// by id.
void OWAlerts::setTexts(const std::string& strIdTitle, const std::string& strIdMessage, bool needLocalize) {
    if (titleTxt) titleTxt->setText(text(strIdTitle));
    std::string message = needLocalize ? text(strIdMessage) : strIdMessage;
    replaceFirst(message, "[Social]", text(edition::SocialSpecific::strSocialName));
    if (hasText(message, "[FRIENDNAME]") && Kestrune::social && Kestrune::social->userFriends) {
        const auto& friends = *Kestrune::social->userFriends;
        // For messages with a friend's name, mPackID is an index into the friends list. Out of
        // range, or at an empty slot, the placeholder stays in the text; a friend without a
        // nickname gives an empty name.
        if (mPackID >= 0 && mPackID < static_cast<int>(friends.size()))
            if (const auto& f = friends[mPackID]) replaceFirst(message, "[FRIENDNAME]", f->nickname.value_or(""));
    }
    // Here the same number is printed as a plain count.
    replaceFirst(message, "[NUM]", std::to_string(mPackID));
    if (MessTxt) MessTxt->setText(message);
}

void OWAlerts::initType() {
    const std::string& t = mType;
    // Close button and character are both off unless a branch asks for them; the choice is applied
    // once, at the end of the method. A new type that needs either must set its flag.
    bool keepClose = false;
    bool character = false;
    auto notice = [&](const std::string& title, const std::string& message) { setTexts(title, message); };
    if (t == SUCCESS_SEND_GIFT || t == SUCCESS_SEND_INVITE || t == SUCCESS_SEND_REQUEST ||
        t == SUCCESS_ACCEPT_MESSAGE || t == SUCCESS_ACCEPT_ALL_MESSAGE) {
        const std::string message = t == SUCCESS_SEND_GIFT             ? "strSuccessSendGift"
                                    : t == SUCCESS_SEND_INVITE         ? "strSuccessSendInvite"
                                    : t == SUCCESS_SEND_REQUEST        ? "strSuccessSendRequest"
                                    : t == SUCCESS_ACCEPT_MESSAGE      ? "strSuccessAcceptMessage"
                                                                       : "strSuccessAcceptAllMessage";
        notice("strSuccess", message);
        single();
        keepClose = true;
    } else if (t == FAIL_SEND_GIFT || t == FAIL_SEND_INVITE || t == FAIL_SEND_REQUEST || t == FAIL_ACCEPT_MESSAGE) {
        const std::string message = t == FAIL_SEND_GIFT      ? "strFailSendGift"
                                    : t == FAIL_SEND_INVITE  ? "strFailSendInvite"
                                    : t == FAIL_SEND_REQUEST ? "strFailSendRequest"
                                                             : "strFailAcceptMessage";
        notice("strError", message);
        single();
        character = true;
    } else if (t == GUEST_LOGIN) {
        notice("strNotification", "strGuestLoginWarning");
        single("strOk");
        keepClose = character = true;
    } else if (t == REPLAY_MATCH3) {
        initReplayMatch3Mess();
        keepClose = true;
    } else if (t == NOINTERNET_ERROR) {
        notice("strError", "strFailConnectToIntenet");
        // Fewer than two flags ask for the retry caption; otherwise the button keeps its own.
        single(mConnectionParams && mConnectionParams->size() < 2 ? "strRetry" : "");
        character = true;
    } else if (t == TIMEOUT_FINISH_ERROR || t == TORMIK_ERROR) {
        notice("strError", t == TIMEOUT_FINISH_ERROR ? "strFailTimer" : "strFailConnectToTormik");
        single("strRetry");
        character = true;
    } else if (t == NOT_SUPPORTED_SERVICE) {
        notice("strError", "strNotSupprtService");
        single();
        character = true;
    } else if (t == ERROR_TYPE_INVALID_SESSION || t == STARREQUEST_BLOCKED_WARNING || t == MESSAGE_BLOCKED_WARNING ||
               t == INVITE_LIMIT_WARNING || t == INVITE_SAME_RECIPIENT_LIMIT_WARNING || t == SUCCESS_PURCHASE) {
        const std::string message = t == ERROR_TYPE_INVALID_SESSION    ? "strInvalidSession"
                                    : t == STARREQUEST_BLOCKED_WARNING ? "strStarRequestBlocked"
                                    : t == MESSAGE_BLOCKED_WARNING     ? "strMessageBlockedWarning"
                                    : t == INVITE_LIMIT_WARNING        ? "strInviteLimit"
                                    : t == SUCCESS_PURCHASE            ? "strTransactionCompleate"
                                                                       : "strInviteSameRecipientLimit";
        notice("strNotification", message);
        single();
    } else if (t == ERROR_TYPE_TURNOFF_FACEBOOKAPP || t == FBPASSWORD_CHANGED_WARNING) {
        notice("strError", t == ERROR_TYPE_TURNOFF_FACEBOOKAPP ? "strTurnOnFacebookApp" : "strFbChangePasswordWarning");
        single("strOk");
        // Also stops the connection step in buildContent from bringing the cancel button back.
        mForceHideCancel = true;
        character = true;
    } else if (t == MESSAGE_BLOCKED_WARNING_WITH_REMOVE) {
        notice("strNotification", "strMessageBlockedWarningWithRemove");
        changeButtonPosition();
    } else if (t == INVITE_BLOCKED_WARNING) {
        notice("strNotification", "strMessageBlockedInviteWarning");
        single("strAccept");
        mForceHideCancel = true;
        // A game-wide flag that outlives this alert; dispose() does not reset it.
        Kestrune::isInviteBlockedWarning = true;
    } else if (t == FBSESSION_TERMINATED_WARNING) {
        notice("strError", "strFbSessionExpire");
        // The sign-in button takes the place of both answers; its tap goes to login(). Being
        // untouchable, the hidden accept button is skipped by animateAccept.
        setShown(btnAccept.get(), false);
        hideCancel();
        btnFacebook = OLCommon::getElement<OButton>(OLCommon::btnLoginFb);
        if (btnFacebook) {
            // On the row of the other buttons, centred in the frame and
            // clear of the character.
            btnFacebook->setPrX(188);
            btnFacebook->setPrY(176);
            addChild(btnFacebook);
        }
        mForceHideCancel = true;
        keepClose = character = true;
    } else if (t == BONUSGAME_TUTORIAL || t == STAR_TUTORIAL) {
        notice(t == BONUSGAME_TUTORIAL ? "strBonusGame" : "strNewIsland",
               t == BONUSGAME_TUTORIAL ? "strBonusGameUnlock" : "strNewIslandUnlock");
        single(t == BONUSGAME_TUTORIAL ? "strPlay" : "strOk");
        keepClose = true;
        // Takes back the blocker that init() switched on.
        showBlocker(false);
    } else if (t == GIFT_CONFIRMATION || t == REQUEST_CONFIRMATION) {
        // Localized here rather than in setTexts, because the item name and the waiting time are
        // filled in first. The interval is divided by 3600 to give hours, so 7200 shows as 2.
        std::string message = text(t == GIFT_CONFIRMATION ? "strGiftConfirm" : "strRequestConfirm");
        replaceFirst(message, "[ITEM NAME]", Kestrune::requestConfirmType);
        if (Kestrune::social && Kestrune::social->gameInfo)
            replaceFirst(message, "[TIMEOUT]", shortNumber(Kestrune::social->gameInfo->game_message_interval / 3600));
        setTexts("strNotification", message, false);
        changeButtonPosition();
    } else if (t == INVITE_CONFIRMATION || t == LOGOUT_CONFIRMATION || t == UNREGISTR_CONFIRMATION ||
               t == SKIP_CONFIRMATION) {
        const std::string message = t == INVITE_CONFIRMATION    ? "strInviteConfirm"
                                    : t == LOGOUT_CONFIRMATION  ? "strLogoutConfirm"
                                    : t == UNREGISTR_CONFIRMATION ? "strUnregistrConfirm"
                                                                  : "strSkipConfirm";
        notice("strNotification", message);
        changeButtonPosition();
    } else if (t == PURCHASE_CONFIRMATION) {
        const std::string& subject = Kestrune::requestConfirmType;
        std::shared_ptr<platform::display::DisplayObject> shownIcon;
        std::string message;
        // Coins, lives and undoes must match exactly, while solutions match by substring because
        // their ids vary. With any other subject the message stays as it was and no icon shows.
        if (subject == "coins") message = "strPurchaseCoinsConfirm", shownIcon = coinsIcon;
        else if (subject == "lives") message = "strPurchaseLivesConfirm", shownIcon = livesIcon;
        else if (subject == "undoes") message = "strPurchaseUndoesConfirm", shownIcon = undoesIcon;
        else if (hasText(subject, "solution")) message = "strPurchaseSolutionConfirm", shownIcon = solutionIcon;
        if (!message.empty()) notice("strNotification", message);
        if (shownIcon) {
            shownIcon->setVisible(true);
            // Makes room: the icon moves 20 to the right, the text 60 to the right and 20 down.
            moveBy(shownIcon.get(), 20, 0);
            moveBy(MessTxt.get().get(), 60, 20);
        }
        changeButtonPosition();
    } else if (t == FAIL_PURCHASE) {
        const std::string& subject = Kestrune::requestConfirmType;
        // Compared letter by letter with the same strings that showFailPurchaseMess stores, so a
        // change of spelling must be made in both places.
        if (subject == "not enaugh gems") notice("strNotification", "strTNotEnoughGems");
        if (subject == "not enaugh coins") notice("strNotification", "strTNotEnoughCoins");
        changeButtonPosition("strOk");
    } else if (t == GUESTLOGIN_CONFIRMATION) {
        notice("strNotification", "strGuestLoginConfirm");
        changeButtonPosition("strContinue", "strNo");
        mAllowAnimation = false;
    } else {
        // Unknown: the description's texts, every button and the character.
        keepClose = character = true;
    }
    if (!keepClose) hideClose();
    showCharacter(character);
    // Comes last so that no branch's layout can leave a cancel button that must stay hidden.
    if (mForceHideCancel) hideCancel();
}

// Used for the first layout and again by restoreOffer. The shifts are relative, so a second run
// relies on showFailPurchaseMess having moved the pieces back: the main text goes up 30, down 30,
// then up 30 again.
void OWAlerts::initReplayMatch3Mess() {
    if (titleTxt) titleTxt->setText(text("strBonusGame"));
    if (MessTxt) {
        MessTxt->setText(text("strReplayMatch3_Part1"));
        moveBy(MessTxt.get().get(), 0, -30);
    }
    if (MessTxt2) {
        MessTxt2->setVisible(true);
        MessTxt2->setText(text("strReplayMatch3_Part2"));
        moveBy(MessTxt2.get().get(), -30, 0);
    }
    moveBy(btnAccept.get(), 135, 0);
    changeAcceptBtnText("strPlay");
    hideCancel();
    if (coinsItem) {
        coinsItem->setVisible(true);
        moveBy(coinsItem.get().get(), -30, 0);
    }
    if (moneyTxt) {
        moneyTxt->setVisible(true);
        if (Kestrune::info) moneyTxt->setText(Kestrune::info->getMatch3ReplayParams().cost);
        moveBy(moneyTxt.get().get(), -30, 0);
    }
    edition::PlatformSpecific::disableReplayMatch3Button(btnAccept.get());
}

// The clock starts from wall time and then advances by frame time, so the countdown follows the
// frames the alert receives.
void OWAlerts::checkChestTime(double time) {
    mClock += time;
    const auto second = static_cast<std::int64_t>(std::floor(mClock));
    // Works at most once per whole second; a call with time 0 gets through regardless.
    if (second == mLastSecond && time != 0) return;
    mLastSecond = second;
    auto* levels = data::LevelsResults::instance();
    if (!levels || !Kestrune::info) return;
    // The countdown concerns a finished level that is not marked as a first play; otherwise the
    // offer shows no time.
    if (levels->isFirstPlay(mPackID, 6) || !levels->isLevelDone(mPackID, 6)) return;
    // The opening time is in milliseconds and is brought to whole seconds before the subtraction.
    // With 3725 seconds left the text reads 1:02, and at 0 it still reads 0:00.
    const auto remaining = static_cast<std::int64_t>(Kestrune::info->getChestOpenTime(mPackID) / 1000) - second;
    if (remaining >= 0) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld:%02lld", static_cast<long long>(remaining / 3600),
                      static_cast<long long>(remaining % 3600 / 60));
        const std::string timeText = buf;
        // While the "not enough" message is up the countdown must not overwrite it, but expiry
        // below still closes the alert.
        if (mInnerMessage || !MessTxt) return;
        if (timeText != mLastTimeText) {
            MessTxt->setText(text("strReplayMatch3_Part1") + " " + timeText);
            mLastTimeText = timeText;
        }
    } else {
        // The wait is over, so there is nothing left to buy: the level is marked as a first play
        // and the alert closes without calling back.
        levels->setIsFirstPlay(mPackID, 6, true);
        closeSilently();
    }
}

// Turns the open offer into a "not enough money" message in the same window. From here
// mInnerMessage changes what the buttons mean: accept leads to the shop, cancel closes. Currency 1
// is gems, any other value coins.
void OWAlerts::showFailPurchaseMess(int currency) {
    mInnerMessage = true;
    moveBy(btnAccept.get(), -135, 0);
    setShown(btnCancel.get(), true);
    using D = platform::display::DisplayObject*;
    // Hides the offer's pieces and undoes their 30-unit shift, so that initReplayMatch3Mess can
    // apply it afresh.
    for (D d : std::initializer_list<D>{MessTxt2.get().get(), moneyTxt.get().get(), coinsItem.get().get()}) {
        if (!d) continue;
        d->setVisible(false);
        moveBy(d, 30, 0);
    }
    moveBy(MessTxt.get().get(), 0, 30);
    mCurrency = currency;
    Kestrune::requestConfirmType = currency == 1 ? "not enaugh gems" : "not enaugh coins";
    setTexts("strNotification", currency == 1 ? "strTNotEnoughGems" : "strTNotEnoughCoins");
    changeButtonPosition("strOk");
    hideClose();
}

void OWAlerts::restoreOffer() {
    setShown(btnClose.get(), true);
    // Forgetting the last time text makes the next countdown step write it again, even if the
    // minute has not changed.
    mLastTimeText.clear();
    initReplayMatch3Mess();
    mInnerMessage = false;
}

void OWAlerts::onFailPurchaseHandler(const std::string& answer) {
    restoreOffer();
    if (answer != ANSWER_ACCEPT) {
        // Declining the shop drops the whole offer, and the callback does not run.
        closeSilently();
        return;
    }
    // Must be filled before closing, while the callback and pack number can still be read from
    // this alert.
    Kestrune::tempValue = {mCallback, mPackID};
    // The store reopens the offer from tempValue when it closes.
    closeSilently();
    if (auto* app = Kestrune::current()) app->openWindow<OWShop>(OWShop::TYPE_BUY_COINS);
}

// The type decides the answer: questions and retries report accept, plain notices call back
// without an answer, and types not listed, such as a failed gift or the guest notice, just close.
void OWAlerts::btnAcceptHandler() {
    const std::string& t = mType;
    if (t == REPLAY_MATCH3) {
        if (mInnerMessage) {
            onFailPurchaseHandler(ANSWER_ACCEPT);
            return;
        }
        if (!Kestrune::info) return;
        // The price is read again at the tap, so the check uses the current one. It is text, hence
        // the conversion; a balance equal to the price is enough.
        const std::string cost = Kestrune::info->getMatch3ReplayParams().cost;
        if (moneyTxt) moneyTxt->setText(cost);
        if (Kestrune::info->prCoin() >= std::atoi(cost.c_str())) {
            edition::PlatformSpecific::disableReplayMatch3Button(btnAccept.get());
            executeAlertCallback();
        } else {
            showFailPurchaseMess(2);
        }
        return;
    }
    if (t == NOINTERNET_ERROR || t == TIMEOUT_FINISH_ERROR || t == TORMIK_ERROR || t == NOT_SUPPORTED_SERVICE ||
        t == GIFT_CONFIRMATION || t == PURCHASE_CONFIRMATION || t == INVITE_CONFIRMATION ||
        t == REQUEST_CONFIRMATION || t == FAIL_PURCHASE || t == LOGOUT_CONFIRMATION || t == UNREGISTR_CONFIRMATION ||
        t == STARREQUEST_BLOCKED_WARNING || t == MESSAGE_BLOCKED_WARNING_WITH_REMOVE || t == SKIP_CONFIRMATION ||
        t == GUESTLOGIN_CONFIRMATION) {
        executeAlertCallback(ANSWER_ACCEPT);
    } else if (t == MESSAGE_BLOCKED_WARNING || t == INVITE_LIMIT_WARNING || t == INVITE_BLOCKED_WARNING ||
               t == INVITE_SAME_RECIPIENT_LIMIT_WARNING || t == ERROR_TYPE_INVALID_SESSION) {
        // Accept is merely the acknowledgement of a warning here, so the caller is told cancel and
        // does not take it for a go-ahead.
        executeAlertCallback(ANSWER_CANCEL);
    } else if (t == BONUSGAME_TUTORIAL || t == STAR_TUTORIAL || t == SUCCESS_SEND_GIFT ||
               t == SUCCESS_ACCEPT_MESSAGE || t == ERROR_TYPE_TURNOFF_FACEBOOKAPP || t == FBPASSWORD_CHANGED_WARNING ||
               t == SUCCESS_PURCHASE) {
        executeAlertCallback();
    } else {
        closeSilently();
    }
}

// In the inner message a refusal must go through onFailPurchaseHandler; elsewhere, apart from the
// tutorials, the caller hears cancel.
void OWAlerts::btnCancelHandler() {
    const std::string& t = mType;
    if (t == REPLAY_MATCH3 && mInnerMessage) {
        onFailPurchaseHandler(ANSWER_CANCEL);
    } else if (t == BONUSGAME_TUTORIAL || t == STAR_TUTORIAL) {
        closeSilently();
    } else {
        executeAlertCallback(ANSWER_CANCEL);
    }
}

void OWAlerts::btnCloseHandler() {
    const std::string& t = mType;
    if (t == SUCCESS_ACCEPT_MESSAGE || t == SUCCESS_SEND_GIFT || t == SUCCESS_SEND_REQUEST ||
        t == SUCCESS_SEND_INVITE) {
        executeAlertCallback();
    } else if (t == FBSESSION_TERMINATED_WARNING) {
        // Both stacks are reset before the callback, so work the callback queues is not wiped by
        // this reset.
        if (Kestrune::dataStack) Kestrune::dataStack->resetStack(true, true);
        if (Kestrune::bgDataStack) Kestrune::bgDataStack->resetStack();
        executeAlertCallback();
    } else {
        closeSilently();
    }
}

void OWAlerts::login() {
    // The alert answers first: a sign-in that completes at once must not
    // find it still showing.
    executeAlertCallback();
    auto stack = Kestrune::dataStack;
    if (!stack) return;
    // The callbacks capture nothing from the alert, which may be gone by the time the sign-in
    // ends. Without a social service the task fails at once with NOT_SUPPORTED_SERVICE, and a
    // failure resets both stacks.
    stack->addToStack(
        [](const Callback& complete, const Callback& fail) {
            if (Kestrune::social)
                Kestrune::social->login(complete, fail);
            else if (fail)
                fail({NOT_SUPPORTED_SERVICE});
        },
        "login", &net::data::ConnectionSettings::loginConnection,
        Callback([] { engine::utils::Log::i("[OWAlerts] login complete"); }), Callback([] {
            if (Kestrune::dataStack) Kestrune::dataStack->resetStack(true);
            if (Kestrune::bgDataStack) Kestrune::bgDataStack->resetStack();
        }),
        true);
    // The stack is started here only if checkExecute() returns false.
    if (!stack->checkExecute()) stack->execute();
}

void OWAlerts::onTap(engine::events::OTouchEvent& event) {
    if (!mBuilt) return;
    const auto* target = event.target();
    // Each button is tested for null before the comparison, so a touch without a target cannot
    // match a button that was never created.
    if (btnAccept && target == btnAccept.get()) btnAcceptHandler();
    else if (btnCancel && target == btnCancel.get()) btnCancelHandler();
    else if (btnClose && target == btnClose.get()) btnCloseHandler();
    else if (btnFacebook && target == btnFacebook.get()) login();
}

void OWAlerts::animateAccept() {
    // The timer that led here has fired, so its id is dropped and dispose() will not try to clear
    // it.
    mAcceptRepeat = 0;
    // Leaving here also ends the cycle, since the next pulse is booked only when a tween finishes.
    if (!btnAccept || !btnAccept->enabled() || !btnAccept->touchable()) return;
    auto down = std::make_shared<engine::animation::Tween>(btnAccept, 0.15, "easeIn");
    down->animate("scaleX", 0.8);
    down->animate("scaleY", 0.8);
    auto up = std::make_shared<engine::animation::Tween>(btnAccept, 0.8, "easeOutElastic");
    up->animate("scaleX", 1);
    up->animate("scaleY", 1);
    // A quick shrink to 0.8 in 0.15 s, then an elastic return over 0.8 s; advanceTime steps the
    // pair.
    down->setNextTween(up);
    mAcceptTween = down;
}

void OWAlerts::closeSilently() {
    // Holds a reference so that disposal cannot destroy the alert while its own method is still
    // running.
    if (auto keep = weak_from_this().lock()) dispose();
}

// Closes first and calls back second, so the callback can open another window without this one in
// the way. By then dispose() has cleared requestConfirmType, so a callback that needs the subject
// must have kept its own copy.
void OWAlerts::executeAlertCallback(std::optional<std::string> answer, bool goDispose) {
    auto keep = weak_from_this().lock();
    // Copied out beforehand so the call does not depend on the member after disposal.
    Callback callback = mCallback;
    if (goDispose) dispose();
    if (!callback) return;
    // No answer means a call with no arguments, which the receiver can tell from accept or cancel.
    if (answer)
        callback({*answer});
    else
        callback();
}

void OWAlerts::dispose() {
    if (isDisposed()) return;
    mAcceptTween.reset();
    // The pending timer holds a bare pointer to this alert and must not fire after it is gone.
    if (mAcceptRepeat) clearTimeout(mAcceptRepeat);
    mAcceptRepeat = 0;
    // Otherwise the next alert could pick up this one's subject for its text or icon.
    Kestrune::requestConfirmType.clear();
    OWPopUp::dispose();
}

}  // namespace game::windows
