#pragma once
#include "engine/display/OSprite.h"

namespace game::objects {

// A container that takes part in no event traffic: it keeps no listeners,
// dispatches and broadcasts nothing, and its onTap never runs. Events that its
// children raise with bubbling still pass up through it to its ancestors.
// Its active flag stays true and is not passed to its children.
class OSpriteSilent : public engine::display::OSprite {
    O_CLASS(game::objects, OSpriteSilent)

public:
    OSpriteSilent();

    void addEventListener(const std::string& type, const engine::events::Listener& listener) override;
    void removeEventListener(const std::string& type, const engine::events::Listener& listener) override;
    void removeEventListeners(const std::optional<std::string>& type = std::nullopt) override;
    void dispatchEvent(engine::events::OEvent& event) override;
    void dispatchEventWith(const std::string& type, bool bubbles = false, std::any data = {}) override;
    bool hasEventListener(const std::string& type) const override;
    void broadcastEventWith(const std::string& type) override;

    void setActive(bool value) override;
};

}  // namespace game::objects
