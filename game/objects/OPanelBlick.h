#pragma once
#include <memory>

#include "engine/display/OImage.h"
#include "game/objects/OSpriteSilent.h"

namespace game::objects {

// A shine that sweeps once across a clipped band, one step per frame: it
// brightens over the first half of its path and fades over the second.
class OPanelBlick : public OSpriteSilent {
    O_CLASS(game::objects, OPanelBlick)

public:
    OPanelBlick(std::shared_ptr<engine::display::OImage> picture, double clipWidth, double clipHeight);

    void advanceTime();
    void play() { mPlaying = true; }
    bool isPlaying() const { return mPlaying; }
    void reset();
    void setSpeed(int pixelsPerFrame) { mSpeed = pixelsPerFrame; }
    void setAlphaSpeed(double step) { mAlphaSpeed = step; }
    void dispose() override;

    const std::shared_ptr<engine::display::OImage>& picture() const { return mPicture; }
    int speed() const { return mSpeed; }

private:
    std::shared_ptr<engine::display::OImage> mPicture;
    int mSpeed = 11;
    double mAlphaSpeed = 0.07;
    double mPictureWidth = 0;
    double mClipWidth = 0;
    bool mPlaying = false;
};

}  // namespace game::objects
