/*
 * Supplies a device id that stays the same between runs as long as its file can be kept. A request
 * looks in memory first, then in the file, and only then makes a new id and tries to store it. A
 * file whose content fails isValidId counts as absent and is replaced.
 */
#include "platform/native/desktop/OpenUDIDSide.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/native/ExtensionError.h"
#include "platform/runtime/Folders.h"

namespace platform::native::desktop {

namespace {

// getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop goes on
// until the buffer is full.
void randomBytes(unsigned char* out, std::size_t n) {
    while (n > 0) {
        const ssize_t got = ::getrandom(out, n, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw ExtensionError("no random source");
        }
        out += got;
        n -= static_cast<std::size_t>(got);
    }
}

// Each of the 20 bytes gives two digits, high half first, so the id has the 40 characters
// isValidId demands; the byte 0x0a becomes "0a".
std::string makeId() {
    unsigned char bytes[20];
    randomBytes(bytes, sizeof bytes);
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        id += hex[b >> 4];
        id += hex[b & 15];
    }
    return id;
}

std::optional<std::string> readId(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    // Room for 40 digits and a line end; a longer run of digits still fails the length check.
    char buf[64];
    in.read(buf, sizeof buf);
    text.assign(buf, static_cast<std::size_t>(in.gcount()));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (!OpenUDIDSide::isValidId(text)) return std::nullopt;
    return text;
}

// Temporary file, flush, rename: a half-written id never replaces a good one.
bool writeId(const std::filesystem::path& file, const std::string& id) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // The temporary file sits in the same folder, because rename replaces a file in one step only
    // within a file system.
    std::filesystem::path temp = file;
    temp += ".~tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // A short write counts as failure, and fsync comes before the rename so that the new name does
    // not point at data not yet on disk.
    const bool ok = ::write(fd, id.data(), id.size()) == static_cast<ssize_t>(id.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

OpenUDIDSide::OpenUDIDSide(std::filesystem::path folder) : mFolder(std::move(folder)) {}

bool OpenUDIDSide::isValidId(const std::string& id) {
    if (id.size() != 40) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string OpenUDIDSide::openUDID() {
    if (mId) return *mId;
    std::filesystem::path folder = mFolder;
    if (folder.empty()) {
        const auto home = platform::runtime::Folders::userDataDir();
        if (!home.empty()) folder = home / "storage";
    }
    if (!folder.empty()) {
        const auto file = folder / FILE_NAME;
        if (auto kept = readId(file)) {
            mId = *kept;
            return *mId;
        }
        // Set before the write, so later calls return this id whether or not it could be stored.
        mId = makeId();
        // Without a writable folder the id holds for this run only.
        writeId(file, *mId);
        return *mId;
    }
    mId = makeId();
    return *mId;
}

amf::Value OpenUDIDSide::call(const std::string& functionName, const Args&) {
    if (functionName == "getOpenUDID") return amf::Value(openUDID());
    // The two refusals differ in type: an empty string here, null for the serial.
    if (functionName == "getIMEI") return amf::Value(std::string());
    if (functionName == "getSerial") return amf::Value::null();
    throw ExtensionError("no native function " + functionName);
}

}  // namespace platform::native::desktop
