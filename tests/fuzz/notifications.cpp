// The scheduler's file of local notifications, read back from damaged bytes,
// then asked for what is due now and at the end of its time range.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/notification/LocalNotifications.h"

namespace fs = std::filesystem;
using platform::notification::LocalNotifications;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / ("kestrune-fuzz-notifications-" + std::to_string(::getpid()));
        fs::create_directories(d);
        LocalNotifications::setReporter([](const std::string&) {});
        return d;
    }();
    std::error_code ec;
    fs::remove(dir / (LocalNotifications::FILE_NAME + ".bad"), ec);
    {
        std::ofstream out(dir / LocalNotifications::FILE_NAME, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    LocalNotifications n(dir);
    (void)n.takeDue(1798502400);
    (void)n.takeDue(253402300799);
    (void)n.list();
    return 0;
}
