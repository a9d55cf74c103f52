/*
 * Passes file requests to one installed back end and carries out the durable writes itself.
 * Without a back end each request gives a neutral result such as false, null or ticket 0. A
 * background save is turned into bytes on the caller's thread and queued in a shared Writer; one
 * detached thread drains the queue through writeAtomically and records an outcome per ticket,
 * which the caller collects with writeOutcome. The Writer's mutex guards its queue, flags and
 * outcomes. The back end pointer and the hook have no lock, so set them before other threads use
 * them.
 */
#include "engine/core/OFileSystem.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/utils/Log.h"

#include "platform/amf/Reader.h"
#include "platform/amf/Writer.h"

namespace engine::core {

namespace {

std::unique_ptr<OFileSystem>& holder() {
    static std::unique_ptr<OFileSystem> b;
    return b;
}

// Reads errno on entry, so call it before anything else that could change errno.
[[noreturn]] void throwErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// write may take only part of the data: if 4 of 10 bytes go out, the loop continues with the other
// 6. A call interrupted by a signal is simply repeated.
void writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            throwErrno("write");
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// One thread doing the durable writes handed to it, in order. The thread
// only writes bytes; outcomes are read and logged by the loop.
struct Writer {
    struct Job {
        std::filesystem::path target;
        platform::amf::ByteArray bytes;
        std::string name;
        // Every ticket this job answers for: its own and those of the waiting saves it replaced.
        std::vector<std::uint64_t> tickets;
    };
    struct Outcome {
        bool ok = false;
        std::string name;
        std::string error;
    };

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> waiting;
    // True while a job is out of the queue but not yet finished; without it waitForWrites would
    // take an empty queue for completed work.
    bool writing = false;
    bool started = false;
    // Incremented before use, so real tickets start at 1 and 0 stays free to mean that no save was
    // made.
    std::uint64_t lastTicket = 0;
    std::map<std::uint64_t, Outcome> outcomes;
};

std::shared_ptr<Writer>& writerHolder() {
    static std::shared_ptr<Writer> w = [] {
        // A forked child has no writer thread: it starts with a writer of its own.
        ::pthread_atfork(nullptr, nullptr, [] { writerHolder() = std::make_shared<Writer>(); });
        return std::make_shared<Writer>();
    }();
    return w;
}

// Holds the lock except during the write itself, so callers can queue saves and ask for outcomes
// while the disk is busy.
void runWriter(const std::shared_ptr<Writer>& w) {
    std::unique_lock lock(w->mutex);
    for (;;) {
        w->changed.wait(lock, [&] { return !w->waiting.empty(); });
        Writer::Job job = std::move(w->waiting.front());
        w->waiting.pop_front();
        // Set in the same locked stretch as the pop, so no waiter can see the job in neither
        // place.
        w->writing = true;
        lock.unlock();
        Writer::Outcome outcome{true, job.name, {}};
        try {
            OFileSystem::writeAtomically(job.target, job.bytes);
        } catch (const std::exception& e) {
            outcome.ok = false;
            outcome.error = e.what();
        }
        // Frees the content before taking the lock again, so other threads do not wait for the
        // release.
        job.bytes = {};
        lock.lock();
        w->writing = false;
        // Outcomes are stored before the lock is released, so once waitForWrites returns they are
        // there to be collected.
        for (std::uint64_t t : job.tickets) w->outcomes[t] = outcome;
        w->changed.notify_all();
    }
}

}  // namespace

OFileSystem* OFileSystem::backend() { return holder().get(); }

void OFileSystem::install(std::unique_ptr<OFileSystem> b) { holder() = std::move(b); }

// Queued background writes are unaffected, since each job carries its own path and bytes and needs
// no back end.
void OFileSystem::reset() { holder().reset(); }

// Empty unless set, which writeAtomically tests before calling. For a background save the hook
// runs on the writer thread.
std::function<void(const std::filesystem::path&)>& OFileSystem::beforeReplaceHook() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

void OFileSystem::setBeforeReplaceHook(std::function<void(const std::filesystem::path&)> hook) {
    beforeReplaceHook() = std::move(hook);
}

// Compares whole path parts: "a..b" passes, while "a/../b" is refused although it would end up
// inside the folder. A NUL is refused because the system calls would cut the path there.
bool OFileSystem::isSafeName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    const std::filesystem::path p(name);
    if (p.is_absolute() || p.has_root_path()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

bool OFileSystem::saveFile(const std::string& fileName, const std::string& dataType, const Value& data,
                           int directory) {
    auto* b = backend();
    return b ? b->doSaveFile(fileName, dataType, data, directory) : false;
}

std::uint64_t OFileSystem::saveFileInBackground(const std::string& fileName, const std::string& dataType,
                                                const Value& data, int directory) {
    auto* b = backend();
    if (!b) return 0;
    PreparedSave save;
    try {
        // Runs before the lock is taken, so slow encoding does not hold up the writer thread, and
        // the data is not needed after this call returns.
        save = b->doPrepareSave(fileName, dataType, data, directory);
    } catch (const std::exception& e) {
        utils::Log::e("Error in save File: " + fileName + " (" + e.what() + ")");
        return 0;
    }
    const std::shared_ptr<Writer> w = writerHolder();
    std::lock_guard lock(w->mutex);
    const std::uint64_t ticket = ++w->lastTicket;
    std::vector<std::uint64_t> tickets{ticket};
    // At most one waiting job exists per target, so the search can stop at the first match. A job
    // already being written is no longer in the queue; the newer save then waits behind it.
    // Example: ticket 3 waits for a file and ticket 4 arrives for the same one; the new job
    // carries 3 and 4, goes to the back of the queue, and its result is recorded for both.
    for (auto it = w->waiting.begin(); it != w->waiting.end(); ++it) {
        if (it->target != save.target) continue;
        // The newer bytes replace these before they are written.
        tickets.insert(tickets.begin(), it->tickets.begin(), it->tickets.end());
        w->waiting.erase(it);
        break;
    }
    w->waiting.push_back({std::move(save.target), std::move(save.bytes), std::move(save.name), std::move(tickets)});
    if (!w->started) {
        w->started = true;
        // The thread's own shared pointer keeps the Writer alive. Being detached, it ends with the
        // process, so call waitForWrites before exit if queued saves must land.
        std::thread([w] { runWriter(w); }).detach();
    }
    w->changed.notify_all();
    return ticket;
}

// An outcome can be collected once; asking again gives none, just like a ticket still waiting.
std::optional<bool> OFileSystem::writeOutcome(std::uint64_t ticket) {
    Writer::Outcome outcome;
    {
        const std::shared_ptr<Writer> w = writerHolder();
        std::lock_guard lock(w->mutex);
        const auto it = w->outcomes.find(ticket);
        if (it == w->outcomes.end()) return std::nullopt;
        outcome = std::move(it->second);
        // The map is ordered by ticket, so this drops everything up to this one: with 1, 2 and 3
        // recorded, asking for 2 leaves only 3. Ask in ascending order to see each result.
        w->outcomes.erase(w->outcomes.begin(), std::next(it));
    }
    if (!outcome.ok) utils::Log::e("Error in save File: " + outcome.name + " (" + outcome.error + ")");
    return outcome.ok;
}

void OFileSystem::waitForWrites() {
    const std::shared_ptr<Writer> w = writerHolder();
    std::unique_lock lock(w->mutex);
    // Waits for the whole queue, so saves handed over by other threads in the meantime prolong the
    // wait.
    w->changed.wait(lock, [&] { return w->waiting.empty() && !w->writing; });
}

// saveFileInBackground catches this, logs it and returns ticket 0.
OFileSystem::PreparedSave OFileSystem::doPrepareSave(const std::string&, const std::string&, const Value&, int) {
    throw std::runtime_error("saving is not supported here");
}

OFileSystem::Value OFileSystem::readFile(const std::string& fileName, const std::string& dataType, int directory) {
    auto* b = backend();
    return b ? b->doReadFile(fileName, dataType, directory) : Value::null();
}

OFileSystem::Value OFileSystem::readFile(const std::string& fileName, const std::string& dataType, int directory,
                                         ReadStatus& status) {
    // Set first so that the caller's variable has a defined value even without a back end.
    status = ReadStatus::Missing;
    auto* b = backend();
    return b ? b->doReadFileStatus(fileName, dataType, directory, status) : Value::null();
}

bool OFileSystem::discardTemporary(const std::string& fileName, int directory) {
    auto* b = backend();
    return b && b->doDiscardTemporary(fileName, directory);
}

OFileSystem::Value OFileSystem::readFileInstance(const OFile& file, const std::string& dataType,
                                                 std::size_t position, std::size_t length, bool keepOpen) {
    auto* b = backend();
    return b ? b->doReadFileInstance(file, dataType, position, length, keepOpen) : Value::null();
}

OFile OFileSystem::resolvePath(const std::string& name, int directory) {
    auto* b = backend();
    return b ? b->doResolvePath(name, directory) : std::nullopt;
}

OFile OFileSystem::resolvePathAbsolute(const std::string& path) {
    auto* b = backend();
    return b ? b->doResolvePathAbsolute(path) : std::nullopt;
}

std::string OFileSystem::getDirectoryPath(int directory) {
    auto* b = backend();
    return b ? b->doGetDirectoryPath(directory) : std::string();
}

bool OFileSystem::doSaveFile(const std::string&, const std::string&, const Value&, int) { return false; }
OFileSystem::Value OFileSystem::doReadFile(const std::string&, const std::string&, int) { return Value::null(); }
// Can only tell Ok from Missing; a back end must override it to report Failed or Damaged. A stored
// null value also reads as Missing here.
OFileSystem::Value OFileSystem::doReadFileStatus(const std::string& fileName, const std::string& dataType,
                                                 int directory, ReadStatus& status) {
    Value v = doReadFile(fileName, dataType, directory);
    status = v.isNull() ? ReadStatus::Missing : ReadStatus::Ok;
    return v;
}
bool OFileSystem::doDiscardTemporary(const std::string&, int) { return false; }
OFileSystem::Value OFileSystem::doReadFileInstance(const OFile&, const std::string&, std::size_t, std::size_t,
                                                   bool) {
    return Value::null();
}
OFile OFileSystem::doResolvePath(const std::string&, int) { return std::nullopt; }
OFile OFileSystem::doResolvePathAbsolute(const std::string&) { return std::nullopt; }
std::string OFileSystem::getFilePath(const OFile& file) { return file ? file->string() : std::string(); }
std::string OFileSystem::doGetDirectoryPath(int) { return {}; }

// Text and byte arrays are written raw, with no header or length, so the reader must be given the
// same data type. Only the object type accepts any kind of value.
platform::amf::ByteArray OFileSystem::encodeData(const std::string& dataType, const Value& data) {
    if (dataType == DATATYPE_OBJECT) return platform::amf::encode(data);
    if (dataType == DATATYPE_STRING) {
        if (!data.isString()) throw std::invalid_argument("data is not a text");
        const std::string& s = data.asString();
        return platform::amf::ByteArray(s.begin(), s.end());
    }
    if (dataType == DATATYPE_BYTEARRAY) {
        if (!data.isByteArray()) throw std::invalid_argument("data is not a byte array");
        return data.asByteArray();
    }
    throw std::invalid_argument("unknown data type " + dataType);
}

// Appends to the file name, so "save.dat" becomes "save.dat.~tmp" in the same folder. That keeps
// the rename within one file system, and the fixed name lets a leftover be found from the target
// alone.
std::filesystem::path OFileSystem::temporaryOf(const std::filesystem::path& target) {
    std::filesystem::path temp = target;
    temp += ".~tmp";
    return temp;
}

// Compares part by part, not as text: "/data/app2/x" starts with the text "/data/app" but is not
// inside it. The path itself need not exist yet, and a failure to resolve either path counts as
// outside.
bool OFileSystem::staysInside(const std::filesystem::path& folder, const std::filesystem::path& path) {
    std::error_code ec;
    const auto base = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return false;
    const auto real = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    auto b = base.begin();
    auto r = real.begin();
    for (; b != base.end(); ++b, ++r) {
        // weakly_canonical may end a folder with an empty part.
        if (b->empty() && std::next(b) == base.end()) break;
        if (r == real.end() || *b != *r) return false;
    }
    return true;
}

// Until the rename the old file stays untouched, so a reader sees either the complete old content
// or the complete new one. Each failure before that point removes the temporary file.
void OFileSystem::writeAtomically(const std::filesystem::path& target, const platform::amf::ByteArray& bytes) {
    const auto parent = target.parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
    const std::filesystem::path temp = temporaryOf(target);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throwErrno("open");
    try {
        writeAll(fd, bytes.data(), bytes.size());
        // Must come before the rename; otherwise a power loss could leave the target's name on
        // content that never reached the disk.
        if (::fsync(fd) != 0) throwErrno("fsync");
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    // Some file systems report a write error only on close, so the result decides whether the old
    // file may be replaced.
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        throwErrno("close");
    }
    try {
        if (auto& hook = beforeReplaceHook()) hook(target);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        // unlink may overwrite errno, so the rename's error is kept and put back for throwErrno.
        const int err = errno;
        ::unlink(temp.c_str());
        errno = err;
        throwErrno("rename");
    }
    // Make the rename itself durable.
    const int dfd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure here is not reported: the new content is already in place under its final name.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

}  // namespace engine::core
