#pragma once
#include <memory>

#include "engine/animation/Tween.h"
#include "engine/display/OImage.h"
#include "game/objects/OSpriteSilent.h"

namespace game::objects {

// A swinging arrow that points at what the player should touch, with an
// optional blinking cross beside it. Its tweens are its own: the owner steps
// them through advanceTime each frame.
class OStrelka : public OSpriteSilent {
    O_CLASS(game::objects, OStrelka)

public:
    static constexpr double SWING_TIME = 0.8;

    // The four numbers are the picture's place at the two ends of its swing,
    // in device pixels.
    OStrelka(std::shared_ptr<engine::display::OImage> picture, double startX, double startY, double endX,
             double endY, std::shared_ptr<engine::display::OImage> cross = nullptr);

    void setFlip();
    void setUpMode();
    void setDownMode();
    // New ends; a running swing restarts from where the picture is now.
    void changeParams(double startX, double startY, double endX, double endY);

    void advanceTime(double time);
    void dispose() override;

    const std::shared_ptr<engine::display::OImage>& picture() const { return mPicture; }
    const std::shared_ptr<engine::display::OImage>& cross() const { return mCross; }
    double startX() const { return mStartX; }
    double startY() const { return mStartY; }
    double endX() const { return mEndX; }
    double endY() const { return mEndY; }

private:
    void startSwing();

    std::shared_ptr<engine::display::OImage> mPicture, mCross;
    std::shared_ptr<engine::animation::Tween> mSwing, mBlink;
    double mStartX, mStartY, mEndX, mEndY;
};

}  // namespace game::objects
