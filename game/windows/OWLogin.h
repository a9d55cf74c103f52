#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/display/OBones.h"
#include "engine/display/OButton.h"
#include "engine/display/OImage.h"
#include "engine/display/OTextField.h"
#include "engine/gui/OWindow.h"
#include "engine/gui/Resourse.h"
#include "platform/display/Point.h"

namespace game::windows {

// The start screen: play at once, or sign in to the social network first
// (sign-in, game info, own record, friends, messages, pictures), then the map.
// A player still signed in from before signs in by itself.
class OWLogin : public engine::gui::OWindow, public engine::animation::IAnimatable {
    O_CLASS(game::windows, OWLogin)
public:
    static constexpr double CLOUD_STEP = 0.4;
    static inline const std::vector<platform::display::Point> CLOUD_POINTS{{-216, -69}, {500, -69}, {120, 375},
                                                                           {672, 375},  {79, 157},  {456, 162}};

    void init() override;
    void dispose() override;
    void onTap(engine::events::OTouchEvent& event) override;
    void advanceTime(double time) override;

    template <class T>
    using Res = engine::gui::Resourse<T>;
    Res<engine::display::OImage> centerBg{this, "centerBg"};
    Res<engine::display::OImage> logo{this, "logo"};
    Res<engine::display::OButton> btnLogin{this, "btnLogin"};
    Res<engine::display::OButton> btnGuestLogin{this, "btnGuestLogin"};
    Res<engine::display::OTextField> loadingProgress{this, "loadingProgress"};
    Res<engine::display::OImage> loadingProgressImg{this, "loadingProgressImg"};
    Res<engine::display::OImage> cloud{this, "cloud"};
    Res<engine::display::OBones> catLogo{this, "catLogo"};
    Res<engine::display::OBones> palmaLogo{this, "palmaLogo"};

    // The social login button in use (the common one once set up).
    engine::display::OButton* loginButton() const;
    engine::display::OButton* playButton() const { return btnGuestLogin.get().get(); }
    bool setupDone() const { return mSetupDone; }
    bool loginTapped() const { return mLoginTapped; }
    const std::shared_ptr<platform::display::DisplayObject>& gameName() const { return mGameName; }
    const std::vector<std::shared_ptr<engine::display::OImage>>& clouds() const { return mClouds; }
    // The loading text, or none when it has left the screen.
    std::optional<std::string> loadingText() const;

private:
    std::shared_ptr<platform::display::DisplayObject> resObject(const std::string& id) const;
    void setup();
    void queueLoginStack();
    void refreshLoadingText(int state = 0);
    void showLoading();
    void buttonsBack();
    void createClouds();
    void moveClouds();
    double screenLeft() const;
    double screenTop() const;

    bool mSetupDone = false;
    bool mLoginTapped = false;
    std::shared_ptr<engine::display::OButton> mLoginBtn;
    std::shared_ptr<platform::display::DisplayObject> mGameName;
    std::vector<std::shared_ptr<engine::display::OImage>> mClouds;
    std::vector<platform::display::Point> mCloudStarts;
};

}  // namespace game::windows
