#pragma once
#include <memory>

#include "engine/animation/IAnimatable.h"
#include "engine/utils/Circle.h"
#include "game/objects/OSpriteSilent.h"

namespace engine::animation {
class Tween;
}
namespace engine::display {
class OFrameAnimation;
class OSprite;
}  // namespace engine::display
namespace platform::display {
class DisplayObject;
}

namespace game::map {

// The bridge from pack n to pack n + 1: closed or open art and, while the
// bridge can be opened, a star pulsing over it.
class OBridge : public objects::OSpriteSilent, public engine::animation::IAnimatable {
    O_CLASS(game::map, OBridge)
public:
    static constexpr int STATUS_CLOSED = 0;
    static constexpr int STATUS_OPENABLE = 1;
    static constexpr int STATUS_OPEN = 2;
    static constexpr double PULSE_TIME = 0.4;
    static constexpr double PULSE_SCALE = 1.4;

    explicit OBridge(std::shared_ptr<engine::display::OFrameAnimation> res);
    ~OBridge() override;

    engine::utils::Circle circle;
    int bridgeStatus = -1;
    int bridgeID = -1;

    void setStatus(int status);
    // The star's top-left at (x, y) design units of the container.
    void setActiveStatus(std::shared_ptr<platform::display::DisplayObject> star,
                         std::shared_ptr<engine::display::OSprite> container, double x, double y);
    void deleteActiveStatus();
    void advanceTime(double time) override;
    void dispose() override;

    engine::display::OFrameAnimation* art() const { return mArt.get(); }
    platform::display::DisplayObject* star() const { return mStar.get(); }

private:
    void pulse(double scale);
    void leaveJuggler();

    std::shared_ptr<engine::display::OFrameAnimation> mArt;
    std::shared_ptr<platform::display::DisplayObject> mStar;
    std::weak_ptr<engine::display::OSprite> mStarContainer;
    std::shared_ptr<engine::animation::Tween> mStarTween;
    bool mOnJuggler = false;
};

}  // namespace game::map
