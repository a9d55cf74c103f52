#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine::develop {

// Developer mode and the switches of the engine log.
class Developer {
public:
    Developer() = delete;

    static inline bool enabled = false;
    static inline bool logEnabled = true;
    static inline bool logInfoEnabled = true;
    static inline bool logDeveloperEnabled = true;
    static inline bool logAdEnabled = false;
    static inline bool logStatisticEnabled = false;

    // Receiver of the log lines shown on screen: the line and its header
    // (none for info lines).
    using ScreenLog = std::function<void(const std::string& msg, const std::optional<std::string>& title)>;
    static void setScreenLog(ScreenLog hook);

    // Engine-internal: the log hands every printed line to the screen.
    static void log2Screen(const std::string& msg, const std::optional<std::string>& title = std::nullopt);

private:
    static ScreenLog& screenLog();
};

}  // namespace engine::develop
