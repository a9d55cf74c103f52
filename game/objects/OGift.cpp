/*
 * Passes each tap on a gift entry to the callback given at construction.
 */
#include "game/objects/OGift.h"

namespace game::objects {

OGift::OGift(TapCallback callback) : mCallback(std::move(callback)) {}

void OGift::onTap(engine::events::OTouchEvent&) {
    // Calling an empty std::function would throw.
    if (mCallback) mCallback(*this);
}

void OGift::dispose() {
    mCallback = nullptr;
    OSprite::dispose();
}

}  // namespace game::objects
