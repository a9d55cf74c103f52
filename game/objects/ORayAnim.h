#pragma once
#include <memory>

#include "engine/display/OBones.h"
#include "game/objects/OSpriteSilent.h"

namespace game::objects {

// Light rays behind the win coin: two copies of the ray skeleton turning in
// opposite directions, one step per frame, and a shrink that ends hidden.
class ORayAnim : public OSpriteSilent {
    O_CLASS(game::objects, ORayAnim)

public:
    static constexpr double TURN_STEP = 1;      // degrees per frame
    static constexpr double SHRINK_STEP = 0.04;  // per frame
    static constexpr double HIDE_SCALE = 0.2;

    explicit ORayAnim(const std::shared_ptr<engine::display::OBones>& ray);

    // One step per call, whatever the time.
    void advanceTime(double time);
    void fadeOut() { mFading = true; }
    void dispose() override;

    bool fading() const { return mFading; }
    double holderScale() const { return mScale; }
    const std::shared_ptr<engine::display::OBones>& back() const { return mBack; }
    const std::shared_ptr<engine::display::OBones>& front() const { return mFront; }

private:
    std::shared_ptr<engine::display::OBones> mBack, mFront;
    double mScale = 1;
    bool mFading = false;
};

}  // namespace game::objects
