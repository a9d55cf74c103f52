#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/display/OImage.h"
#include "engine/social/SocialFields.h"

namespace game::map {

// One friend's avatar on the map at a slot. The image belongs to the map's
// avatar layer; the icon only refers to it.
struct OFriendIcon {
    OFriendIcon(std::shared_ptr<engine::display::OImage> view, int level, int pack)
        : view(std::move(view)), level(level), pack(pack) {}
    std::shared_ptr<engine::display::OImage> view;
    int level;
    int pack;
    void dispose() { view.reset(); }
};

// Where a published progress text puts a player: the pack and the slot
// (1..11). The slot reads the level code back exactly as the progress
// writer encodes it. None for texts outside packs 1..maxPack and codes 0..11.
struct FriendPlace {
    int pack = 1;
    int slot = 1;
    static std::optional<FriendPlace> read(const engine::social::Text& publicData, int maxPack);
    // The shown level number of a progress text, for the rate prompt; none
    // when the text is empty.
    static std::optional<int> shownLevel(const engine::social::Text& publicData);
    static std::string key(int pack, int slot) { return std::to_string(pack) + "_" + std::to_string(slot); }
};

}  // namespace game::map
