#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <pugixml.hpp>

namespace engine::core {

// The edition configuration: named text properties, some given per platform.
// All static; acts on the single instance built by init.
class OConfiguration {
public:
    OConfiguration() = delete;

    // Platform value of a property entered without a platform attribute.
    static constexpr std::int32_t NULL_PLATFORM = std::numeric_limits<std::int32_t>::min();

    // Default polling period, in milliseconds, of a resource loader's timer.
    static constexpr int preloaderInteval = 50;

    // One entry of the property list. "platform-id" may come to hold an integer.
    struct Property {
        std::string name;
        std::int32_t platform = NULL_PLATFORM;
        std::variant<std::string, std::int32_t> value;
    };

    // Engine-internal: builds the configuration from the document (a null node
    // gives an empty one), then loads a waiting save store. True when a
    // document was given. Accepts the document node or its root element.
    static bool init(pugi::xml_node document);
    static bool isInit();

    // The value for the current platform, else the plain value, else none.
    static std::optional<std::string> getProperty(const std::string& name);

    // Engine-internal.
    static void setPlatformId(std::int32_t id);
    static void setMaxTextureSize(double size);
    // Largest texture side; NaN until set.
    static double MAX_TEXTURE_SIZE();

    static std::int32_t prPlatformId();
    static std::string prServerUrl();
    static std::string prMoregamesUrl();
    static std::string prCvtStatsUrl();
    static std::int32_t prGameId();
    static std::int32_t prBannerId();
    static std::string prGameName();
    static std::string prGameSecureCode();
    static std::string prPlatformName();
    static std::string prGameStoreId();
    static std::string prGameStoreUrl();
    static std::string prFlurryId();
    static std::string prCvtStatsId();
    static std::string prFacebookId();
    static std::optional<std::string> prProductFullName();

    // Deployment defaults of the server addresses (loopback: nothing leaves the
    // machine). The statistics address has none: without "cvt-stats-url"
    // nothing is sent (its path on a real server is "/ev/dtOnline.php").
    static inline const std::string DEFAULT_SERVER_URL = "http://127.0.0.1:8080";
    static inline const std::string DEFAULT_CVT_STATS_URL = "";

    // Engine-internal: forgets the configuration and the texture size (engine restart, tests).
    static void reset();

    // Text to integer as the int getters read it: blanks around a number are
    // allowed, anything else gives 0.
    static std::int32_t toInt(const std::string& text);
    // The leading integer of a text (leading blanks allowed), 0 when there is none.
    static std::int32_t parseInt(const std::string& text);

private:
    static std::string textOr(const std::string& name, const std::string& fallback);
    // The platform id read off the operating-system text.
    static std::int32_t definePlatform();
};

}  // namespace engine::core
