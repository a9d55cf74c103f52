/*
 * Lays out the settings window and applies the player's choices: sound, notifications, language
 * and the social login. init places the elements, hides the ones this edition does not show and
 * fills in the player's name and picture. Switch changes go to the current OGameInfo as they
 * happen, and dispose saves them. onTap routes the buttons, and mLoginMode decides whether the one
 * social button signs in or out. Logout and unregistering run as requests on the shared
 * Kestrune::dataStack and report back through weak pointers, so a disposed window ignores them.
 */
#include "game/windows/OWSettings.h"
#include "game/windows/PlayerPicture.h"

#include "engine/display/OTextField.h"

#include "engine/core/OGameService.h"
#include "engine/core/SystemInfo.h"
#include "engine/events/Listener.h"
#include "engine/events/OTouchEvent.h"
#include "engine/localize/OLocalizer.h"
#include "engine/localize/OText.h"
#include "engine/media/OSoundManager.h"
#include "engine/social/OSocial.h"
#include "engine/social/OSocialMe.h"
#include "game/Kestrune.h"
#include "game/data/OGameInfo.h"
#include "game/edition/PlatformSpecific.h"
#include "game/libraries/OLCommon.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWHelp.h"
#include "game/windows/OWLogin.h"
#include "game/windows/WindowText.h"
#include "gui/GuiMaker.h"
#include "gui/OSlidingTougle.h"
#include "net/data/ConnectionSettings.h"
#include "net/data/DataStackLoader.h"
#include "platform/runtime/DeviceInfo.h"

namespace game::windows {

using engine::display::OButton;
using engine::localize::OLocalizer;

namespace {

// Accepts null, so callers can pass a resource that may not exist. Touch is switched off as well
// as visibility.
void hide(platform::display::DisplayObject* d) {
    if (!d) return;
    d->setVisible(false);
    d->setTouchable(false);
}

// Shifts an element relative to its present place, so calling it twice moves it twice; null is
// ignored.
template <class T>
void moveBy(T* d, double dx, double dy) {
    if (!d) return;
    d->setPrX(d->prX() + dx);
    d->setPrY(d->prY() + dy);
}

// True only with a social client that exists, has finished its setup and reports a login.
bool signedIn() {
    auto& social = Kestrune::social;
    return social && social->isInited() && social->checkLogin(false);
}

}  // namespace

std::shared_ptr<engine::gui::OWindow> OWSettings::make(const engine::utils::Args&) {
    return engine::gui::OWindow::create<OWSettings>();
}

// Gives callbacks a handle that does not keep the window alive; they must lock it and check
// isDisposed before use.
std::weak_ptr<OWSettings> OWSettings::weakSelf() {
    return std::dynamic_pointer_cast<OWSettings>(weak_from_this().lock());
}

void OWSettings::init() {
    OWPopUp::init();
    mBtnClose = gui::GuiMaker::getPopupClose(584, 10);
    mBg = gui::GuiMaker::getPopupBg(gui::GuiMaker::POPUP_BG_MEDIUM_PLUS_SETTINGS);
    // Both backgrounds are inserted at index 0, so the lower panel, added second, ends up behind
    // this one.
    addChildAt(mBg, 0);
    mBg->setName("frame");
    // The panel is found by position, second from last: with five children it is index 3. panels
    // relies on the same position.
    if (mBg->numChildren() >= 2) mBg->getChildAt(mBg->numChildren() - 2)->setName("buttonsPanel");
    mLowerPanel = gui::GuiMaker::getAlertBg(gui::GuiMaker::ALERT_BG_PLUS, false, false, 0, 685);
    addChildAt(mLowerPanel, 0);
    mLowerPanel->setName("lowerPanel");
    // The close button is created early but added after the backgrounds, which keeps it in front
    // of them.
    if (mBtnClose) addChild(mBtnClose);

    if (btnGameService) btnGameService->setVisible(true);
    showBlocker();

    auto* info = data::OGameInfo::current();
    mMusic = makeSwitch(173, 195);
    mSound = makeSwitch(475, 195);
    mNotification = makeSwitch(401, 305);
    // A switch has two positions, so any volume other than 0 shows as on. The notification switch
    // shows off when there is no game info.
    if (mSound) mSound->setState(engine::media::OSoundManager::soundVolume() != 0 ? 1 : 0);
    if (mMusic) mMusic->setState(engine::media::OSoundManager::musicVolume() != 0 ? 1 : 0);
    if (mNotification) mNotification->setState(info && info->prAllowNotification() ? 1 : 0);

    setName();
    if (appIdText && Kestrune::social && Kestrune::social->user)
        appIdText->setText(text("strAppID") + " " + Kestrune::social->user->user_id.value_or(""));
    setVersion();
    if (languegeText)
        if (auto lang = OLocalizer::getLanguageById(OLocalizer::language())) languegeText->setText(lang->name());

    // This edition signs in to the social network.
    hide(btnLogout.get().get());
    mBtnLogout = libraries::OLCommon::getElement<OButton>("btnLogoutFb");
    if (mBtnLogout) {
        mBtnLogout->setPrX(295);
        mBtnLogout->setPrY(750);
        addChild(mBtnLogout);
    }
    // Starts from the logout label and changes it below when the social client is not ready or not
    // logged in. With no client at all the logout label stays, and onTap then stops at signedIn.
    setLoginLabel(false);
    hide(btnUnregistr.get().get());
    if (btnGameService) {
        btnGameService->setScaleX(btnGameService->scaleX() * 1.2);
        btnGameService->setScaleY(btnGameService->scaleY() * 1.2);
    }
    if (Kestrune::social && (!Kestrune::social->isInited() || !Kestrune::social->checkLogin(false)))
        setLoginLabel(true);
    hide(messageTxt.get().get());
    // The caption and its switch move down together, which takes the switch from y 305 to 355.
    moveBy(NotificationTxt.get().get(), 0, 50);
    moveBy(mNotification.get(), 0, 50);
    hide(appIdText.get().get());
    hide(appIDPanel.get().get());
    if (versionText) versionText->setPrX(208);
    if (versionPanel) versionPanel->setPrX(208);

    // With the credits button hidden, the help and support buttons shift by 62 units in opposite
    // directions.
    hide(btnCredits.get().get());
    moveBy(btnHelp.get().get(), 62, 0);
    moveBy(btnSupport.get().get(), -62, 0);

    setPicture();
}

// Returns plain pointers that the window still owns, so they must not be kept past its dispose.
// The order is the background, its buttons' panel, then the lower panel, with absent ones left
// out.
std::vector<platform::display::DisplayObject*> OWSettings::panels() const {
    std::vector<platform::display::DisplayObject*> out;
    if (mBg) {
        out.push_back(mBg.get());
        // The frame's bands come first, then the buttons' panel and the title's,
        // whose corner the close button sits on.
        if (mBg->numChildren() >= 2) out.push_back(mBg->getChildAt(mBg->numChildren() - 2).get());
    }
    if (mLowerPanel) out.push_back(mLowerPanel.get());
    return out;
}

// Builds one switch from parts requested anew on each call, so the three switches do not have to
// share display objects. The new switch is added to the window and reports its changes to
// onSwitch.
std::shared_ptr<gui::OSlidingTougle> OWSettings::makeSwitch(double x, double y) {
    auto part = [this](const std::string& id) -> gui::OSlidingTougle::Part {
        std::any res = createRes(id);
        // The cast succeeds only if the resource was stored as exactly this pointer type;
        // otherwise the switch gets a null part.
        if (auto* d = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(&res)) {
            (*d)->setVisible(true);
            return *d;
        }
        return nullptr;
    };
    auto toggle = gui::OSlidingTougle::create(part("onBtn"), part("offBtn"), part("statusTxtOn"),
                                              part("statusTxtOff"), part("bg_btn2"));
    toggle->setPrX(x);
    toggle->setPrY(y);
    addChild(toggle);
    // The listener belongs to the toggle itself, so it captures a plain pointer; a shared one
    // would make the toggle keep itself alive.
    auto* raw = toggle.get();
    toggle->addEventListener(engine::events::OEvent::CHANGE,
                             engine::events::Listener(this, "change", [this, raw](engine::events::OEvent& e) {
                                 onSwitch(raw, engine::events::fromAny<int>(e.data()));
                             }));
    return toggle;
}

// Tells the switches apart by address. Volume is stored as either 1 or 0, with no level between,
// and nothing is stored without game info.
void OWSettings::onSwitch(gui::OSlidingTougle* which, int state) {
    auto* info = data::OGameInfo::current();
    if (!info) return;
    if (which == mMusic.get()) info->setPrMusicVolume(state ? 1 : 0);
    else if (which == mSound.get()) info->setPrSoundVolume(state ? 1 : 0);
    else if (which == mNotification.get()) info->setPrAllowNotification(state != 0);
}

// The nickname needs a user and a login; otherwise a fixed name is shown. A user without a
// nickname gets an empty text.
void OWSettings::setName() {
    if (!nameText) return;
    auto& social = Kestrune::social;
    if (social && social->user && social->checkLogin(false))
        nameText->setText(social->user->nickname.value_or(""));
    else
        nameText->setText("Brisvane");
}

void OWSettings::setVersion() {
    if (versionText) versionText->setText(text("strVersion") + " " + edition::PlatformSpecific::getVersion());
}

void OWSettings::setPicture() {
    if (mPicture) {
        if (auto* parent = mPicture->parent()) parent->removeChild(mPicture.get());
        mPicture.reset();
    }
    // Dropped before a new fetch, so the window does not hold on to the loader of an earlier
    // picture.
    mPictureLoader.reset();
    // The player's own picture, or the default one until it arrives.
    mPicture = PlayerPicture::held();
    if (!mPicture) {
        mPicture = libraries::OLCommon::getElementByID(edition::PlatformSpecific::getIconID());
        // The picture can arrive after the window has closed, so the callback goes through a weak
        // pointer and checks isDisposed.
        std::weak_ptr<OWSettings> self = std::dynamic_pointer_cast<OWSettings>(weak_from_this().lock());
        mPictureLoader = PlayerPicture::fetch(121, [self](std::shared_ptr<engine::display::OImage> arrived) {
            if (auto w = self.lock(); w && !w->isDisposed()) w->placePicture(arrived);
        });
    }
    placePicture(mPicture);
}

// Swaps in a new picture and takes the former one off its parent, so the default icon does not
// stay underneath. A null picture leaves the present one in place.
void OWSettings::placePicture(std::shared_ptr<platform::display::DisplayObject> picture) {
    if (!picture) return;
    if (mPicture && mPicture != picture) {
        if (auto* parent = mPicture->parent()) parent->removeChild(mPicture.get());
    }
    mPicture = picture;
    // These setters take scaled values, unlike the setPr ones: at scale 2 the picture is 242 by
    // 230 at x 128, y 1528.
    const double s = engine::display::DisplayHost::scale();
    mPicture->setVisible(true);
    mPicture->setWidth(121 * s);
    mPicture->setHeight(115 * s);
    mPicture->setX(64 * s);
    mPicture->setY(764 * s);
    // Inserting at the index of profileRamka pushes that element one step up, so it is drawn over
    // the picture. Without it the picture goes on top of everything.
    int at = numChildren();
    if (profileRamka && profileRamka->parent() == this) at = getChildIndex(profileRamka.get().get());
    addChildAt(mPicture, at);
}

void OWSettings::setLoginLabel(bool loginMode) {
    // Recorded even when there is no button, since onTap chooses between login and logout by this
    // flag and not by the label.
    mLoginMode = loginMode;
    if (!mBtnLogout) return;
    const std::string id = loginMode ? "strLoginFb" : "strLogout";
    // The label keeps the id, so a change of language shows the same action.
    if (auto* label = dynamic_cast<engine::display::OTextField*>(mBtnLogout->label().object.get()))
        label->setTextId(id);
    else
        mBtnLogout->setText(text(id));
}

void OWSettings::onTap(engine::events::OTouchEvent& event) {
    auto* target = event.target();
    if (!target) return;
    auto* app = Kestrune::current();
    // Matches the target against a resource that may be missing; a missing one never matches.
    auto is = [target](const auto& res) { return res && target == res.get().get(); };
    if (mBtnClose && target == mBtnClose.get()) {
        dispose();
    } else if (is(btnGameService)) {
        // Achievements need a connection, so offline the player gets an alert instead.
        if (!engine::core::SystemInfo::online()) {
            if (app)
                app->openWindow<OWAlerts>(OWAlerts::NOINTERNET_ERROR, engine::utils::Callback{}, 0,
                                          std::vector<bool>{false, false, false});
            return;
        }
        engine::core::OGameService::showAchivments(true);
    } else if (mBtnLogout && target == mBtnLogout.get()) {
        // Login finishes later, so the window may be gone by then; the callback checks this before
        // it updates anything. A failed login changes nothing here.
        if (mLoginMode) {
            auto self = weakSelf();
            if (app)
                app->initLoginStack(
                    [self] {
                        if (auto w = self.lock(); w && !w->isDisposed()) w->onLoginComplete();
                    },
                    [] {});
            return;
        }
        if (!signedIn()) return;
        // Online, the player must confirm first; offline, logout is called straight away without
        // the alert.
        if (engine::core::SystemInfo::online())
            openAlert(OWAlerts::LOGOUT_CONFIRMATION, [](OWSettings& w, const std::string& answer) {
                if (answer == OWAlerts::ANSWER_ACCEPT) w.logout();
            });
        else
            logout();
    } else if (is(btnUnregistr)) {
        openAlert(OWAlerts::UNREGISTR_CONFIRMATION, [](OWSettings& w, const std::string& answer) {
            if (answer == OWAlerts::ANSWER_ACCEPT) w.unregister();
        });
    } else if (is(btnHelp)) {
        if (app) app->openWindow<OWHelp>();
    } else if (is(btnSupport)) {
        edition::PlatformSpecific::callSupport();
    } else if (is(btnPrivacy)) {
        platform::runtime::DeviceInfo::openUrl(PRIVACY_URL);
    } else if (is(btnLeft)) {
        changeLanguage(-1);
    } else if (is(btnRight)) {
        changeLanguage(1);
    }
}

// Wraps the handler so that it runs only while the window exists and is not disposed. The handler
// receives the window as a reference and so need not capture it.
void OWSettings::openAlert(const std::string& type, std::function<void(OWSettings&, const std::string&)> answer) {
    auto* app = Kestrune::current();
    if (!app) return;
    auto self = weakSelf();
    engine::utils::Callback callback = [self, answer](const std::string& value) {
        if (auto w = self.lock(); w && !w->isDisposed()) answer(*w, value);
    };
    app->openWindow<OWAlerts>(type, callback, 0);
}

// Turns the button back into logout and replaces the default picture and name with the player's
// own.
void OWSettings::onLoginComplete() {
    setLoginLabel(false);
    setPicture();
    auto& social = Kestrune::social;
    if (nameText && social && social->user && social->checkLogin(false))
        nameText->setText(social->user->nickname.value_or(""));
}

// Queues a logout and returns at once; the label changes only when onLogoutComplete is called.
// Without a stack or a client nothing happens.
void OWSettings::logout() {
    auto& stack = Kestrune::dataStack;
    auto& social = Kestrune::social;
    if (!stack || !social) return;
    auto self = weakSelf();
    std::weak_ptr<engine::social::OSocial> client = social;
    stack->addToStack(
        [client](const engine::utils::Callback& complete, const engine::utils::Callback& fail) {
            if (auto c = client.lock()) c->logout(complete, fail);
        },
        "logout", &net::data::ConnectionSettings::mainConnection,
        [self] {
            if (auto w = self.lock(); w && !w->isDisposed()) w->onLogoutComplete();
        },
        [self](const std::string& error) {
            if (auto w = self.lock(); w && !w->isDisposed()) w->onLogoutFail(error);
        });
    // Set before the stack starts, because onLogoutFail passes it on to tell a logout from an
    // unregistering.
    mUnregister = false;
    if (!stack->checkExecute()) stack->execute();
}

void OWSettings::unregister() {
    auto& stack = Kestrune::dataStack;
    auto& social = Kestrune::social;
    if (!stack || !social) return;
    mUnregister = true;
    std::weak_ptr<engine::social::OSocial> client = social;
    // Two requests are queued in order, deleteMe and then unregister. The window ignores the
    // outcome of the first; the second one's result drives the same handlers as a logout.
    stack->addToStack(
        [client](const engine::utils::Callback& complete, const engine::utils::Callback& fail) {
            if (auto c = client.lock()) c->deleteMe(complete, fail);
        },
        "deleteMe", &net::data::ConnectionSettings::mainConnection, [] {}, [] {});
    auto self = weakSelf();
    stack->addToStack(
        [client](const engine::utils::Callback& complete, const engine::utils::Callback& fail) {
            if (auto c = client.lock()) c->unregister(complete, fail);
        },
        "unregister", &net::data::ConnectionSettings::mainConnection,
        [self] {
            if (auto w = self.lock(); w && !w->isDisposed()) w->onLogoutComplete();
        },
        [self](const std::string& error) {
            if (auto w = self.lock(); w && !w->isDisposed()) w->onLogoutFail(error);
        });
    if (!stack->checkExecute()) stack->execute();
}

// The window stays open, and the same button now offers login.
void OWSettings::onLogoutComplete() {
    Kestrune::loginToFB = false;
    setLoginLabel(true);
}

void OWSettings::onLogoutFail(const std::string& error) {
    // When developerSignOut takes the error over, the login window replaces this one. The local
    // shared pointer keeps the object alive while it disposes itself.
    if (Kestrune::developerSignOut(error, mUnregister)) {
        auto keep = shared_from_this();
        dispose();
        if (auto* app = Kestrune::current()) app->openWindow<OWLogin>();
        return;
    }
    // A terminated session means the player is already signed out, so it counts as success. Other
    // errors leave the label unchanged.
    if (error == OWAlerts::FBSESSION_TERMINATED_WARNING) onLogoutComplete();
}

void OWSettings::changeLanguage(int step) {
    const auto languages = OLocalizer::supportLanguages();
    if (languages.empty()) return;
    const std::string current = OLocalizer::language();
    // If the current language is not in the list, the count starts from the first entry.
    int at = 0;
    for (int i = 0; i < static_cast<int>(languages.size()); ++i)
        if (languages[i]->id() == current) at = i;
    const int n = static_cast<int>(languages.size());
    // Wraps around at both ends. The remainder of a negative number is negative in C++, so n is
    // added: with 5 languages, stepping back from 0 gives -1, then 4.
    at = ((at + step) % n + n) % n;
    const auto& chosen = languages[at];
    OLocalizer::setLanguage(chosen->id());
    if (auto* info = data::OGameInfo::current()) info->setPrLang(chosen->id());
    if (languegeText) languegeText->setText(chosen->name());
    // These texts are put together in code rather than bound to a text id, so they are set again
    // after the language changes.
    setName();
    setVersion();
}

void OWSettings::dispose() {
    if (isDisposed()) return;
    // The loader goes first, so the window lets go of a picture still on its way before it takes
    // itself apart.
    mPictureLoader.reset();
    if (Kestrune::dataStack) Kestrune::dataStack->resetStack();
    // onSwitch and changeLanguage only set values in the game info; this call saves them when the
    // window closes.
    if (auto* info = data::OGameInfo::current()) info->SaveCache();
    if (mLowerPanel) {
        mLowerPanel->dispose();
        mLowerPanel.reset();
    }
    // Each switch is disposed and its pointer cleared before the base class takes down the rest of
    // the window.
    for (auto* t : {&mMusic, &mSound, &mNotification})
        if (*t) {
            (*t)->dispose();
            t->reset();
        }
    mPicture.reset();
    OWPopUp::dispose();
}

}  // namespace game::windows
