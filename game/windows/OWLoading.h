#pragma once
#include <memory>

#include "engine/animation/IAnimatable.h"
#include "engine/display/OBones.h"
#include "engine/display/OImage.h"
#include "engine/display/OTextField.h"
#include "engine/gui/OWindow.h"
#include "engine/gui/Resourse.h"
#include "engine/utils/Callback.h"

namespace engine::display {
class OSprite;
}

namespace game::windows {

// The loading screen between screens. Coin mode: a coin with two turning,
// pulsing glows covers the screen at once. Clouds mode: skeletal clouds close
// over the screen ("show") and open again over the next one ("hide").
class OWLoading : public engine::gui::OWindow, public engine::animation::IAnimatable {
    O_CLASS(game::windows, OWLoading)
public:
    using Callback = engine::utils::Callback;
    static constexpr int MODE_DEFAULT = 0;
    static constexpr int MODE_CLOUDS = 1;

    explicit OWLoading(std::string window = {}, int mode = 0);

    void init() override;
    // Mode 1 calls back once the clouds have closed; an unknown mode throws.
    void show(int mode, Callback callBack = {});
    // Calls back when the loading screen may be disposed.
    void hide(Callback callBack = {});
    void advanceTime(double time) override;
    void onTap(engine::events::OTouchEvent& event) override;
    void dispose() override;

    int mode() const { return mMode; }
    const std::shared_ptr<engine::display::OSprite>& background() const { return mBackground; }
    const std::shared_ptr<platform::display::DisplayObject>& loader() const { return mLoader; }
    double blickScale(int n) const { return mBlickScale[n]; }

    template <class T>
    using Res = engine::gui::Resourse<T>;
    Res<engine::display::OImage> bg{this, "bg"};
    Res<engine::display::OImage> coin{this, "coin"};
    Res<engine::display::OImage> blick1{this, "blick1"};
    Res<engine::display::OImage> blick2{this, "blick2"};
    Res<engine::display::OBones> clouds{this, "clouds"};
    Res<engine::display::OTextField> loadingTxt{this, "loadingTxt"};
    Res<engine::display::OTextField> loadingTxtWeb{this, "loadingTxtWeb"};
    Res<engine::display::OTextField> wellTxt{this, "wellTxt"};

private:
    void onCloudsComplete();
    void setCoinSet(bool visible);
    void waitForClouds(bool on);

    std::shared_ptr<platform::display::DisplayObject> mLoader;
    std::shared_ptr<engine::display::OSprite> mBackground;
    static constexpr double mRotationStep = 5;
    double mBlickStep[2] = {0.15, 0.15};
    double mBlickScale[2] = {1, 1};
    int mMode = MODE_DEFAULT;
    Callback mCallback;
    bool mShow = false;
    bool mWaiting = false;
};

}  // namespace game::windows
