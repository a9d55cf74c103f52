/*
 * Keeps a list of timed notifications in memory and mirrors it to a JSON file, so the two are
 * changed together. The constructor fixes the file path and reads the list once; after that
 * schedule, cancel and takeDue edit the list and then write the whole file again. Nothing here
 * runs a timer: a caller has to ask takeDue with the present time, and that call also moves
 * repeating entries forward. The process-wide service and the error reporter are function-local
 * statics, and no lock guards them or the list, so calls must not overlap between threads.
 */
#include "platform/notification/LocalNotifications.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/runtime/DeviceInfo.h"
#include "platform/runtime/Folders.h"

namespace platform::notification {

namespace {

// A file of more than 1048576 bytes is treated as unreadable by load().
constexpr std::size_t kMaxFileBytes = 1 << 20;
// Holds for the list in memory as well as for what load() accepts, so a file written by store()
// never has more entries than load() takes.
constexpr std::size_t kMaxItems = 1000;

// A static inside a function is made at its first use, so it is ready even when another file's
// static initialiser asks for the service.
std::shared_ptr<LocalNotifications>& slot() {
    static std::shared_ptr<LocalNotifications> s;
    return s;
}

// Times outside 1970 to the end of 9999 are refused when read.
constexpr std::int64_t kMaxTime = 253402300799;

// An empty function means standard error. Since constructing the service may already report a bad
// file, a reporter has to be set before the first current() to receive that.
std::function<void(const std::string&)>& reporter() {
    static std::function<void(const std::string&)> f;
    return f;
}

void report(const std::string& text) {
    if (reporter()) reporter()("[LocalNotifications] " + text);
    else std::fprintf(stderr, "[LocalNotifications] %s\n", text.c_str());
}

// The same wall time one month or one year later, in UTC; a day past the
// month's end falls on its last day.
std::int64_t addMonths(std::int64_t time, int months) {
    using namespace std::chrono;
    // The time is split into a whole day and the rest, so that only the date moves: 90000 becomes
    // day 1 and 3600 seconds, and the 3600 are added back unchanged.
    const sys_seconds t{seconds{time}};
    const sys_days day = floor<days>(t);
    const auto timeOfDay = t - day;
    year_month_day ymd{day};
    ymd += std::chrono::months{months};
    // 31 January plus one month gives 31 February, which is not ok() and becomes 28 or 29
    // February.
    if (!ymd.ok()) ymd = ymd.year() / ymd.month() / last;
    return (sys_days{ymd} + timeOfDay).time_since_epoch().count();
}

// The first time of the series after `now`, by arithmetic: a series far in
// the past catches up in one step.
std::int64_t nextTimeAfter(std::int64_t time, int recurrence, std::int64_t now) {
    if (time > now) return time;
    if (recurrence == LocalNotifications::RECURRENCE_DAILY || recurrence == LocalNotifications::RECURRENCE_WEEK) {
        const std::int64_t period = recurrence == LocalNotifications::RECURRENCE_DAILY ? 86400 : 7 * 86400;
        // The division counts the whole periods passed and the added one steps beyond `now`. A
        // daily time of 100 with now at 172900 gives (172800 / 86400 + 1) = 3 periods, so 259300;
        // a time equal to `now` moves by one period.
        return time + ((now - time) / period + 1) * period;
    }
    const int step = recurrence == LocalNotifications::RECURRENCE_MONTH ? 1 : 12;
    using namespace std::chrono;
    const year_month_day from{floor<days>(sys_seconds{seconds{time}})};
    const year_month_day to{floor<days>(sys_seconds{seconds{now}})};
    // Counts calendar months only and ignores the day and hour, so it can be one step more than
    // has really passed.
    const int months = (int(to.year()) - int(from.year())) * 12 + (int(unsigned(to.month())) - int(unsigned(from.month())));
    // Starts one step early to make up for that, and the loop then climbs past `now`. Each round
    // counts from `time` itself, so a shortened month does not affect the next round: from 31
    // January with now at 10 March, k = 1 gives the end of February and k = 2 gives 31 March.
    int k = std::max(0, months / step - 1) * step;
    std::int64_t next = addMonths(time, k);
    while (next <= now) next = addMonths(time, k += step);  // at most three rounds
    return next;
}

// Any other value counts as a one-off, which takeDue removes after handing it out.
bool repeats(int recurrence) {
    return recurrence >= LocalNotifications::RECURRENCE_DAILY && recurrence <= LocalNotifications::RECURRENCE_YEAR;
}

}  // namespace

LocalNotifications::LocalNotifications(std::filesystem::path folder) {
    // With neither a given folder nor a user data folder, mFile stays empty; load() and store()
    // then return at once and the list lives in memory only.
    if (folder.empty()) {
        const auto home = runtime::Folders::userDataDir();
        if (!home.empty()) folder = home / "storage";
    }
    if (!folder.empty()) mFile = folder / FILE_NAME;
    load();
}

LocalNotifications& LocalNotifications::current() {
    if (!slot()) slot() = std::make_shared<LocalNotifications>();
    return *slot();
}

// Drops the slot's share of the previous service, so a reference from current() must not be used
// after this unless something else owns that object. Installing null makes the next current()
// build a default one.
void LocalNotifications::install(std::shared_ptr<LocalNotifications> service) { slot() = std::move(service); }

void LocalNotifications::setReporter(std::function<void(const std::string&)> report) {
    reporter() = std::move(report);
}

bool LocalNotifications::isSupported() {
    const std::string maker = runtime::DeviceInfo::deviceMaker();
    return maker.find("iOS") != std::string::npos || maker.find("Android") != std::string::npos;
}

void LocalNotifications::schedule(const std::string& message, std::int64_t time, const std::string& title,
                                  int recurrence, std::int64_t id) {
    // The old entry of this id goes first, so replacing one in a full list does not push out
    // another.
    std::erase_if(mItems, [id](const ScheduledNotification& n) { return n.id == id; });
    if (mItems.size() >= kMaxItems) {
        report("too many notifications; the earliest is dropped");
        mItems.erase(std::min_element(mItems.begin(), mItems.end(),
                                      [](const auto& a, const auto& b) { return a.time < b.time; }));
    }
    mItems.push_back({id, title, message, time, recurrence});
    store();
}

void LocalNotifications::cancel(std::int64_t id) {
    const auto before = mItems.size();
    if (id == 0)
        mItems.clear();
    else
        std::erase_if(mItems, [id](const ScheduledNotification& n) { return n.id == id; });
    // Cancelling an unknown id changes nothing and so leaves the file untouched.
    if (mItems.size() != before) store();
}

std::vector<ScheduledNotification> LocalNotifications::list() const {
    auto out = mItems;
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return out;
}

std::vector<ScheduledNotification> LocalNotifications::takeDue(std::int64_t now) {
    std::vector<ScheduledNotification> due;
    for (auto it = mItems.begin(); it != mItems.end();) {
        if (it->time > now) {
            ++it;
            continue;
        }
        // Copied before the time moves on, so the caller sees the time it was due. A series that
        // missed several times is handed out once.
        due.push_back(*it);
        if (repeats(it->recurrence)) {
            it->time = nextTimeAfter(it->time, it->recurrence, now);
            ++it;
        } else {
            it = mItems.erase(it);
        }
    }
    // Written before returning, so that a restart does not hand out the same ones again.
    if (!due.empty()) store();
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return due;
}

namespace {

// One entry of the file; none when a field is missing or of the wrong type.
std::optional<ScheduledNotification> entryOf(const nlohmann::json& e) {
    if (!e.is_object()) return std::nullopt;
    auto whole = [&](const char* key) -> std::optional<std::int64_t> {
        auto it = e.find(key);
        if (it == e.end() || !it->is_number_integer()) return std::nullopt;
        // A larger unsigned value would not fit the signed result and would come out as a
        // different number.
        if (it->is_number_unsigned() && it->get<std::uint64_t>() > std::uint64_t(INT64_MAX)) return std::nullopt;
        return it->get<std::int64_t>();
    };
    auto text = [&](const char* key) -> std::optional<std::string> {
        auto it = e.find(key);
        // A missing title or message counts as empty text, while one that is present but not a
        // string rejects the entry.
        if (it == e.end()) return std::string();
        if (!it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    const auto id = whole("id");
    const auto time = whole("time");
    const auto title = text("title");
    const auto message = text("message");
    std::optional<std::int64_t> recurrence = std::int64_t{LocalNotifications::RECURRENCE_NONE};
    // Only an absent recurrence falls back to none; a present one of the wrong type leaves this
    // empty and rejects the entry.
    if (e.contains("recurrence")) recurrence = whole("recurrence");
    if (!id || !time || !title || !message || !recurrence) return std::nullopt;
    if (*time < 0 || *time > kMaxTime) return std::nullopt;
    if (*recurrence < LocalNotifications::RECURRENCE_NONE || *recurrence > LocalNotifications::RECURRENCE_YEAR)
        return std::nullopt;
    return ScheduledNotification{*id, *title, *message, *time, static_cast<int>(*recurrence)};
}

}  // namespace

void LocalNotifications::load() {
    mItems.clear();
    if (mFile.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(mFile, ec)) return;
    std::string text;
    {
        std::ifstream in(mFile, std::ios::binary);
        if (in) {
            // One byte beyond the limit is asked for, which is enough to tell an oversized file
            // from one of exactly the limit. A file that cannot be opened leaves the text empty,
            // which then fails to parse.
            text.resize(kMaxFileBytes + 1);
            in.read(text.data(), static_cast<std::streamsize>(text.size()));
            text.resize(static_cast<std::size_t>(in.gcount()));
        }
    }
    bool ok = text.size() <= kMaxFileBytes;
    std::size_t dropped = 0;
    if (ok) {
        // With exceptions turned off, bad JSON gives a discarded value that is not an object, so
        // the next test catches it.
        const auto doc = nlohmann::json::parse(text, nullptr, false);
        ok = doc.is_object() && doc.contains("notifications") && doc["notifications"].is_array();
        if (ok) {
            for (const auto& e : doc["notifications"]) {
                if (mItems.size() >= kMaxItems) {
                    ++dropped;
                    continue;
                }
                if (auto n = entryOf(e)) mItems.push_back(std::move(*n));
                else ++dropped;
            }
        }
    }
    std::filesystem::path aside = mFile;
    aside += ".bad";
    if (!ok) {
        // Kept for a look, never overwritten; the scheduler starts empty.
        mItems.clear();
        std::filesystem::rename(mFile, aside, ec);
        report("unreadable " + mFile.string() + " moved aside");
        return;
    }
    if (dropped > 0) {
        // The file as it was is kept for a look; the sound entries stay scheduled.
        std::filesystem::copy_file(mFile, aside, std::filesystem::copy_options::overwrite_existing, ec);
        report(std::to_string(dropped) + " bad entries of " + mFile.string() + " dropped; the file was copied aside");
        // Writes the list back without the bad entries, so the next start does not report them
        // again.
        store();
    }
}

// Temporary file, flush, rename: a half-written list never replaces a good one.
void LocalNotifications::store() const {
    if (mFile.empty()) return;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : mItems)
        list.push_back({{"id", n.id}, {"title", n.title}, {"message", n.message}, {"time", n.time},
                        {"recurrence", n.recurrence}});
    // Bytes that are not valid UTF-8 are replaced; the default handling would throw from here.
    const std::string text = nlohmann::json{{"notifications", list}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::error_code ec;
    std::filesystem::create_directories(mFile.parent_path(), ec);
    // The temporary file lies beside the real one, because rename() cannot move a file across file
    // systems.
    std::filesystem::path temp = mFile;
    temp += ".~tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        report("cannot write " + temp.string());
        return;
    }
    // A short write counts as failure. The fsync comes before the rename so that the new name does
    // not point to data that has not reached the disk.
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), mFile.c_str()) != 0) {
        ::unlink(temp.c_str());
        report("cannot write " + mFile.string());
    }
}

}  // namespace platform::notification
