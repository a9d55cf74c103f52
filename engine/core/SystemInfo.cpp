/*
 * Answers questions about the device from one process-wide record. Device code, OS name and
 * runtime version are parsed from the DeviceInfo texts on first request and kept until reset.
 * Application version, device id, jailbreak state and connectivity are asked of the installed back
 * end on every call, with fixed defaults when there is none. Back end and runtime may arrive in
 * either order: whichever comes second triggers onRuntimeAttached.
 */
#include "engine/core/SystemInfo.h"

#include <algorithm>
#include <limits>
#include <cctype>
#include <charconv>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/utils/Log.h"
#include "platform/runtime/DeviceInfo.h"

namespace engine::core {

namespace {

// Values parsed from the device texts start with a "not worked out yet" mark: -1 for device,
// because 0 is already DEVICE_UNKNOWN, and an empty optional for os and version. The runtime is
// borrowed, the back end owned.
struct State {
    std::unique_ptr<SystemInfo> backend;
    int device = -1;
    std::optional<std::string> os;
    std::optional<double> version;
    int frame = 0;
    std::string store = SystemInfo::STORE_UNKNOWN;
    platform::runtime::Runtime* runtime = nullptr;
};

State& state() {
    static State s;
    return s;
}

std::string lower(std::string s) {
    // Taking unsigned char keeps bytes above 127 from reaching tolower as negative numbers, which
    // would be undefined behaviour.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool has(const std::string& text, const char* pattern) { return text.find(pattern) != std::string::npos; }

// One device code and the substrings that select it; a single match is enough.
struct Entry {
    int code;
    std::vector<const char*> patterns;
};

// Families in the order they are tried; within one, ascending codes, the catch-all last.
const std::vector<std::vector<Entry>>& families() {
    // The iPad and iPod families must come before the iPhone one. A text such as "iPhone OS 6.0
    // iPad2,1" also contains "iphone" and would otherwise end as DEVICE_iPhone_UNKNOWN.
    static const std::vector<std::vector<Entry>> f = {
        {{SystemInfo::DEVICE_WINDOWS, {"windows"}}},
        {{SystemInfo::DEVICE_MAC, {"mac os"}}},
        {{SystemInfo::DEVICE_ANDROID, {"linux"}}},
        {{SystemInfo::DEVICE_iPad1, {"ipad1"}},
         {SystemInfo::DEVICE_iPad2, {"ipad2"}},
         {SystemInfo::DEVICE_iPad3, {"ipad3,1", "ipad3,2", "ipad3,3"}},
         {SystemInfo::DEVICE_iPad4, {"ipad3,4", "ipad3,5", "ipad3,6"}},
         {SystemInfo::DEVICE_iPadAir, {"ipad4,1", "ipad4,2"}},
         {SystemInfo::DEVICE_iPad_UNKNOWN, {"ipad"}}},
        {{SystemInfo::DEVICE_iPod4, {"ipod4"}},
         {SystemInfo::DEVICE_iPod5, {"ipod5"}},
         {SystemInfo::DEVICE_iPod_UNKNOWN, {"ipod"}}},
        {{SystemInfo::DEVICE_iPhone3GS, {"iphone2"}},
         {SystemInfo::DEVICE_iPhone4, {"iphone3"}},
         {SystemInfo::DEVICE_iPhone4S, {"iphone4"}},
         {SystemInfo::DEVICE_iPhone5, {"iphone5"}},
         {SystemInfo::DEVICE_iPhone5S, {"iphone6,1", "iphone6,2"}},
         {SystemInfo::DEVICE_iPhone_UNKNOWN, {"iphone"}}},
    };
    return f;
}

}  // namespace

// The new object is already constructed when the assignment destroys the old one, so a back end's
// destructor must not clear shared state that its successor has taken over. Null is accepted and
// leaves no back end.
void SystemInfo::install(std::unique_ptr<SystemInfo> b) {
    state().backend = std::move(b);
    if (state().backend && state().runtime) state().backend->onRuntimeAttached();
}

SystemInfo* SystemInfo::backend() { return state().backend.get(); }

// The first matching pattern wins, in table order. "iPad3,4" misses the three iPad3 patterns and
// gives DEVICE_iPad4, 153; "iPad7,1" matches only the catch-all and gives 199.
int SystemInfo::deviceOf(const std::string& osText) {
    const std::string text = lower(osText);
    for (const auto& family : families())
        for (const auto& entry : family)
            for (const char* p : entry.patterns)
                if (has(text, p)) return entry.code;
    return DEVICE_UNKNOWN;
}

std::string SystemInfo::osOf(const std::string& osText) {
    const std::string text = lower(osText);
    if (has(text, "windows")) return OS_WINDOWS;
    if (has(text, "mac os")) return OS_MAC;
    if (has(text, "iphone")) return OS_IPHONE;
    if (has(text, "linux")) return OS_ANDROID;
    return OS_UNKNOWN;
}

// Reads the first two comma-separated pieces of the second word as one decimal: "LNX 14,2,0,0"
// becomes "14.2" and gives 14.2. Without a second word the text is just ".", which does not parse,
// and the result is NaN.
double SystemInfo::versionOf(const std::string& runtimeVersion) {
    std::istringstream words(runtimeVersion);
    std::string first, second;
    words >> first >> second;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // With <= an empty word still yields one empty piece, and so does the end of a word with a
    // trailing comma.
    while (start <= second.size()) {
        const auto comma = second.find(',', start);
        parts.push_back(second.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    const std::string text = (parts.size() > 0 ? parts[0] : "") + "." + (parts.size() > 1 ? parts[1] : "");
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must use up the whole text, so "14,0b" is NaN rather than 14.0.
    if (r.ec != std::errc{} || r.ptr != text.data() + text.size()) return std::numeric_limits<double>::quiet_NaN();
    return v;
}

std::string SystemInfo::platformOs() { return platform::runtime::DeviceInfo::osText(); }

double SystemInfo::fpVersion() {
    // A NaN fills the optional as well, so an unreadable text is not parsed again on each call.
    if (!state().version) state().version = versionOf(platform::runtime::DeviceInfo::runtimeVersion());
    return *state().version;
}

int SystemInfo::device() {
    if (state().device < 0) state().device = deviceOf(platformOs());
    return state().device;
}

std::string SystemInfo::os() {
    if (!state().os) state().os = osOf(platformOs());
    return *state().os;
}

std::string SystemInfo::store() { return state().store; }
void SystemInfo::setStore(const std::string& value) { state().store = value; }
int SystemInfo::frame() { return state().frame; }
void SystemInfo::advanceTime(double) { ++state().frame; }

std::string SystemInfo::appVersion() {
    auto* b = backend();
    return b ? b->getAppVersion() : std::string("0.0.0");
}

std::optional<std::string> SystemInfo::uniqueDeviceId() {
    auto* b = backend();
    return b ? b->getUniqueDeviceId() : std::nullopt;
}

bool SystemInfo::jailBroken() {
    auto* b = backend();
    return b ? b->isJailBroken() : false;
}

bool SystemInfo::online() {
    auto* b = backend();
    return b ? b->isOnline() : true;
}

nlohmann::json SystemInfo::describeType(const std::string& target, int infoType) {
    auto* b = backend();
    return b ? b->doDescribeType(target, infoType) : nlohmann::json();
}

// Held outside State, so reset leaves an installed describer in place.
SystemInfo::TypeDescriber& SystemInfo::typeDescriber() {
    static TypeDescriber d;
    return d;
}

void SystemInfo::setTypeDescriber(TypeDescriber describer) { typeDescriber() = std::move(describer); }

// The base version asks the installed describer; with none it returns a JSON null.
nlohmann::json SystemInfo::doDescribeType(const std::string& target, int infoType) {
    return typeDescriber() ? typeDescriber()(target, infoType) : nlohmann::json();
}
std::string SystemInfo::getAppVersion() { return "0.0.0"; }
std::optional<std::string> SystemInfo::getUniqueDeviceId() { return std::nullopt; }
bool SystemInfo::isJailBroken() { return false; }
bool SystemInfo::isOnline() { return true; }

void SystemInfo::attachRuntime(platform::runtime::Runtime* runtime) {
    // Stored before the back end is told, because the hook reads runtime() to tell attaching from
    // detaching.
    state().runtime = runtime;
    if (state().backend) state().backend->onRuntimeAttached();
}

platform::runtime::Runtime* SystemInfo::runtime() { return state().runtime; }

void SystemInfo::print() {
    using utils::Log;
    Log::s(" Информация об устройстве: ");
    Log::s("   os - " + os());
    Log::s("   store - " + store());
    Log::s("   device - " + std::to_string(device()));
    // The id itself is never written to the log.
    const auto udid = uniqueDeviceId();
    Log::s(std::string("   udid - ") + (udid && !udid->empty() ? "[скрыт]" : ""));
    Log::s("   runtime - " + platform::runtime::DeviceInfo::runtimeVersion());
    Log::s(std::string("   jailbreak - ") + (jailBroken() ? "true" : "false"));
    Log::s("   domain - stationary");
}

// Dropping the cached device, OS and version makes the next request read DeviceInfo again, which
// is needed once its overrides have changed.
void SystemInfo::reset() {
    auto& s = state();
    s.backend.reset();
    s.device = -1;
    s.os.reset();
    s.version.reset();
    s.frame = 0;
    s.store = STORE_UNKNOWN;
    s.runtime = nullptr;
}

}  // namespace engine::core
