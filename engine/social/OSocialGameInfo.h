#pragma once
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/social/OSocialLeaderboard.h"
#include "engine/social/SocialFields.h"
#include "engine/utils/ClassName.h"

namespace engine::social {

// Game-wide settings of the social service. Times are in seconds.
class OSocialGameInfo {
    O_CLASS(engine::social, OSocialGameInfo)
public:
    static constexpr double MIN_HEART_REGEN_INTERVAL = 60;
    static constexpr double MIN_RECHARGEABLE_HEART = 1;

    double invitation_interval = -1;
    double message_expire_day = -1;
    double score_reset_hour = -1;
    double message_limit = -1;
    double min_version_for_android = -1;
    double heart_regen_interval = -1;
    double min_version_for_ios = -1;
    double rechargeable_heart = -1;
    double game_message_interval = -1;
    double current_version_for_ios = -1;
    double score_reset_wday = -1;
    Text next_score_reset_time;
    Text name;
    std::optional<std::vector<OSocialLeaderboard>> leaderboards;
    double current_version_for_android = std::numeric_limits<double>::quiet_NaN();
    Text notice;
    double max_heart = -1;

    // The lives timer's period in whole minutes, at least one.
    int refillMinutes() const;
    // The lives cap, at least one.
    int livesCap() const;

    // A refill period below a minute reads as a minute, a cap below one as one.
    static OSocialGameInfo fromJson(const nlohmann::json& object);
    nlohmann::json toJson() const;
};

}  // namespace engine::social
