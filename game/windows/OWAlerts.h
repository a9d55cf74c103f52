/*
 * Declares a pop-up whose notice is selected by a type string, along with the vocabulary of those
 * strings and the two named answers an opener can receive. The opener hands over type, callback,
 * pack id and connection flags, either directly to the constructor or packed as window arguments
 * to the factory. From then on the window is driven through its overrides of the pop-up base:
 * set-up, taps, activation, frames and disposal. The handlers and helpers all work on the buttons,
 * text fields and flags held by the one instance, so they depend on the content having been
 * created first.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/OBones.h"
#include "engine/display/OButton.h"
#include "engine/display/OImage.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"
#include "engine/gui/Resourse.h"
#include "game/windows/OWPopUp.h"

namespace engine::animation {
// A forward declaration is enough here because the class holds the tween in a shared_ptr, which
// captures its deleter when the object is created. Code that calls into the tween needs the full
// header.
class Tween;
}

namespace game::windows {

// The one pop-up for notices, warnings, confirmations and error reports. It
// answers its own opener: "retray" (accept, retry), "cancel", or no answer
// (the callback is called without an argument); some ways out close silently.
class OWAlerts : public OWPopUp {
    O_CLASS(game::windows, OWAlerts)
public:
    static inline const std::string WindowParams = "WINDOW_PARAMS_POPUP";

    // These values are plain strings, so a type is recognised by its exact text, including case
    // and spaces. The gift, invite, request and message results use joined capitals, while the
    // later entries use lower case words.
    static inline const std::string SUCCESS_SEND_GIFT = "SuccessSendGift";
    static inline const std::string SUCCESS_SEND_INVITE = "SuccessSendInvite";
    static inline const std::string SUCCESS_SEND_REQUEST = "SuccessSendRequest";
    static inline const std::string FAIL_SEND_GIFT = "FailSendGift";
    static inline const std::string FAIL_SEND_INVITE = "FailSendInvite";
    static inline const std::string FAIL_SEND_REQUEST = "FailSendRequest";
    static inline const std::string SUCCESS_ACCEPT_MESSAGE = "SuccessAcceptMessage";
    static inline const std::string SUCCESS_ACCEPT_ALL_MESSAGE = "SuccessAcceptAllMessage";
    static inline const std::string FAIL_ACCEPT_MESSAGE = "FailAcceptMessage";
    static inline const std::string GUEST_LOGIN = "guest login";
    static inline const std::string REPLAY_MATCH3 = "replay match3";
    static inline const std::string NOINTERNET_ERROR = "no internet connection";
    static inline const std::string TIMEOUT_FINISH_ERROR = "finished request time";
    static inline const std::string TORMIK_ERROR = "no data from social service";
    static inline const std::string NOT_SUPPORTED_SERVICE = "service not supported";
    static inline const std::string ERROR_TYPE_INVALID_SESSION = "invalid session";
    static inline const std::string ERROR_TYPE_TURNOFF_FACEBOOKAPP = "turn off facebookapp";
    static inline const std::string STARREQUEST_BLOCKED_WARNING = "star request blocked for today";
    static inline const std::string MESSAGE_BLOCKED_WARNING = "message blocked warning";
    static inline const std::string MESSAGE_BLOCKED_WARNING_WITH_REMOVE = "message blocked warning with remove";
    static inline const std::string INVITE_LIMIT_WARNING = "invite limit warning";
    static inline const std::string INVITE_SAME_RECIPIENT_LIMIT_WARNING = "invite to same recipient warning";
    static inline const std::string INVITE_BLOCKED_WARNING = "invite blocked warning";
    static inline const std::string FBPASSWORD_CHANGED_WARNING = "fb password changed warning";
    // The value does not resemble the constant's name, so when tracing a type string through logs
    // or calls, search for "no login".
    static inline const std::string FBSESSION_TERMINATED_WARNING = "no login";
    static inline const std::string BONUSGAME_TUTORIAL = "bonusgame tutorial";
    static inline const std::string STAR_TUTORIAL = "star tutorial";
    static inline const std::string GIFT_CONFIRMATION = "gift confirmation";
    static inline const std::string REQUEST_CONFIRMATION = "request confirmation";
    static inline const std::string INVITE_CONFIRMATION = "invite confirmation";
    static inline const std::string PURCHASE_CONFIRMATION = "purchase confirmation";
    static inline const std::string SUCCESS_PURCHASE = "success purchase";
    static inline const std::string FAIL_PURCHASE = "fail purchase";
    static inline const std::string LOGOUT_CONFIRMATION = "logout confirmation";
    static inline const std::string UNREGISTR_CONFIRMATION = "unregist confirmation";
    static inline const std::string SKIP_CONFIRMATION = "skip confirmation";
    static inline const std::string GUESTLOGIN_CONFIRMATION = "guestlogin confirmation";

    // Every type of the vocabulary.
    static const std::vector<std::string>& types();

    // The exact spelling is part of the contract with openers: changing it would break any opener
    // that compares the answer with the literal text instead of this constant.
    static inline const std::string ANSWER_ACCEPT = "retray";
    static inline const std::string ANSWER_CANCEL = "cancel";

    // Every parameter has a default, so this also serves as the default constructor. Passing
    // nullopt as connectionParams says that no flags were given, which stays distinguishable from
    // an empty vector.
    OWAlerts(std::string type = SUCCESS_ACCEPT_MESSAGE, Callback callBack = {}, int packID = 0,
             std::optional<std::vector<bool>> connectionParams = std::nullopt, std::string window = {});
    // From the window manager's arguments: type, callback, pack id, connection flags.
    static std::shared_ptr<OWAlerts> make(const Args& args);

    // These five replace virtual functions of the base. The override keyword makes the build fail
    // if a base signature changes, instead of leaving a method that is silently no longer called.
    void init() override;
    void onTap(engine::events::OTouchEvent& event) override;
    void setActive(bool value) override;
    void dispose() override;
    void advanceTime(double time) override;

    // Accepting and cancelling can be triggered from outside the class; btnCloseHandler is private
    // and cannot.
    void btnAcceptHandler();
    void btnCancelHandler();

    // True when neither the close nor the cancel button shows once built.
    bool isAlertMessage = false;
    // Starts out false, so a caller can tell a window that merely exists from one whose content is
    // ready.
    bool contentBuilt() const { return mBuilt; }
    const std::string& type() const { return mType; }
    bool innerMessage() const { return mInnerMessage; }

    template <class T>
    using Res = engine::gui::Resourse<T>;
    // Each wrapper receives the window and its own member name as text, so renaming a member means
    // checking its string too. They are constructed after the OWPopUp base but before the members
    // declared below them, which must not be used at that point.
    Res<engine::display::OTextField> titleTxt{this, "titleTxt"};
    Res<engine::display::OTextField> MessTxt{this, "MessTxt"};
    Res<engine::display::OTextField> MessTxt2{this, "MessTxt2"};
    Res<engine::display::OImage> coinsItem{this, "coinsItem"};
    Res<engine::display::OTextField> moneyTxt{this, "moneyTxt"};
    Res<engine::display::OBones> miss{this, "miss"};

    // The buttons are null until assigned, so test a pointer before using it.
    std::shared_ptr<engine::display::OButton> btnAccept;
    std::shared_ptr<engine::display::OButton> btnCancel;
    std::shared_ptr<engine::display::OButton> btnClose;
    std::shared_ptr<engine::display::OButton> btnFacebook;
    // Held through the base display type; reaching anything specific to an image or sprite needs a
    // cast.
    std::shared_ptr<platform::display::DisplayObject> coinsIcon, livesIcon, undoesIcon, solutionIcon;
    std::shared_ptr<engine::display::OSprite> background;

private:
    void buildContent();
    void initType();
    void btnCloseHandler();
    void animateAccept();
    void checkChestTime(double time);
    void showFailPurchaseMess(int type);
    void onFailPurchaseHandler(const std::string& answer);
    void restoreOffer();
    void initReplayMatch3Mess();
    void login();
    void setTexts(const std::string& strIdTitle, const std::string& strIdMessage, bool needLocalize = true);
    void hideCancel();
    void hideClose();
    void single(const std::string& caption = {});
    void changeButtonPosition(const std::string& strAccept = {}, const std::string& strCancel = {});
    void changeAcceptBtnText(const std::string& id);
    void changeCancelBtnText(const std::string& id);
    // Takes a bare pointer, so the call neither owns the object nor keeps it alive.
    void moveBy(platform::display::DisplayObject* object, double dx, double dy);
    void showCharacter(bool on);
    // Closes, then calls back with the answer, or with none.
    void executeAlertCallback(std::optional<std::string> answer = std::nullopt, bool goDispose = true);
    void closeSilently();

    std::string mType;
    Callback mCallback;
    // Has no initialiser here, so the constructor has to set it; its packID argument defaults to
    // 0.
    int mPackID;
    // Check that a value is present before indexing. Elements of a non-const vector<bool> come
    // back as proxies, so copy them into a bool rather than an auto variable.
    std::optional<std::vector<bool>> mConnectionParams;
    int mCurrency = 0;
    bool mBuilt = false;
    std::shared_ptr<engine::animation::Tween> mAcceptTween;
    std::uint32_t mAcceptRepeat = 0;
    bool mInnerMessage = false;
    std::string mLastTimeText;
    double mClock = 0;
    std::int64_t mLastSecond = 0;
    bool mForceHideCancel = false;
    bool mAllowAnimation = true;
    bool mKeepCharacter = false;
};

}  // namespace game::windows
