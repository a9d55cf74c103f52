#pragma once
#include "engine/core/OApplication.h"
#include "engine/utils/ClassName.h"

namespace game {

// The game's application class: the root of every screen and the holder of
// the game's global state.
class Kestrune : public engine::core::OApplication {
    O_CLASS(game, Kestrune)
public:
    Kestrune();
    void init() override;
    void onActivate(engine::events::OEvent& event) override;
    void onDeactivate(engine::events::OEvent& event) override;

    static constexpr double FRAME_RATE_ACTIVE = 60;
    static constexpr double FRAME_RATE_BACKGROUND = 4;
};

}  // namespace game
