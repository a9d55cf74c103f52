#pragma once
#include <optional>
#include <string>

#include "engine/develop/Developer.h"
#include "engine/utils/ToText.h"

namespace engine::utils {

// The engine's developer log. Prints only in developer mode; a line reads
// "[" + header + "] " + the values joined by commas.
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
        if (on()) write(HEADER_ERROR, true, joinText(values...));
    }
    template <class... T>
    static void w(const T&... values) {
        if (on()) write(HEADER_WARNING, true, joinText(values...));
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
        if (on()) write(HEADER_CRITICAL, true, joinText(values...));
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

private:
    static bool on() { return develop::Developer::enabled && develop::Developer::logEnabled; }
    static void write(const std::string& header, bool headerToScreen, const std::string& text);
};

}  // namespace engine::utils
