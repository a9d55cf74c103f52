#pragma once
#include <memory>

#include "engine/animation/IAnimatable.h"
#include "engine/display/OSprite.h"

namespace game::windows {

// The waiting spinner: the shared loading icon turning 5 degrees a frame.
class LoaderView : public engine::display::OSprite, public engine::animation::IAnimatable {
    O_CLASS(game::windows, LoaderView)
public:
    LoaderView();
    void advanceTime(double time) override;
    const std::shared_ptr<platform::display::DisplayObject>& icon() const { return mIcon; }

private:
    std::shared_ptr<platform::display::DisplayObject> mIcon;
};

}  // namespace game::windows
