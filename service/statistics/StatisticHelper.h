#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/OStatisticSystem.h"

namespace service::statistics {

// One static operation per analytics event of the game.
class StatisticHelper {
public:
    StatisticHelper() = delete;

    using Params = std::vector<std::pair<std::string, std::string>>;
    // Where events go instead of the statistics back ends (tests record them here).
    static inline std::function<void(const std::string& event, const Params& params)> send;

    static void firstRunLoadLayout(bool jailbroken) { emit("1st_run_loadlayout", {{"jailbroken", jailbroken ? "1" : "0"}}); }
    static void firstRunSplashScreen() { emit("1st_run_splashscreen", {}); }
    static void firstRunPlay() { emit("1st_run_play", {}); }

    // 24 x ln(seconds), cut to an integer; 0 under one second.
    static int adductionToLn(double seconds) {
        const auto whole = static_cast<std::int64_t>(seconds);
        return whole < 1 ? 0 : static_cast<int>(24.0 * std::log(static_cast<double>(whole)));
    }
    static void closeSession(int coins, int gems, int lives, std::int64_t seconds) {
        emit("close_session", {{"diams_left", std::to_string(gems)},
                               {"coins_left", std::to_string(coins)},
                               {"hearts_left", std::to_string(lives)},
                               {"t_log_ses", std::to_string(adductionToLn(static_cast<double>(seconds)))}});
    }
    static void dayPlayEvent(int day, int levelId, int daysPlayed) {
        emit("day_begin", {{"day_from_inst", std::to_string(day)},
                           {"max_level", std::to_string(levelId)},
                           {"day_played", std::to_string(daysPlayed)}});
    }
    struct Spend {
        int coins = 0, gems = 0, undo = 0, solutions = 0;
    };
    static void gameTimeReached(std::int64_t seconds, int levelId, int coins, int gems, int undoes, Spend spend) {
        emit("t_log_play_" + std::to_string(adductionToLn(static_cast<double>(seconds))) + "_reached",
             {{"coins_left", std::to_string(coins)},
              {"diams_left", std::to_string(gems)},
              {"undo_left", std::to_string(undoes)},
              {"coins_spend", std::to_string(spend.coins)},
              {"diams_spend", std::to_string(spend.gems)},
              {"undo_spend", std::to_string(spend.undo)},
              {"solutions_spend", std::to_string(spend.solutions)},
              {"max_level", std::to_string(levelId)}});
    }

private:
    static void emit(const std::string& event, const Params& params) {
        if (send) {
            send(event, params);
            return;
        }
        auto values = platform::amf::Value::object();
        for (const auto& [key, value] : params) values[key] = platform::amf::Value(value);
        engine::core::OStatisticSystem::customEvent(event, values);
    }
};

}  // namespace service::statistics
