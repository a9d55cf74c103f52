#include "platform/notification/LocalNotifications.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/runtime/DeviceInfo.h"
#include "platform/runtime/Folders.h"

namespace platform::notification {

namespace {

constexpr std::size_t kMaxFileBytes = 1 << 20;
constexpr std::size_t kMaxItems = 1000;

std::shared_ptr<LocalNotifications>& slot() {
    static std::shared_ptr<LocalNotifications> s;
    return s;
}

void report(const std::string& text) { std::fprintf(stderr, "[LocalNotifications] %s\n", text.c_str()); }

// The same wall time one month or one year later, in UTC; a day past the
// month's end falls on its last day.
std::int64_t addMonths(std::int64_t time, int months) {
    using namespace std::chrono;
    const sys_seconds t{seconds{time}};
    const sys_days day = floor<days>(t);
    const auto timeOfDay = t - day;
    year_month_day ymd{day};
    ymd += std::chrono::months{months};
    if (!ymd.ok()) ymd = ymd.year() / ymd.month() / last;
    return (sys_days{ymd} + timeOfDay).time_since_epoch().count();
}

std::int64_t nextTime(std::int64_t time, int recurrence) {
    switch (recurrence) {
        case LocalNotifications::RECURRENCE_DAILY: return time + 86400;
        case LocalNotifications::RECURRENCE_WEEK: return time + 7 * 86400;
        case LocalNotifications::RECURRENCE_MONTH: return addMonths(time, 1);
        case LocalNotifications::RECURRENCE_YEAR: return addMonths(time, 12);
        default: return time;
    }
}

bool repeats(int recurrence) {
    return recurrence >= LocalNotifications::RECURRENCE_DAILY && recurrence <= LocalNotifications::RECURRENCE_YEAR;
}

}  // namespace

LocalNotifications::LocalNotifications(std::filesystem::path folder) {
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

void LocalNotifications::install(std::shared_ptr<LocalNotifications> service) { slot() = std::move(service); }

bool LocalNotifications::isSupported() {
    const std::string maker = runtime::DeviceInfo::deviceMaker();
    return maker.find("iOS") != std::string::npos || maker.find("Android") != std::string::npos;
}

void LocalNotifications::schedule(const std::string& message, std::int64_t time, const std::string& title,
                                  int recurrence, std::int64_t id) {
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
        due.push_back(*it);
        if (repeats(it->recurrence)) {
            while (it->time <= now) it->time = nextTime(it->time, it->recurrence);
            ++it;
        } else {
            it = mItems.erase(it);
        }
    }
    if (!due.empty()) store();
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return due;
}

void LocalNotifications::load() {
    mItems.clear();
    if (mFile.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(mFile, ec)) return;
    std::string text;
    {
        std::ifstream in(mFile, std::ios::binary);
        if (in) {
            text.resize(kMaxFileBytes + 1);
            in.read(text.data(), static_cast<std::streamsize>(text.size()));
            text.resize(static_cast<std::size_t>(in.gcount()));
        }
    }
    bool ok = text.size() <= kMaxFileBytes;
    if (ok) {
        const auto doc = nlohmann::json::parse(text, nullptr, false);
        ok = doc.is_object() && doc.contains("notifications") && doc["notifications"].is_array();
        if (ok) {
            for (const auto& e : doc["notifications"]) {
                if (mItems.size() >= kMaxItems) break;
                if (!e.is_object() || !e.value("id", nlohmann::json()).is_number_integer() ||
                    !e.value("time", nlohmann::json()).is_number_integer()) {
                    ok = false;
                    break;
                }
                ScheduledNotification n;
                n.id = e["id"].get<std::int64_t>();
                n.time = e["time"].get<std::int64_t>();
                n.title = e.value("title", "");
                n.message = e.value("message", "");
                n.recurrence = e.value("recurrence", 0);
                mItems.push_back(std::move(n));
            }
        }
    }
    if (!ok) {
        // Kept for a look, never overwritten; the scheduler starts empty.
        mItems.clear();
        std::filesystem::path aside = mFile;
        aside += ".bad";
        std::filesystem::rename(mFile, aside, ec);
        report("unreadable " + mFile.string() + " moved aside");
    }
}

// Temporary file, flush, rename: a half-written list never replaces a good one.
void LocalNotifications::store() const {
    if (mFile.empty()) return;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : mItems)
        list.push_back({{"id", n.id}, {"title", n.title}, {"message", n.message}, {"time", n.time},
                        {"recurrence", n.recurrence}});
    const std::string text = nlohmann::json{{"notifications", list}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::error_code ec;
    std::filesystem::create_directories(mFile.parent_path(), ec);
    std::filesystem::path temp = mFile;
    temp += ".~tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        report("cannot write " + temp.string());
        return;
    }
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), mFile.c_str()) != 0) {
        ::unlink(temp.c_str());
        report("cannot write " + mFile.string());
    }
}

}  // namespace platform::notification
