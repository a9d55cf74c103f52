/*
 * Answers questions about the device from SDL and uname, with fixed values to fall back on. The
 * override setters write to one shared Overrides object, and each getter that has an override
 * looks there first, so a set value hides the device's answer until it is reset. Screen and
 * clipboard calls check that SDL's video subsystem is running before they use it, and openUrl()
 * filters addresses by scheme before a handler sees them.
 */
#include "platform/runtime/DeviceInfo.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>

namespace platform::runtime {

namespace {

// An empty optional means no override; an override holding an empty text still counts as set.
struct Overrides {
    std::optional<std::string> osText;
    std::optional<std::string> deviceMaker;
    std::optional<std::string> runtimeVersion;
    std::optional<std::string> locale;
    std::optional<double> dpi;
    std::optional<std::pair<int, int>> resolution;
    std::function<bool(const std::string&)> urlOpener;
};

Overrides& overrides() {
    static Overrides o;
    return o;
}

bool allowedUrl(const std::string& url) {
    // Sixteen characters are enough for the longest scheme below, so a long address is not copied
    // whole.
    std::string lower = url.substr(0, 16);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // SDL_OpenURL gets a C string, which ends at the first null character, so the address opened
    // would differ from the text given.
    if (url.find('\0') != std::string::npos) return false;
    for (const char* scheme : {"http://", "https://", "mailto:", "market://"})
        if (lower.rfind(scheme, 0) == 0) return url.size() > std::char_traits<char>::length(scheme);
    return false;
}

}  // namespace

std::string DeviceInfo::osText() {
    if (overrides().osText) return *overrides().osText;
    utsname names{};
    if (uname(&names) != 0) return "Linux";
    return std::string("Linux ") + names.release;
}

void DeviceInfo::setOsText(std::optional<std::string> text) { overrides().osText = std::move(text); }

std::string DeviceInfo::deviceMaker() { return overrides().deviceMaker.value_or("Android Linux"); }

void DeviceInfo::setDeviceMaker(std::optional<std::string> text) { overrides().deviceMaker = std::move(text); }

std::string DeviceInfo::runtimeVersion() { return overrides().runtimeVersion.value_or("LNX 14,0,0,0"); }

void DeviceInfo::setRuntimeVersion(std::optional<std::string> text) { overrides().runtimeVersion = std::move(text); }

std::string DeviceInfo::preferredLocale() {
    if (overrides().locale) return *overrides().locale;
    std::string language;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) language = locales[0].language;
        // SDL allocates the list and its texts as one block, so this frees both; language already
        // holds its own copy.
        SDL_free(locales);
    }
    return language.empty() ? "en" : language;
}

void DeviceInfo::setPreferredLocale(std::optional<std::string> language) { overrides().locale = std::move(language); }

double DeviceInfo::screenDpi() {
    if (overrides().dpi) return *overrides().dpi;
    float ddpi = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
    return 72;
}

void DeviceInfo::setScreenDpi(std::optional<double> dpi) { overrides().dpi = dpi; }

std::pair<int, int> DeviceInfo::screenResolution() {
    if (overrides().resolution) return *overrides().resolution;
    SDL_DisplayMode mode{};
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0) return {mode.w, mode.h};
    return {0, 0};
}

void DeviceInfo::setScreenResolution(std::optional<std::pair<int, int>> size) { overrides().resolution = size; }

std::string DeviceInfo::clipboardText() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return {};
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string result = text;
    SDL_free(text);
    return result;
}

bool DeviceInfo::setClipboardText(const std::string& text) {
    return SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) == 0;
}

bool DeviceInfo::openUrl(const std::string& url) {
    // Checked before the replacement opener too, so tests meet the same refusals.
    if (!allowedUrl(url)) return false;
    if (overrides().urlOpener) return overrides().urlOpener(url);
    return SDL_OpenURL(url.c_str()) == 0;
}

void DeviceInfo::setUrlOpener(std::function<bool(const std::string&)> opener) {
    overrides().urlOpener = std::move(opener);
}

void DeviceInfo::resetOverrides() { overrides() = Overrides{}; }

}  // namespace platform::runtime
