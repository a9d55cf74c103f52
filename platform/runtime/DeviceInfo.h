#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace platform::runtime {

// What the device says about itself, and the small system services beside
// it. Each text can be overridden (tests do); passing none restores the
// device's own answer. The clipboard, screen and DPI need a live Runtime.
class DeviceInfo {
public:
    DeviceInfo() = delete;

    // "Linux " + the kernel release.
    static std::string osText();
    static void setOsText(std::optional<std::string> text);
    // "Android Linux".
    static std::string deviceMaker();
    static void setDeviceMaker(std::optional<std::string> text);
    // "LNX 14,0,0,0".
    static std::string runtimeVersion();
    static void setRuntimeVersion(std::optional<std::string> text);
    // The first preferred language, such as "en"; "en" when the system names none.
    static std::string preferredLocale();
    static void setPreferredLocale(std::optional<std::string> language);
    // Dots per inch of the first display; 72 when unknown.
    static double screenDpi();
    static void setScreenDpi(std::optional<double> dpi);
    // The first display's size in pixels; 0 x 0 when unknown.
    static std::pair<int, int> screenResolution();
    static void setScreenResolution(std::optional<std::pair<int, int>> size);

    static std::string clipboardText();
    static bool setClipboardText(const std::string& text);

    // Opens an http, https, mailto or market address in the system's handler
    // (no shell). Other schemes are refused. False when refused or failed.
    static bool openUrl(const std::string& url);
    // Replaces the system handler (tests); none restores it.
    static void setUrlOpener(std::function<bool(const std::string&)> opener);

    // Drops every override.
    static void resetOverrides();
};

}  // namespace platform::runtime
