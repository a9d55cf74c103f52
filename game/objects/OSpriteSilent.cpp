/*
 * Overrides the event methods with empty bodies, so listeners passed to this sprite are dropped
 * and hasEventListener answers false.
 */
#include "game/objects/OSpriteSilent.h"

namespace game::objects {

using engine::events::Listener;
using engine::events::OTouchEvent;

OSpriteSilent::OSpriteSilent() {
    // The qualified call reaches the dispatcher's own removal, since this class's override ignores
    // the request and would leave the tap listener in place.
    OEventDispatcher::removeEventListener(OTouchEvent::TOUCH_TAP, Listener(static_cast<OSprite*>(this), &OSprite::onTap));
}

void OSpriteSilent::addEventListener(const std::string&, const Listener&) {}

void OSpriteSilent::removeEventListener(const std::string&, const Listener&) {}

void OSpriteSilent::removeEventListeners(const std::optional<std::string>&) {}

void OSpriteSilent::dispatchEvent(engine::events::OEvent&) {}

void OSpriteSilent::dispatchEventWith(const std::string&, bool, std::any) {}

bool OSpriteSilent::hasEventListener(const std::string&) const { return false; }

void OSpriteSilent::broadcastEventWith(const std::string&) {}

void OSpriteSilent::setActive(bool) {}

}  // namespace game::objects
