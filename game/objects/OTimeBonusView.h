#pragma once
#include <memory>

#include "engine/display/OImage.h"
#include "engine/display/OSprite.h"

namespace game::objects {

// The little clock on a gem that carries extra time: two turning hands over
// a turning, pulsing backing with a turning glow. One step per call.
class OTimeBonusView : public engine::display::OSprite {
    O_CLASS(game::objects, OTimeBonusView)
public:
    static constexpr double HOUR_STEP = 3;
    static constexpr double MINUTE_STEP = 7;
    static constexpr double BG_STEP = 4;
    static constexpr double LIGHT_STEP = 4.0 / 2;

    OTimeBonusView();

    // The time is not used: the rates are per call.
    void advanceTime(double time);
    void dispose() override;

    const std::shared_ptr<engine::display::OImage>& hour() const { return mHour; }
    const std::shared_ptr<engine::display::OImage>& minutes() const { return mMinets; }
    const std::shared_ptr<engine::display::OImage>& backing() const { return mBG; }
    const std::shared_ptr<engine::display::OImage>& light() const { return mLight; }

private:
    void place(const std::shared_ptr<engine::display::OImage>& image, double pivotX, double pivotY);

    std::shared_ptr<engine::display::OImage> mHour;
    std::shared_ptr<engine::display::OImage> mMinets;
    std::shared_ptr<engine::display::OImage> mBG;
    std::shared_ptr<engine::display::OImage> mLight;
    double mAlphaStep = 0.01;
    double mScaleStep = 0.01;
};

}  // namespace game::objects
