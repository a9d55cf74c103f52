/*
 * Keeps settings in a flat list keyed by name and platform, which init fills from an XML document.
 * Lookups go through getProperty, which first settles the current platform with prPlatformId and
 * then prefers that platform's entry over the plain one. The getters add a fallback and, for the
 * ids, a conversion to integer. The list, the init flag and the texture size are shared static
 * state with no lock, so calls must not overlap on different threads.
 */
#include "engine/core/OConfiguration.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/ad/OAdPlatform.h"
#include "engine/core/SystemInfo.h"
#include "engine/game/OGame.h"

namespace engine::core {

namespace {

// Holds at most one entry per name and platform, because add and setPlatformId search before they
// append. Appending can move the storage, so a pointer from find is valid only until the next
// push_back or clear.
std::vector<OConfiguration::Property> sProps;
bool sInit = false;
// NaN stands for not set. Less-than and greater-than tests against it are false, so check with
// std::isnan before using it as a limit.
double sMaxTextureSize = std::numeric_limits<double>::quiet_NaN();

std::string trim(const std::string& s) {
    const char* ws = " \t\r\n\f\v";
    const auto b = s.find_first_not_of(ws);
    // Blank text has no first character to keep; without this exit substr would start at npos and
    // throw.
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

OConfiguration::Property* find(const std::string& name, std::int32_t platform) {
    for (auto& p : sProps)
        if (p.platform == platform && p.name == name) return &p;
    return nullptr;
}

// The first entry wins: a later duplicate of the same name and platform is dropped, so document
// order matters.
void add(const std::string& name, std::int32_t platform, const std::string& value) {
    if (find(name, platform)) return;
    sProps.push_back({name, platform, value});
}

// Hides from getProperty's callers that "platform-id" may be held as an integer.
std::string toText(const OConfiguration::Property& p) {
    if (const auto* s = std::get_if<std::string>(&p.value)) return *s;
    return std::to_string(std::get<std::int32_t>(p.value));
}

}  // namespace

// Stops at the first character that is not a digit, so "12px" gives 12. "3000000000" is clamped to
// 2147483647, while digits too many for long long make from_chars fail and give 0.
std::int32_t OConfiguration::parseInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const char* b = text.data() + i;
    const char* e = text.data() + text.size();
    // from_chars accepts a leading minus but not a plus.
    if (b < e && *b == '+') ++b;
    long long v = 0;
    const auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc{}) return 0;
    return static_cast<std::int32_t>(std::clamp<long long>(v, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

// Stricter than parseInt: the whole trimmed text must be a number, so "12px" gives 0, while "12.9"
// gives 12.
std::int32_t OConfiguration::toInt(const std::string& text) {
    const std::string t = trim(text);
    if (t.empty()) return 0;
    const char* b = t.data();
    const char* e = t.data() + t.size();
    if (*b == '+') ++b;
    double v = 0;
    const auto r = std::from_chars(b, e, v);
    // The finite check is needed because from_chars also reads "inf" and "nan" as valid doubles.
    if (r.ec != std::errc{} || r.ptr != e || !std::isfinite(v)) return 0;
    // As a runtime int conversion: truncate, wrap to 32 bits.
    const double t32 = std::fmod(std::trunc(v), 4294967296.0);
    // fmod keeps the sign, so negatives are shifted up first: -1 becomes 4294967295 and the signed
    // cast returns -1. "3000000000" wraps to -1294967296.
    const auto u = static_cast<std::uint32_t>(static_cast<std::int64_t>(t32 < 0 ? t32 + 4294967296.0 : t32));
    return static_cast<std::int32_t>(u);
}

bool OConfiguration::init(pugi::xml_node document) {
    sProps.clear();
    sInit = true;
    pugi::xml_node root = document;
    // Steps from the document node to its first element, passing over a declaration or comments
    // before it.
    if (root.type() == pugi::node_document) root = root.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    const bool given = static_cast<bool>(root);
    if (given) {
        for (pugi::xml_node prop : root.children("prop")) {
            const std::string name = prop.attribute("name").value();
            const std::string value = trim(prop.text().get());
            const std::string platforms = prop.attribute("platform").value();
            if (platforms.empty()) {
                add(name, NULL_PLATFORM, value);
                continue;
            }
            // Each listed platform gets its own entry with the same value: "1,3" adds one for 1
            // and one for 3.
            std::size_t start = 0;
            while (true) {
                const auto comma = platforms.find(',', start);
                add(name, parseInt(platforms.substr(start, comma - start)), value);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        }
    }
    // Comes last so that whatever the game's init reads from here finds the list filled.
    if (auto* game = game::OGame::instanse(); game && !game->isLoaded()) game->init();
    return given;
}

bool OConfiguration::isInit() { return sInit; }

std::optional<std::string> OConfiguration::getProperty(const std::string& name) {
    // prPlatformId may append to the list, but it finishes before find starts, so p stays valid.
    if (const auto* p = find(name, prPlatformId())) return toText(*p);
    if (const auto* p = find(name, NULL_PLATFORM)) return toText(*p);
    return std::nullopt;
}

void OConfiguration::setPlatformId(std::int32_t id) {
    if (auto* p = find("platform-id", NULL_PLATFORM)) {
        p->value = id;
        return;
    }
    sProps.push_back({"platform-id", NULL_PLATFORM, id});
}

void OConfiguration::setMaxTextureSize(double size) { sMaxTextureSize = size; }
double OConfiguration::MAX_TEXTURE_SIZE() { return sMaxTextureSize; }

std::int32_t OConfiguration::definePlatform() { return ad::OAdPlatform::definePlatform(); }

// Settles the id once and stores it back as an integer, so later calls need neither parsing nor
// detection. Only the entry without a platform counts.
std::int32_t OConfiguration::prPlatformId() {
    Property* p = find("platform-id", NULL_PLATFORM);
    std::int32_t id = 0;
    if (p) {
        if (const auto* s = std::get_if<std::string>(&p->value)) {
            id = parseInt(*s);
            p->value = id;
        } else {
            id = std::get<std::int32_t>(p->value);
        }
    }
    // Zero or less covers a missing entry, unreadable text and an explicit 0; all of them lead to
    // detection.
    if (id <= 0) {
        id = definePlatform();
        if (p)
            p->value = id;
        else
            sProps.push_back({"platform-id", NULL_PLATFORM, id});
    }
    return id;
}

std::string OConfiguration::textOr(const std::string& name, const std::string& fallback) {
    auto v = getProperty(name);
    return v ? *v : fallback;
}

std::string OConfiguration::prServerUrl() { return textOr("server-url", DEFAULT_SERVER_URL); }
// Falls back to the built-in default, not to "server-url"; setting only that property leaves this
// address unchanged.
std::string OConfiguration::prMoregamesUrl() { return textOr("moregames-url", DEFAULT_SERVER_URL); }
std::string OConfiguration::prCvtStatsUrl() { return textOr("cvt-stats-url", DEFAULT_CVT_STATS_URL); }
std::int32_t OConfiguration::prGameId() { return toInt(textOr("game-id", "0")); }
std::int32_t OConfiguration::prBannerId() { return toInt(textOr("banner-id", "0")); }
std::string OConfiguration::prGameName() { return textOr("game-name", ""); }
std::string OConfiguration::prGameSecureCode() { return textOr("game-secure-code", ""); }
std::string OConfiguration::prPlatformName() { return textOr("platform-name", "default"); }
std::string OConfiguration::prGameStoreId() { return textOr("game-store-id", ""); }
std::string OConfiguration::prGameStoreUrl() { return textOr("game-store-url", ""); }
std::string OConfiguration::prFlurryId() { return textOr("flurry-id", ""); }
std::string OConfiguration::prCvtStatsId() { return textOr("cvt-stats-id", ""); }
std::string OConfiguration::prFacebookId() { return textOr("facebook-id", ""); }
std::optional<std::string> OConfiguration::prProductFullName() { return getProperty("product-full-name"); }

void OConfiguration::reset() {
    sProps.clear();
    sInit = false;
    sMaxTextureSize = std::numeric_limits<double>::quiet_NaN();
}

}  // namespace engine::core
