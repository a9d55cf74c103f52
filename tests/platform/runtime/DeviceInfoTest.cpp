/*
 * Checks what the platform layer reports about the device and where it keeps its folders.
 * Overrides and environment variables belong to the whole process, so the fixture drops the former
 * after each of its tests and EnvScope puts the latter back when its scope ends. Device queries
 * are compared with the system's own answer, then with an override; folder lookups are repeated
 * under different variables. One test needs a live runtime for the clipboard and the screen.
 */
#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/DeviceInfo.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Runtime.h"

using platform::runtime::DeviceInfo;
using platform::runtime::Folders;
using platform::runtime::Runtime;
using platform::runtime::RuntimeOptions;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class EnvScope {
public:
    // Copies the old value before changing anything, because the pointer from getenv may not
    // survive setenv. An empty optional removes the variable, which differs from setting it to an
    // empty string.
    EnvScope(const char* name, std::optional<std::string> value) : mName(name) {
        if (const char* old = std::getenv(name)) mOld = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvScope() {
        if (mOld)
            setenv(mName, mOld->c_str(), 1);
        else
            unsetenv(mName);
    }

private:
    // Only the pointer is kept, so the name must outlive the scope; the string literals used here
    // do.
    const char* mName;
    std::optional<std::string> mOld;
};

struct Device : ::testing::Test {
    void TearDown() override { DeviceInfo::resetOverrides(); }
};

TEST_F(Device, TextsOfTheAndroidEditionOnLinuxAndTheirOverrides) {
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    EXPECT_EQ(DeviceInfo::osText(), std::string("Linux ") + names.release);
    EXPECT_EQ(DeviceInfo::deviceMaker(), "Android Linux");
    EXPECT_EQ(DeviceInfo::runtimeVersion(), "LNX 14,0,0,0");
    EXPECT_FALSE(DeviceInfo::preferredLocale().empty());

    DeviceInfo::setOsText("iPhone OS 7.0 iPad3,1");
    DeviceInfo::setDeviceMaker("Apple iOS");
    DeviceInfo::setRuntimeVersion("IOS 13,1,0,0");
    DeviceInfo::setPreferredLocale("ru");
    DeviceInfo::setScreenDpi(264);
    DeviceInfo::setScreenResolution(std::pair{1536, 2048});
    EXPECT_EQ(DeviceInfo::osText(), "iPhone OS 7.0 iPad3,1");
    EXPECT_EQ(DeviceInfo::deviceMaker(), "Apple iOS");
    EXPECT_EQ(DeviceInfo::runtimeVersion(), "IOS 13,1,0,0");
    EXPECT_EQ(DeviceInfo::preferredLocale(), "ru");
    EXPECT_EQ(DeviceInfo::screenDpi(), 264);
    EXPECT_EQ(DeviceInfo::screenResolution(), (std::pair{1536, 2048}));

    // An empty optional withdraws this one override and leaves the others in force until
    // resetOverrides drops them together.
    DeviceInfo::setOsText(std::nullopt);
    EXPECT_EQ(DeviceInfo::osText(), std::string("Linux ") + names.release);
    DeviceInfo::resetOverrides();
    EXPECT_EQ(DeviceInfo::deviceMaker(), "Android Linux");
}

TEST_F(Device, PreferredLocaleIsTheSystemLanguage) {
    // These variables can outrank LANG when a language is chosen, so they are cleared first;
    // otherwise the result would depend on the machine running the test.
    EnvScope all("LC_ALL", std::nullopt), messages("LC_MESSAGES", std::nullopt), language("LANGUAGE", std::nullopt);
    EnvScope lang("LANG", "de_DE.UTF-8");
    // Territory and encoding are cut off: "de_DE.UTF-8" becomes "de".
    EXPECT_EQ(DeviceInfo::preferredLocale(), "de");
}

TEST_F(Device, ClipboardAndScreenWithALiveRuntime) {
    RuntimeOptions options;
    options.headless = true;
    Runtime rt(options);
    // The Cyrillic letters take two bytes each in UTF-8, so the round trip also covers text beyond
    // ASCII.
    EXPECT_TRUE(DeviceInfo::setClipboardText("код 42"));
    EXPECT_EQ(DeviceInfo::clipboardText(), "код 42");
    EXPECT_GT(DeviceInfo::screenDpi(), 0);
    auto [w, h] = DeviceInfo::screenResolution();
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
}

TEST_F(Device, OpenUrlTakesOnlyWebMailAndStoreAddresses) {
    std::vector<std::string> opened;
    // Stands in for the real opener, so no browser starts. It holds a reference to the local list
    // and must not be called once the test has returned.
    DeviceInfo::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const std::vector<std::string> accepted = {"https://example.org/a?b=1", "HTTP://127.0.0.1:8080/",
                                               "mailto:someone@example.org?subject=Hi%20there",
                                               "market://details?id=com.corvantis.kestrune"};
    for (const auto& url : accepted) EXPECT_TRUE(DeviceInfo::openUrl(url)) << url;
    // Refused are the empty text, a web scheme with nothing after it, other schemes, a bare path
    // and an address with a leading space, which is not trimmed.
    for (const char* url : {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "/bin/sh", "ftp://host/x",
                            " https://example.org"})
        EXPECT_FALSE(DeviceInfo::openUrl(url)) << url;
    // Equality shows that refused addresses never reached the opener and that accepted ones
    // arrived in order and unaltered, with the upper-case scheme kept.
    EXPECT_EQ(opened, accepted);
}

TEST(Folders, UserDataFolderFollowsKestruneHome) {
    // The process id keeps test runs going on at the same time apart. The folder is removed first
    // because an earlier process with the same id may have left one.
    fs::path base = fs::temp_directory_path() / ("kestrune-runtime-" + std::to_string(getpid()));
    fs::remove_all(base);
    {
        // Neither "nested" nor "home" exists yet, so the lookup has to create the whole chain. The
        // closing slash is dropped from the result.
        EnvScope home("KESTRUNE_HOME", (base / "nested" / "home/").string());
        fs::path dir = Folders::userDataDir();
        EXPECT_EQ(dir, base / "nested" / "home");
        EXPECT_TRUE(fs::is_directory(dir));
    }
    {
        // Empty counts as not set: the per-user folder of the application.
        EnvScope home("KESTRUNE_HOME", "");
        EnvScope xdg("XDG_DATA_HOME", (base / "xdg").string());
        fs::path dir = Folders::userDataDir();
        EXPECT_EQ(dir, base / "xdg" / "Corvantis" / "Kestrune");
        EXPECT_TRUE(fs::is_directory(dir));
    }
    fs::remove_all(base);
}

TEST(Folders, ApplicationFolderFollowsKestruneAppDir) {
    {
        // The path is returned without its closing slash, whether or not such a folder exists on
        // the machine.
        EnvScope app("KESTRUNE_APP_DIR", "/opt/kestrune/content/");
        EXPECT_EQ(Folders::appDir(), fs::path("/opt/kestrune/content"));
    }
    {
        EnvScope app("KESTRUNE_APP_DIR", std::nullopt);
        fs::path dir = Folders::appDir();
        EXPECT_EQ(dir.filename(), "content");
        EXPECT_TRUE(fs::is_directory(dir)) << dir;  // found above the test executable
    }
}

}  // namespace
