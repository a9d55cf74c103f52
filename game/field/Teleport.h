#pragma once
#include <memory>

#include "engine/display/OFrameAnimation.h"
#include "game/field/CellBase.h"
#include "game/field/rules/Layout.h"

namespace game::field {

// The teleport pair: the entrance and exit animations on their cells.
class Teleport : public CellBase {
public:
    Teleport(const rules::TeleportPair& pair, int size);

    void advanceTime(double time) override;
    void dispose() override;

    const std::shared_ptr<engine::display::OFrameAnimation>& input() const { return mInput; }
    const std::shared_ptr<engine::display::OFrameAnimation>& output() const { return mOutput; }

private:
    std::shared_ptr<engine::display::OFrameAnimation> mInput, mOutput;
};

}  // namespace game::field
