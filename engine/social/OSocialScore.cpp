/*
 * Converts the scores of one leaderboard to and from JSON and to a line of text. OSocialMe calls
 * all three methods for the entries of its scores list.
 */
#include "engine/social/OSocialScore.h"

namespace engine::social {

// No entry is refused here: whatever is not read keeps the member's initial value, even the
// leaderboard key.
OSocialScore OSocialScore::fromJson(const nlohmann::json& object) {
    OSocialScore s;
    fields::read(object, "leaderboard_key", s.leaderboard_key);
    fields::read(object, "season_score", s.season_score);
    fields::read(object, "last_season_score", s.last_season_score);
    fields::read(object, "best_score", s.best_score);
    fields::read(object, "last_score", s.last_score);
    return s;
}

nlohmann::json OSocialScore::toJson() const {
    return {{"leaderboard_key", fields::write(leaderboard_key)},
            {"season_score", season_score},
            {"last_season_score", last_season_score},
            {"best_score", best_score},
            {"last_score", last_score}};
}

// The result becomes one element of the bracketed list in OSocialMe's own text.
std::string OSocialScore::toString() const {
    fields::Line line;
    line.add("leaderboard_key", leaderboard_key).add("season_score", season_score)
        .add("last_season_score", last_season_score).add("best_score", best_score).add("last_score", last_score);
    return line.close("OSocialScore");
}

}  // namespace engine::social
