#include "game/Kestrune.h"

#include "engine/core/ViewPort.h"
#include "platform/display/Quad.h"
#include "platform/runtime/Runtime.h"

namespace game {

Kestrune::Kestrune() = default;

void Kestrune::init() {
    // The design area, until the start screen covers it.
    const auto& vp = viewPort();
    auto background = std::make_shared<platform::display::Quad>(vp.engineWidth() * scale(),
                                                                 vp.engineHeight() * scale(), 0x1B4F72);
    addChild(background);
}

void Kestrune::onActivate(engine::events::OEvent&) {
    if (auto* s = stage()) s->setFrameRate(FRAME_RATE_ACTIVE);
}

void Kestrune::onDeactivate(engine::events::OEvent&) {
    if (auto* s = stage()) s->setFrameRate(FRAME_RATE_BACKGROUND);
}

}  // namespace game
