/*
 * Reads and writes the game-wide settings and derives the two whole numbers the lives timer needs.
 * The lower limits are applied twice: fromJson raises values it has read, and refillMinutes and
 * livesCap bound again when asked. The second bound matters because the fields are public and
 * start at -1, so an object that was never filled still gives a usable period and cap.
 */
#include "engine/social/OSocialGameInfo.h"

#include <algorithm>

namespace engine::social {

namespace {
// Whole units of a real, bounded below, and kept inside an int.
int wholeAtLeast(double value, double low) {
    // NaN and both infinities become the lower bound, so an infinite value gives the minimum and
    // not the largest int. This must come before the cast, as converting NaN or an out-of-range
    // double to int is undefined.
    if (!std::isfinite(value) || value < low) value = low;
    return static_cast<int>(std::min(value, static_cast<double>(std::numeric_limits<int>::max())));
}
}  // namespace

// Seconds are cut to whole ones, then divided as integers, so part minutes are lost: 150.9 gives
// 150 and then 2. The unset -1 is raised to 60 and gives 1, so the result is never 0.
int OSocialGameInfo::refillMinutes() const {
    return wholeAtLeast(heart_regen_interval, MIN_HEART_REGEN_INTERVAL) / 60;
}

// The fraction is cut off: 5.9 gives 5, while the unset -1 gives 1.
int OSocialGameInfo::livesCap() const { return wholeAtLeast(rechargeable_heart, MIN_RECHARGEABLE_HEART); }

OSocialGameInfo OSocialGameInfo::fromJson(const nlohmann::json& object) {
    OSocialGameInfo g;
    fields::read(object, "invitation_interval", g.invitation_interval);
    fields::read(object, "message_expire_day", g.message_expire_day);
    fields::read(object, "score_reset_hour", g.score_reset_hour);
    fields::read(object, "message_limit", g.message_limit);
    fields::read(object, "min_version_for_android", g.min_version_for_android);
    fields::read(object, "min_version_for_ios", g.min_version_for_ios);
    fields::read(object, "game_message_interval", g.game_message_interval);
    fields::read(object, "current_version_for_ios", g.current_version_for_ios);
    fields::read(object, "score_reset_wday", g.score_reset_wday);
    fields::read(object, "next_score_reset_time", g.next_score_reset_time);
    fields::read(object, "name", g.name);
    // A missing key or a value that is not an array leaves leaderboards empty as an optional,
    // whereas [] gives a list with no entries. Entries that are not objects are skipped, so
    // [{...}, 5] gives one leaderboard, and the rest keep their order.
    if (auto it = object.find("leaderboards"); it != object.end() && it->is_array()) {
        g.leaderboards.emplace();
        for (const auto& b : *it)
            if (b.is_object()) g.leaderboards->push_back(OSocialLeaderboard::fromJson(b));
    }
    fields::read(object, "current_version_for_android", g.current_version_for_android);
    fields::read(object, "notice", g.notice);
    fields::read(object, "max_heart", g.max_heart);

    // The bound is applied only when the read returns true; otherwise the field keeps -1, which
    // still marks it as unset. A received 30 becomes 60.
    if (fields::read(object, "heart_regen_interval", g.heart_regen_interval))
        g.heart_regen_interval = std::max(g.heart_regen_interval, MIN_HEART_REGEN_INTERVAL);
    if (fields::read(object, "rechargeable_heart", g.rechargeable_heart))
        g.rechargeable_heart = std::max(g.rechargeable_heart, MIN_RECHARGEABLE_HEART);
    return g;
}

nlohmann::json OSocialGameInfo::toJson() const {
    nlohmann::json o = nlohmann::json::object();
    o["invitation_interval"] = invitation_interval;
    o["message_expire_day"] = message_expire_day;
    o["score_reset_hour"] = score_reset_hour;
    o["message_limit"] = message_limit;
    o["min_version_for_android"] = min_version_for_android;
    o["heart_regen_interval"] = heart_regen_interval;
    o["min_version_for_ios"] = min_version_for_ios;
    o["rechargeable_heart"] = rechargeable_heart;
    o["game_message_interval"] = game_message_interval;
    o["current_version_for_ios"] = current_version_for_ios;
    o["score_reset_wday"] = score_reset_wday;
    o["next_score_reset_time"] = fields::write(next_score_reset_time);
    o["name"] = fields::write(name);
    // Null stands for a list that was never loaded and [] for an empty one, the same distinction
    // fromJson makes when reading.
    if (leaderboards) {
        o["leaderboards"] = nlohmann::json::array();
        for (const auto& b : *leaderboards) o["leaderboards"].push_back(b.toJson());
    } else {
        o["leaderboards"] = nullptr;
    }
    // JSON has no NaN: an unset version is left out.
    if (std::isfinite(current_version_for_android)) o["current_version_for_android"] = current_version_for_android;
    o["notice"] = fields::write(notice);
    o["max_heart"] = max_heart;
    return o;
}

}  // namespace engine::social
