#pragma once
#include <functional>
#include <string>

#include "engine/display/OSprite.h"

namespace game::objects {

// One tappable entry of the gift chooser's strip: the item it sends and the
// amount. Every tap calls the callback with the entry.
class OGift : public engine::display::OSprite {
    O_CLASS(game::objects, OGift)
public:
    using TapCallback = std::function<void(OGift&)>;

    explicit OGift(TapCallback callback = {});

    void onTap(engine::events::OTouchEvent& event) override;
    void dispose() override;

    std::string giftID;
    int giftNum = 0;
    // A blocked entry ignores taps.
    bool isBlocked = false;

private:
    TapCallback mCallback;
};

}  // namespace game::objects
