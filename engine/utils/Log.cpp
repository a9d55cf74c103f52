/*
 * Sends log lines to stderr, to the developer's screen and to a size-limited file in the storage
 * folder. A report reaches the file in either mode, while the screen gets it only when on() holds.
 * One mutex guards both the size limit and the file.
 */
#include "engine/utils/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "engine/core/OFileSystem.h"

namespace engine::utils {

namespace {

std::mutex& playerLogMutex() {
    static std::mutex m;
    return m;
}

std::size_t& playerLogLimit() {
    static std::size_t limit = Log::PLAYER_LOG_LIMIT;
    return limit;
}

// Uses gmtime_r with a local buffer, since writePlayerLog calls this before it takes the lock.
std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

}  // namespace

void Log::write(const std::string& header, bool headerToScreen, const std::string& text) {
    const std::string line = "[" + header + "] " + text;
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    develop::Developer::log2Screen(line, headerToScreen ? std::optional<std::string>(header) : std::nullopt);
}

void Log::report(const std::string& header, const std::string& text) {
    const bool developer = on();
    if (developer) {
        write(header, true, text);
    } else {
        std::fprintf(stderr, "[%s] %s\n", header.c_str(), text.c_str());
        std::fflush(stderr);
    }
    writePlayerLog("[" + header + "] " + text);
}

void Log::setPlayerLogLimit(std::size_t bytes) {
    std::lock_guard lock(playerLogMutex());
    playerLogLimit() = bytes == 0 ? PLAYER_LOG_LIMIT : bytes;
}

void Log::writePlayerLog(const std::string& line) {
    // Straight to the file: the file service logs its own failures.
    const std::string folder = core::OFileSystem::getDirectoryPath(core::OFileSystem::DIR_STORAGE);
    if (folder.empty()) return;
    const std::string entry = utcStamp() + " " + line + "\n";
    // Held from the size check to the last write, so no other thread can rename the file in
    // between.
    std::lock_guard lock(playerLogMutex());
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = std::filesystem::path(folder) / PLAYER_LOG_FILE;
    struct stat st {};
    // With a limit of 100, a file of 90 and an entry of 20, the file is renamed first. The rename
    // replaces the earlier ".1", so one previous file remains.
    if (::stat(file.c_str(), &st) == 0 && static_cast<std::size_t>(st.st_size) + entry.size() > playerLogLimit()) {
        std::filesystem::path previous = file;
        previous += ".1";
        std::filesystem::rename(file, previous, ec);
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const char* data = entry.data();
    std::size_t left = entry.size();
    // write may take only part of the data, so the rest is sent again.
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n <= 0) break;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    ::close(fd);
}

}  // namespace engine::utils
