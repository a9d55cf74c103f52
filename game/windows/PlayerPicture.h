#pragma once
#include <functional>
#include <memory>

#include "engine/display/OImage.h"

namespace game::windows {

// The signed-in player's own picture, for the map's avatar and the settings.
class PlayerPicture {
public:
    using Ready = std::function<void(std::shared_ptr<engine::display::OImage>)>;

    // Signed in, without the internet test.
    static bool signedIn();
    // The picture library's copy of the player's picture; null when it has none.
    static std::shared_ptr<engine::display::OImage> held();
    // Signed in, with a picture address and none held: fetches it and hands
    // it to `ready` when it arrives (never when it fails). Dropping the
    // handle stops the download; null when there is nothing to fetch.
    static std::shared_ptr<void> fetch(double side, Ready ready);
};

}  // namespace game::windows
