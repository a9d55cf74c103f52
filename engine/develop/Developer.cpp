#include "engine/develop/Developer.h"

#include <utility>

namespace engine::develop {

Developer::ScreenLog& Developer::screenLog() {
    static ScreenLog hook;
    return hook;
}

void Developer::setScreenLog(ScreenLog hook) { screenLog() = std::move(hook); }

void Developer::log2Screen(const std::string& msg, const std::optional<std::string>& title) {
    // Copied: the hook may replace itself while it runs.
    if (ScreenLog hook = screenLog()) hook(msg, title);
}

}  // namespace engine::develop
