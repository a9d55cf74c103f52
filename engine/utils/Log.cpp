#include "engine/utils/Log.h"

#include <cstdio>

namespace engine::utils {

void Log::write(const std::string& header, bool headerToScreen, const std::string& text) {
    const std::string line = "[" + header + "] " + text;
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    develop::Developer::log2Screen(line, headerToScreen ? std::optional<std::string>(header) : std::nullopt);
}

}  // namespace engine::utils
