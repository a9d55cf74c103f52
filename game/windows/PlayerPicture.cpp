/*
 * Gets the signed-in player's picture from the loaded library or by download: held looks it up by
 * user id, and fetch starts a download only when held finds nothing.
 */
#include "game/windows/PlayerPicture.h"

#include "engine/social/OSocial.h"
#include "engine/social/OSocialMe.h"
#include "game/Kestrune.h"
#include "game/libraries/OLProfileImages.h"

namespace game::windows {

bool PlayerPicture::signedIn() {
    auto& social = Kestrune::social;
    return social && social->isInited() && social->checkLogin(false);
}

std::shared_ptr<engine::display::OImage> PlayerPicture::held() {
    auto& social = Kestrune::social;
    // signedIn must come first, since it establishes that social is not null for the tests after
    // it.
    if (!signedIn() || !social->user || !social->user->user_id || !Kestrune::profileImages) return nullptr;
    return Kestrune::profileImages->getImage(*social->user->user_id);
}

std::shared_ptr<void> PlayerPicture::fetch(double side, Ready ready) {
    auto& social = Kestrune::social;
    if (!signedIn() || !social->user || !social->user->profileImageURL || social->user->profileImageURL->empty())
        return nullptr;
    if (held()) return nullptr;
    return libraries::OLProfileImages::fetchPicture(
        *social->user->profileImageURL, side,
        [ready = std::move(ready)](std::shared_ptr<platform::display::Texture> texture, bool) {
            // A null texture is dropped here, so ready runs only with a real picture.
            if (texture && ready) ready(std::make_shared<engine::display::OImage>(texture));
        });
}

}  // namespace game::windows
