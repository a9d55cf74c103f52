#include "engine/core/ONativeAlertAndroid.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/SystemInfo.h"

namespace engine::core {

ONativeAlertAndroid::ONativeAlertAndroid() = default;

bool ONativeAlertAndroid::nativeSupported() {
    std::string os = SystemInfo::platformOs();
    std::transform(os.begin(), os.end(), os.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* part : {"ip", "win", "linux"})
        if (os.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace engine::core
