#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "engine/develop/Developer.h"
#include "engine/utils/ToText.h"

namespace engine::utils {

// The engine's developer log. Prints only in developer mode; a line reads
// "[" + header + "] " + the values joined by commas.
// Error, warning and critical lines also go to the player's log whatever the
// developer switches say: standard error (once, when the developer log does
// not print them there) and the file "kestrune.log" in the storage folder,
// which moves to "kestrune.log.1" when it grows past its limit.
class Log {
public:
    Log() = delete;

    // Engine-internal headers.
    static inline const std::string HEADER_AD = "AD";
    static inline const std::string HEADER_INFO = "Info";
    static inline const std::string HEADER_ERROR = "Error";
    static inline const std::string HEADER_WARNING = "Warning";
    static inline const std::string HEADER_SYSTEM = "System";
    static inline const std::string HEADER_CRITICAL = "Critical";
    static inline const std::string HEADER_STATISTIC = "Statistic";
    static inline const std::string HEADER_DEVELOPER = "Developer";

    // Engine-internal channels.
    template <class... T>
    static void i(const T&... values) {
        using D = develop::Developer;
        if (on() && D::logInfoEnabled) write(HEADER_INFO, false, joinText(values...));
    }
    template <class... T>
    static void e(const T&... values) {
        report(HEADER_ERROR, joinText(values...));
    }
    template <class... T>
    static void w(const T&... values) {
        report(HEADER_WARNING, joinText(values...));
    }
    template <class... T>
    static void s(const T&... values) {
        if (on()) write(HEADER_SYSTEM, true, joinText(values...));
    }
    template <class... T>
    static void ad(const T&... values) {
        if (on() && develop::Developer::logAdEnabled) write(HEADER_AD, true, joinText(values...));
    }
    template <class... T>
    static void c(const T&... values) {
        report(HEADER_CRITICAL, joinText(values...));
    }
    template <class... T>
    static void st(const T&... values) {
        if (on() && develop::Developer::logStatisticEnabled) write(HEADER_STATISTIC, true, joinText(values...));
    }

    // The game's log.
    template <class... T>
    static void d(const T&... values) {
        if (on() && develop::Developer::logDeveloperEnabled) write(HEADER_DEVELOPER, true, joinText(values...));
    }

    static inline const std::string PLAYER_LOG_FILE = "kestrune.log";
    static constexpr std::size_t PLAYER_LOG_LIMIT = 512 * 1024;
    // Test seam: the size past which the file is moved aside; 0 restores the default.
    static void setPlayerLogLimit(std::size_t bytes);

private:
    static bool on() { return develop::Developer::enabled && develop::Developer::logEnabled; }
    static void write(const std::string& header, bool headerToScreen, const std::string& text);
    static void report(const std::string& header, const std::string& text);
    static void writePlayerLog(const std::string& line);
};

}  // namespace engine::utils
