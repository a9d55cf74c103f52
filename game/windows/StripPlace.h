#pragma once
#include <memory>
#include <string>

#include "engine/display/OButton.h"
#include "engine/display/OImage.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"
#include "engine/utils/Callback.h"

namespace game::windows {

// The place of the friends' weekly strip in its two hosts and the strip's
// social states that need no friends list: the default strip of a player
// who is not signed in, the offline message, and the signed-in state that
// the friends' entries fill.
struct StripPlace {
    enum class State { Default, Offline, SignedIn };

    engine::display::OImage* friendItem = nullptr;
    engine::display::OImage* friendItemInvite = nullptr;
    engine::display::OTextField* nameFriend = nullptr;
    engine::display::OTextField* friendNum = nullptr;
    engine::display::OTextField* friendScore = nullptr;
    engine::display::OTextField* fbSuggestion = nullptr;
    engine::display::OButton* login = nullptr;
    engine::display::OButton* reload = nullptr;
    engine::display::OTextField* timeIs = nullptr;
    engine::display::OImage* friendGiftBlocked = nullptr;
    engine::display::OSprite* host = nullptr;
    // The swipe area (the strip's panel) in stage design units.
    double swipeX = 0, swipeY = 0, swipeW = 642, swipeH = 262;
    // Container place in design units.
    double x = 0, y = 0;
    // Reload's place in the offline state, design units.
    double reloadX = 0, reloadY = 0;
    // The invite entry shows a friend drawn at random rather than the first.
    bool randomInvite = false;
    // The host's touches are followed from the build; otherwise the host turns them on.
    bool followTouches = true;
    // Without the pictures library, the strip asks for it before its entries.
    bool requestPictures = true;
    // Called instead of the strip's own removal when an invite fails with "no login".
    engine::utils::Callback onNoLogin;

    static State current();
    // Shows the state; the default strip's container is returned (none otherwise).
    std::shared_ptr<engine::display::OSprite> show(State state) const;
    // The player's entry under the edition title and an empty invite place.
    std::shared_ptr<engine::display::OSprite> buildDefault() const;
    // The invite entry's frame, name and invite button, added to `entry`.
    void addInviteParts(engine::display::OSprite& entry, const std::string& name) const;

    static inline const char* EDITION_TITLE = "Brisvane";
    static constexpr double ENTRY_STEP = 190;
};

}  // namespace game::windows
