/*
 * Guesses the ad platform id from the operating-system text by lower-casing it and looking for
 * known words.
 */
#include "engine/ad/OAdPlatform.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/SystemInfo.h"
#include "engine/errors/AbstractClassError.h"

namespace engine::ad {

OAdPlatform::OAdPlatform() { throw errors::AbstractClassError(); }

std::int32_t OAdPlatform::definePlatform() {
    std::string os = core::SystemInfo::platformOs();
    // tolower is given an unsigned char because a negative value other than EOF is undefined
    // there.
    std::transform(os.begin(), os.end(), os.begin(), [](unsigned char c) { return std::tolower(c); });
    if (os.find("ipad") != std::string::npos) return IPAD;
    if (os.find("iphone") != std::string::npos) return IPHONE;
    if (os.find("linux") != std::string::npos) return ANDROID;
    return IPAD;
}

}  // namespace engine::ad
