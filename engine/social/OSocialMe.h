#pragma once
#include <vector>

#include "engine/social/OSocialScore.h"
#include "engine/social/OSocialUser.h"

namespace engine::social {

// The signed-in player.
class OSocialMe : public OSocialUser {
    O_CLASS(engine::social, OSocialMe)
public:
    using OSocialUser::OSocialUser;

    static constexpr int PRIVATE_DATA_FIELDS = 13;

    double exp = -1;
    // Lives on the profile; -1 unset.
    double heart = -1;
    // One per leaderboard, the game's first; none until loaded.
    std::optional<std::vector<OSocialScore>> scores;
    bool message_blocked = false;
    // Time of the next life; -1 unset.
    double heart_regen_starts_at = -1;
    Text private_data;
    Text public_data;
    double message_count = -1;
    double server_time = -1;

    // The lives to take over: -1 when unset, else within 0 and the cap.
    double livesWithin(double cap) const;

    // Negative lives and times read as unset; public_data is kept only as a
    // bounded pair, and the pack and level code of private_data are bounded
    // the same way.
    static OSocialMe fromJson(const nlohmann::json& object);
    nlohmann::json toJson() const override;
    std::string toString() const override;

    // The progress text with its pack and level code fields bounded; the
    // other fields are kept as they are.
    static Text boundPrivateData(const Text& text);
};

}  // namespace engine::social
