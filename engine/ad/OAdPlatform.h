#pragma once
#include <cstdint>

namespace engine::ad {

// Platform and store ids. All static.
class OAdPlatform {
public:
    // Throws AbstractClassError.
    OAdPlatform();

    static constexpr std::int32_t AUTO = 0;
    static constexpr std::int32_t WEB_PLAYER = 1;
    static constexpr std::int32_t IPHONE = 2;
    static constexpr std::int32_t IPAD = 3;
    static constexpr std::int32_t MAC = 4;
    static constexpr std::int32_t ANDROID = 5;
    static constexpr std::int32_t AMAZON = 6;
    static constexpr std::int32_t BLACKBERRY = 7;
    static constexpr std::int32_t SAMSUNG = 8;
    static constexpr std::int32_t NOOK = 9;
    static constexpr std::int32_t MOBIROO = 10;

    // Engine-internal: the id read off the operating-system text.
    static std::int32_t definePlatform();
};

}  // namespace engine::ad
