/*
 * Maps directory ids to folders and reads and writes files below them. A save runs from doSaveFile
 * through doPrepareSave, which checks and encodes, to the write; a read by name runs through
 * doResolvePath to readInstance, which loads the bytes and converts them by data type. Exceptions
 * on these two paths end as a log line and a false or null result, and ReadStatus tells the read
 * outcomes apart. The folder map is filled during construction, while descriptors opened with
 * keepOpen collect in mHeld until destruction.
 */
#include "engine/core/OFileSystemRuntime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <system_error>

#include "engine/utils/Log.h"
#include "platform/amf/Reader.h"
#include "platform/runtime/Folders.h"

namespace engine::core {

namespace {

// The absolute form gives a relative and an absolute spelling of one path the same key. Dots and
// links are not resolved, so those spellings get keys of their own.
std::string urlOf(const std::filesystem::path& p) { return "file://" + std::filesystem::absolute(p).string(); }

// Must directly follow the failing system call, since another library call may overwrite errno.
[[noreturn]] void throwErrno(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

// Reads exactly n bytes at the offset.
platform::amf::ByteArray readAt(int fd, std::size_t position, std::size_t n) {
    platform::amf::ByteArray out(n);
    std::size_t done = 0;
    // pread may deliver less than asked: with n = 10 and a first result of 4, the next round asks
    // for 6 bytes at position + 4. It does not move the descriptor's own offset, so reads through
    // a held descriptor are independent of earlier ones.
    while (done < n) {
        const ssize_t got = ::pread(fd, out.data() + done, n - done, static_cast<off_t>(position + done));
        if (got < 0) {
            if (errno == EINTR) continue;
            throwErrno("read");
        }
        // The file ended before n bytes, for example because it shrank after its size was taken.
        // Without the throw the loop would spin forever.
        if (got == 0) throw std::runtime_error("end of file");
        done += static_cast<std::size_t>(got);
    }
    return out;
}

}  // namespace

OFileSystemRuntime::OFileSystemRuntime() {
    mFolders[DIR_APPLICATION] = platform::runtime::Folders::appDir();
    const auto home = platform::runtime::Folders::userDataDir();
    // Without a user folder only DIR_APPLICATION is mapped, and folderOf gives none for the other
    // ids.
    if (!home.empty()) {
        mFolders[DIR_STORAGE] = home / "storage";
        mFolders[DIR_DOCUMENTS] = home / "documents";
        mFolders[DIR_CACHE] = home / "cache";
    }
}

OFileSystemRuntime::~OFileSystemRuntime() {
    // Held descriptors are closed nowhere else, so each URL read with keepOpen occupies one until
    // this object goes.
    for (auto& [url, fd] : mHeld) ::close(fd);
}

std::optional<std::filesystem::path> OFileSystemRuntime::folderOf(int directory) const {
    auto it = mFolders.find(directory);
    if (it == mFolders.end()) return std::nullopt;
    return it->second;
}

OFile OFileSystemRuntime::doResolvePath(const std::string& name, int directory) {
    auto folder = folderOf(directory);
    if (!folder || !isSafeName(name)) return std::nullopt;
    // lexically_normal folds "." and ".." in the text without touching the disk, so the
    // containment check sees the final path.
    auto path = (*folder / std::filesystem::path(name)).lexically_normal();
    if (!staysInside(*folder, path)) return std::nullopt;
    return path;
}

OFile OFileSystemRuntime::doResolvePathAbsolute(const std::string& path) {
    // C file calls stop at a NUL, so a path with one inside would open a different, shorter name
    // than the string shows.
    if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
    return std::filesystem::path(path);
}

std::string OFileSystemRuntime::doGetDirectoryPath(int directory) {
    auto folder = folderOf(directory);
    return folder ? folder->string() : std::string();
}

bool OFileSystemRuntime::doSaveFile(const std::string& fileName, const std::string& dataType, const Value& data,
                                    int directory) {
    try {
        const PreparedSave save = doPrepareSave(fileName, dataType, data, directory);
        writeAtomically(save.target, save.bytes);
        return true;
    } catch (const std::exception& e) {
        utils::Log::e("Error in save File: " + fileName + " (" + e.what() + ")");
        return false;
    }
}

OFileSystem::PreparedSave OFileSystemRuntime::doPrepareSave(const std::string& fileName, const std::string& dataType,
                                                          const Value& data, int directory) {
    // Tested before resolving, because doResolvePath also returns none for an unmapped id and the
    // last message would then be wrong. Nothing is written here; callers that use this directly
    // must handle the exceptions.
    if (!folderOf(directory)) throw std::runtime_error("no folder for directory " + std::to_string(directory));
    if (directory == DIR_APPLICATION) throw std::runtime_error("the application folder is read-only");
    const OFile file = doResolvePath(fileName, directory);
    if (!file) throw std::runtime_error("the name leaves its folder");
    return {*file, encodeData(dataType, data), fileName};
}

OFileSystem::Value OFileSystemRuntime::doReadFile(const std::string& fileName, const std::string& dataType,
                                                  int directory) {
    ReadStatus status;
    // The status is dropped, so a missing, unreadable or damaged file and a stored null look the
    // same to the caller.
    return doReadFileStatus(fileName, dataType, directory, status);
}

OFileSystem::Value OFileSystemRuntime::doReadFileStatus(const std::string& fileName, const std::string& dataType,
                                                        int directory, ReadStatus& status) {
    const OFile file = doResolvePath(fileName, directory);
    if (!file && folderOf(directory) && isSafeName(fileName)) {
        // Inside by its text, outside through a link.
        utils::Log::e("Error in read File: " + fileName + " (the name leaves its folder)");
        status = ReadStatus::Failed;
        return Value::null();
    }
    // An unmapped directory or a rejected name arrives here as an empty file and is reported as
    // Missing. Position 0 and length 0 select the whole file.
    return readInstance(file, dataType, 0, 0, false, status);
}

bool OFileSystemRuntime::doDiscardTemporary(const std::string& fileName, int directory) {
    const OFile file = doResolvePath(fileName, directory);
    if (!file) return false;
    std::error_code ec;
    // False also when there was no temporary file to remove or the removal failed.
    return std::filesystem::remove(temporaryOf(*file), ec);
}

OFileSystem::Value OFileSystemRuntime::doReadFileInstance(const OFile& file, const std::string& dataType,
                                                          std::size_t position, std::size_t length, bool keepOpen) {
    ReadStatus status;
    return readInstance(file, dataType, position, length, keepOpen, status);
}

// The status is set ahead of each stage, so an early exit or exception leaves the right one
// behind: Missing, then Failed, then Damaged while decoding, and Ok only at the end.
OFileSystem::Value OFileSystemRuntime::readInstance(const OFile& file, const std::string& dataType,
                                                    std::size_t position, std::size_t length, bool keepOpen,
                                                    ReadStatus& status) {
    status = ReadStatus::Missing;
    if (!file) return Value::null();
    std::error_code ec;
    const auto kind = std::filesystem::status(*file, ec).type();
    // Must come before the test of ec, which can be set for a missing file too; the other order
    // would report it as Failed.
    if (kind == std::filesystem::file_type::not_found) return Value::null();
    status = ReadStatus::Failed;
    if (ec || kind != std::filesystem::file_type::regular) {
        utils::Log::e("Error in read File: " + file->filename().string() + " (" +
                      (ec ? ec.message() : std::string("not a regular file")) + ")");
        return Value::null();
    }
    int fd = -1;
    bool held = false;
    try {
        if (keepOpen) {
            const std::string url = urlOf(*file);
            auto it = mHeld.find(url);
            if (it == mHeld.end()) {
                fd = ::open(file->c_str(), O_RDONLY | O_CLOEXEC);
                if (fd < 0) throwErrno("open");
                it = mHeld.emplace(url, fd).first;
            }
            fd = it->second;
            // Set only once the map owns the descriptor: if emplace throws, the handler below
            // still closes it. Afterwards a failed read leaves it open for later reads.
            held = true;
        } else {
            fd = ::open(file->c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) throwErrno("open");
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0) throwErrno("stat");
        const auto size = static_cast<std::size_t>(st.st_size);
        // Position equal to size is allowed and yields zero bytes. The check also keeps size -
        // position below from wrapping around.
        if (position > size) throw std::runtime_error("position beyond the end of the file");
        Value result;
        if (dataType == DATATYPE_OBJECT) {
            // Objects are read from the position to the end of the file; the length argument plays
            // no part.
            const auto bytes = readAt(fd, position, size - position);
            // Set after the bytes have arrived, so an I/O error stays Failed and only a decoding
            // error becomes Damaged.
            status = ReadStatus::Damaged;
            result = platform::amf::decode(bytes);
        } else if (dataType == DATATYPE_BYTEARRAY || dataType == DATATYPE_STRING) {
            // Length 0 means the rest of the file. With size 100 and position 40 it gives 60
            // bytes, while length 70 exceeds those 60 and throws instead of returning a short
            // result.
            const std::size_t n = length == 0 ? size - position : length;
            if (n > size - position) throw std::runtime_error("the read runs past the end of the file");
            auto bytes = readAt(fd, position, n);
            if (dataType == DATATYPE_STRING)
                result = Value(std::string(bytes.begin(), bytes.end()));
            else
                result = Value::byteArray(std::move(bytes));
        } else {
            throw std::runtime_error("unknown data type " + dataType);
        }
        if (!held) ::close(fd);
        status = ReadStatus::Ok;
        return result;
    } catch (const std::exception& e) {
        // fd is still -1 when opening failed, and a held descriptor belongs to mHeld.
        if (!held && fd >= 0) ::close(fd);
        utils::Log::e("Error in read File: " + file->filename().string() + " (" + e.what() + ")");
        return Value::null();
    }
}

}  // namespace engine::core
