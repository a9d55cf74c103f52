/*
 * Holds one leaderboard's key and four scores as plain public values, with conversions to and from
 * a JSON object and to a text.
 */
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/social/SocialFields.h"
#include "engine/utils/ClassName.h"

namespace engine::social {

// The player's scores on one leaderboard.
class OSocialScore {
    O_CLASS(engine::social, OSocialScore)
public:
    // With no arguments the key is unset and all four scores are -1, which keeps a score of 0
    // distinct from one that was not given.
    explicit OSocialScore(Text leaderboard_key = std::nullopt, double season_score = -1, double last_season_score = -1,
                          double best_score = -1, double last_score = -1)
        : leaderboard_key(std::move(leaderboard_key)),
          season_score(season_score),
          last_season_score(last_season_score),
          best_score(best_score),
          last_score(last_score) {}

    Text leaderboard_key;
    double season_score;
    double last_season_score;
    double best_score;
    double last_score;

    static OSocialScore fromJson(const nlohmann::json& object);
    nlohmann::json toJson() const;
    std::string toString() const;
};

}  // namespace engine::social
