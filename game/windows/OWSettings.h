/*
 * Declares a pop-up window that takes its taps in onTap and holds two kinds of parts: named
 * resources, public and bound by a string id, and parts kept in private shared pointers. The
 * sign-in state sits in two flags that callers can read but not set. Alert answers, sign-in and
 * sign-out each have their own private handler, and weakSelf gives a callback a handle that does
 * not keep the window alive.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/OButton.h"
#include "engine/display/OImage.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"
#include "engine/gui/Resourse.h"
#include "engine/utils/Callback.h"
#include "game/windows/OWPopUp.h"

namespace gui {
// A forward declaration is enough because the class is used here only through pointers and
// shared_ptr; code that calls into a switch needs its full header.
class OSlidingTougle;
}

namespace game::windows {

// The settings: music, sound and notification switches, the language arrows,
// the player's name, picture and sign-in button, the version, and the help,
// support and privacy buttons. Every choice applies and is saved at once.
class OWSettings : public OWPopUp {
    O_CLASS(game::windows, OWSettings)
public:
    static inline const std::string WindowParams = "WINDOW_PARAMS_POPUP";
    // The maker's privacy-policy page.
    static inline const std::string PRIVACY_URL = "https://brisvane.example.com/privacy";

    static std::shared_ptr<engine::gui::OWindow> make(const engine::utils::Args& args);

    void init() override;
    void onTap(engine::events::OTouchEvent& event) override;
    void dispose() override;

    // -1 for the previous language, +1 for the next.
    void changeLanguage(int step);
    void logout();

    bool loginMode() const { return mLoginMode; }
    bool unregisterRequested() const { return mUnregister; }
    // The raw pointers are borrowed: the window keeps ownership, and the result is null while the
    // member is unset.
    gui::OSlidingTougle* musicSwitch() const { return mMusic.get(); }
    gui::OSlidingTougle* soundSwitch() const { return mSound.get(); }
    gui::OSlidingTougle* notificationSwitch() const { return mNotification.get(); }
    engine::display::OButton* loginButton() const { return mBtnLogout.get(); }
    engine::display::OButton* closeButton() const { return mBtnClose.get(); }
    // Returns a reference to the member itself, so a later change of mPicture shows through it;
    // copy the shared_ptr to hold on to the present picture.
    const std::shared_ptr<platform::display::DisplayObject>& picture() const { return mPicture; }
    // The pop-up's frame, the panels drawn on it and the lower panel.
    std::vector<platform::display::DisplayObject*> panels() const;

    template <class T>
    using Res = engine::gui::Resourse<T>;
    // Each string repeats the member's name and serves as the resource id, so renaming a member
    // must leave its string as it is, odd spelling included.
    Res<engine::display::OTextField> musicTxt{this, "musicTxt"};
    Res<engine::display::OTextField> tittleStr{this, "tittleStr"};
    Res<engine::display::OTextField> SoundTxt{this, "SoundTxt"};
    Res<engine::display::OTextField> NotificationTxt{this, "NotificationTxt"};
    Res<engine::display::OTextField> messageTxt{this, "messageTxt"};
    Res<engine::display::OTextField> appIdText{this, "appIdText"};
    Res<engine::display::OTextField> versionText{this, "versionText"};
    Res<engine::display::OTextField> nameText{this, "nameText"};
    Res<engine::display::OTextField> languegeText{this, "languegeText"};
    Res<engine::display::OButton> btnHelp{this, "btnHelp"};
    Res<engine::display::OButton> btnCredits{this, "btnCredits"};
    Res<engine::display::OButton> btnSupport{this, "btnSupport"};
    Res<engine::display::OButton> btnPrivacy{this, "btnPrivacy"};
    Res<engine::display::OButton> btnUnregistr{this, "btnUnregistr"};
    Res<engine::display::OButton> btnLeft{this, "btnLeft"};
    Res<engine::display::OButton> btnRight{this, "btnRight"};
    Res<engine::display::OButton> btnGameService{this, "btnGameService"};
    Res<engine::display::OButton> btnLogout{this, "btnLogout"};
    Res<engine::display::OImage> appIDPanel{this, "appIDPanel"};
    Res<engine::display::OImage> versionPanel{this, "versionPanel"};
    Res<engine::display::OImage> profileRamka{this, "profileRamka"};

private:
    std::shared_ptr<gui::OSlidingTougle> makeSwitch(double x, double y);
    // The switch comes as a pointer, so one handler can tell the three apart by comparing it with
    // the members.
    void onSwitch(gui::OSlidingTougle* which, int state);
    void setName();
    void setVersion();
    void setPicture();
    void placePicture(std::shared_ptr<platform::display::DisplayObject> picture);
    void setLoginLabel(bool loginMode);
    void onLoginComplete();
    void onLogoutComplete();
    void onLogoutFail(const std::string& error);
    // The answer receives the window as a parameter, so a handler need not capture it.
    void openAlert(const std::string& type, std::function<void(OWSettings&, const std::string&)> answer);
    void unregister();
    std::weak_ptr<OWSettings> weakSelf();

    std::shared_ptr<gui::OSlidingTougle> mMusic, mSound, mNotification;
    std::shared_ptr<engine::display::OButton> mBtnClose;
    std::shared_ptr<engine::display::OButton> mBtnLogout;
    std::shared_ptr<engine::display::OSprite> mBg;
    std::shared_ptr<engine::display::OSprite> mLowerPanel;
    std::shared_ptr<platform::display::DisplayObject> mPicture;
    // shared_ptr<void> hides the loader's type from this header, yet the right deleter still runs,
    // because shared_ptr remembers it from creation.
    std::shared_ptr<void> mPictureLoader;
    bool mLoginMode = false;
    bool mUnregister = false;
};

}  // namespace game::windows
