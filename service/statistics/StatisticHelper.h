#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace service::statistics {

// One static operation per analytics event of the game.
class StatisticHelper {
public:
    StatisticHelper() = delete;

    using Params = std::vector<std::pair<std::string, std::string>>;
    // Where events go; the statistics back ends are installed here.
    static inline std::function<void(const std::string& event, const Params& params)> send;

    static void firstRunLoadLayout(bool jailbroken) { emit("1st_run_loadlayout", {{"jailbroken", jailbroken ? "1" : "0"}}); }
    static void firstRunSplashScreen() { emit("1st_run_splashscreen", {}); }
    static void firstRunPlay() { emit("1st_run_play", {}); }

private:
    static void emit(const std::string& event, const Params& params) {
        if (send) send(event, params);
    }
};

}  // namespace service::statistics
