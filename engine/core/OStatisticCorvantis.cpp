#include "engine/core/OStatisticCorvantis.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/OEngine.h"
#include "engine/animation/IAnimatable.h"
#include "engine/animation/Juggler.h"
#include "engine/core/OConfiguration.h"
#include "engine/core/OFileSystem.h"
#include "engine/core/SystemInfo.h"
#include "engine/develop/Developer.h"
#include "engine/game/OGame.h"
#include "engine/utils/Log.h"
#include "platform/amf/Array.h"
#include "platform/amf/Object.h"
#include "platform/amf/Reader.h"
#include "platform/amf/Writer.h"
#include "platform/runtime/DeviceInfo.h"
#include "platform/runtime/WallClock.h"

namespace engine::core {

using W = OStatisticWriter;
using platform::amf::Value;
using utils::Log;

// Stands in the main juggler for the back end, which the facade owns.
struct OStatisticCorvantis::Ticker : animation::IAnimatable {
    OStatisticCorvantis* owner;
    explicit Ticker(OStatisticCorvantis* o) : owner(o) {}
    void advanceTime(double time) override {
        if (owner) owner->advanceTime(time);
    }
};

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

Value number(double v) { return Value(v); }

Value idValue(const OStatisticCorvantis::Id& id) {
    return Value::byteArray(platform::amf::ByteArray(id.begin(), id.end()));
}

bool readId(const Value& v, OStatisticCorvantis::Id& out) {
    if (!v.isByteArray() || v.asByteArray().size() != out.size()) return false;
    std::copy(v.asByteArray().begin(), v.asByteArray().end(), out.begin());
    return true;
}

Value groupsValue(const std::vector<OStatisticCorvantis::Group>& groups) {
    Value list = Value::array();
    for (const auto& g : groups) {
        Value group = Value::array();
        for (const auto& pack : g) group.asArray().dense.push_back(Value::byteArray(pack));
        list.asArray().dense.push_back(group);
    }
    return list;
}

// Groups of a stored list; entries of other kinds are left out.
std::vector<OStatisticCorvantis::Group> readGroups(const Value& v) {
    std::vector<OStatisticCorvantis::Group> out;
    if (!v.isArray()) return out;
    for (const Value& g : v.asArray().dense) {
        if (!g.isArray()) continue;
        OStatisticCorvantis::Group group;
        for (const Value& pack : g.asArray().dense)
            if (pack.isByteArray() && !pack.asByteArray().empty()) group.push_back(pack.asByteArray());
        if (!group.empty()) out.push_back(std::move(group));
    }
    return out;
}

bool readCount(const Value& v, double& out) {
    if (!v.isNumber()) return false;
    const double d = v.asNumber();
    if (!std::isfinite(d) || d < 0) return false;
    out = d;
    return true;
}

std::size_t groupSize(const OStatisticCorvantis::Group& g) {
    std::size_t n = 0;
    for (const auto& p : g) n += p.size();
    return n;
}

// Whether the text reads as a decimal number; its value in `out`.
bool decimal(const std::string& text, double& out) {
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b == e) {
        out = 0;
        return true;
    }
    const std::string t = text.substr(b, e - b);
    bool digit = false;
    for (char c : t) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            digit = true;
        else if (c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E')
            return false;
    }
    if (!digit) return false;
    char* end = nullptr;
    out = std::strtod(t.c_str(), &end);
    return end == t.c_str() + t.size();
}

std::int64_t whole(double v) { return static_cast<std::int64_t>(std::trunc(v)); }

// Reads a body back field by field for the developer dump.
class BodyReader {
public:
    explicit BodyReader(const platform::amf::ByteArray& b) : mB(b) {}
    std::uint64_t u(std::size_t n) {
        need(n);
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(mB[mPos + i]) << (8 * i);
        mPos += n;
        return v;
    }
    // Ids are skipped, never shown.
    std::string hidden(std::size_t n) {
        need(n);
        mPos += n;
        return "[скрыт]";
    }
    std::string hex(std::size_t n) {
        need(n);
        std::ostringstream s;
        for (std::size_t i = 0; i < n; ++i) s << std::hex << static_cast<int>(mB[mPos + i]) << ' ';
        mPos += n;
        return s.str();
    }
    std::string cstr() {
        for (std::size_t i = mPos; i < mB.size(); ++i) {
            if (mB[i] == 0) {
                std::string s(mB.begin() + static_cast<std::ptrdiff_t>(mPos),
                              mB.begin() + static_cast<std::ptrdiff_t>(i));
                mPos = i + 1;
                return s;
            }
        }
        throw std::out_of_range("end of body");
    }

private:
    void need(std::size_t n) const {
        if (mB.size() - mPos < n) throw std::out_of_range("end of body");
    }
    const platform::amf::ByteArray& mB;
    std::size_t mPos = 0;
};

}  // namespace

OStatisticCorvantis::OStatisticCorvantis(game::OGame* game, std::string appId, std::string serverUrl)
    : OStatisticSystem(game), mAppID(std::move(appId)), mServerURL(std::move(serverUrl)) {
    mUniqueDeviceId = SystemInfo::uniqueDeviceId().value_or("");
    if (mAppID.empty()) {
        Log::w("Система статистики Corvantis не будет использоваться т.к. не указан cvt-stats-id");
        mBlocked = true;
    } else if (mUniqueDeviceId.empty()) {
        Log::w("Система статистики Corvantis не будет использоваться т.к. не возможно получить System.uniqueDeviceId");
        mBlocked = true;
    }
    if (mBlocked) return;
    LoadCache();
    doResumeSession();
    mSessionTime = 0;
    mTicker = std::make_shared<Ticker>(this);
    if (auto* juggler = engine::OEngine::juggler()) juggler->add(mTicker);
}

OStatisticCorvantis::~OStatisticCorvantis() {
    *mAlive = false;
    if (mInFlight && mChannel) mChannel->cancel();
    if (mTicker) {
        mTicker->owner = nullptr;
        if (auto* juggler = engine::OEngine::juggler()) juggler->remove(mTicker);
    }
}

// ---- field derivations

std::uint32_t OStatisticCorvantis::FORMAT_APP_VERSION(const std::string& version) {
    std::uint64_t parts[3] = {0, 0, 0};
    std::size_t pos = 0;
    for (int i = 0; i < 3 && pos <= version.size(); ++i) {
        const std::size_t dot = version.find('.', pos);
        const std::string part = version.substr(pos, dot == std::string::npos ? std::string::npos : dot - pos);
        if (part.empty() || !std::isdigit(static_cast<unsigned char>(part[0]))) return 0;
        std::uint64_t v = 0;
        for (char c : part) {
            if (!std::isdigit(static_cast<unsigned char>(c))) break;
            v = (v * 10 + static_cast<std::uint64_t>(c - '0')) & 0xFFFFFFFFull;
        }
        parts[i] = v;
        if (dot == std::string::npos) break;
        pos = dot + 1;
    }
    return static_cast<std::uint32_t>((parts[0] * 1000000 + parts[1] * 1000 + parts[2]) & 0xFFFFFFFFull);
}

std::string OStatisticCorvantis::FORMAT_OS_VERSION(const std::string& osText) {
    if (lower(osText).find("iphone") == std::string::npos) return osText;
    const std::size_t blank = osText.rfind(' ');
    return blank == std::string::npos ? std::string() : osText.substr(0, blank);
}

std::string OStatisticCorvantis::FORMAT_DEVICE_MODEL(const std::string& osText) {
    const std::string l = lower(osText);
    if (l.find("iphone") != std::string::npos) {
        const std::size_t blank = osText.rfind(' ');
        return blank == std::string::npos ? osText : osText.substr(blank + 1);
    }
    if (l.find("windows") != std::string::npos) return "PC";
    return osText;
}

std::string OStatisticCorvantis::FORMAT_LOCALIZATION(const std::string& language) {
    std::string out = language;
    std::replace(out.begin(), out.end(), '-', '_');
    return out;
}

std::string OStatisticCorvantis::FORMAT_MAGAZINE(int platformId) {
    switch (platformId) {
        case 2:
        case 3: return "ios";
        case 5: return "android";
        case 6: return "amazon";
        case 7: return "blackberry";
        case 8: return "samsung";
        default: return "unknown";
    }
}

double OStatisticCorvantis::GET_DATE_UTC() { return static_cast<double>(wallClock().utcMs()); }

// The local-time field as the protocol defines it: UTC plus the offset that
// leads from local time to UTC (so UTC+3 sends UTC - 3 h). The server reads
// the field this way; it is kept as it is for the server's sake.
double OStatisticCorvantis::GET_DATE_LOCAL() {
    const auto& clock = wallClock();
    return static_cast<double>(clock.utcMs()) + static_cast<double>(clock.timezoneOffsetMinutes()) * 60000.0;
}

OStatisticCorvantis::Id OStatisticCorvantis::GENERATE_ID() {
    Id id{};
    randomBytes(id.data(), id.size());
    return id;
}

double OStatisticCorvantis::toNumber(const Value& value) {
    double out = -1;
    if (value.isNumber())
        out = value.asNumber();
    else if (value.isBool())
        out = value.asBool() ? 1 : 0;
    else if (value.isNull())
        out = 0;
    else if (value.isString() && !decimal(value.asString(), out))
        out = -1;
    return std::isfinite(out) ? out : -1;
}

std::uint32_t OStatisticCorvantis::runningVersion() const { return FORMAT_APP_VERSION(SystemInfo::appVersion()); }

std::string OStatisticCorvantis::deviceId() const { return SystemInfo::uniqueDeviceId().value_or(mUniqueDeviceId); }

std::string OStatisticCorvantis::queueFileName() const { return OConfiguration::prGameName() + FILE_SUFFIX; }

// ---- packs and bodies

OStatisticCorvantis::ByteArray OStatisticCorvantis::addUniform(const PackageType& type, const ByteArray& body) {
    ByteArray out;
    W::writeByte(out, type.type);
    W::writeShort(out, type.format);
    if (type.type == PACKAGE_SPLITTER.type) {
        W::writeId(out, mCache.idInstall);
    } else {
        W::writeId(out, mCache.idUpdate);
        W::writeId(out, type.type == PACKAGE_INSTALL_UPDATE.type ? mCache.idInstall : mCache.idSession.value_or(Id{}));
    }
    W::writeInt(out, mCache.idPack);
    out.insert(out.end(), body.begin(), body.end());
    ++mCache.idPack;
    if (mCache.idPack > mCache.idPackLimit) {
        mCache.idPackLimit = mCache.idPack + PACK_ID_RESERVE;
        mReserveWanted = true;
    }
    return out;
}

OStatisticCorvantis::ByteArray OStatisticCorvantis::addHeader(const Group& packs) const {
    ByteArray header;
    W::writeShort(header, PROTOCOL_VERSION);
    W::writeUTFBytes(header, mAppID);
    W::writeInt(header, runningVersion());
    W::writeUTFBytes(header, deviceId());
    W::writeShort(header, static_cast<std::int64_t>(packs.size()));
    std::uint32_t sum = 0;
    for (auto b : header) sum += b;
    for (const auto& p : packs)
        for (auto b : p) sum += b;
    ByteArray body;
    body.reserve(4 + header.size() + groupSize(packs));
    W::writeInt(body, sum);
    body.insert(body.end(), header.begin(), header.end());
    for (const auto& p : packs) body.insert(body.end(), p.begin(), p.end());
    return body;
}

bool OStatisticCorvantis::Read(const ByteArray& body) {
    const std::string frame(60, '=');
    std::vector<std::string> lines;
    try {
        BodyReader r(body);
        lines.push_back(frame);
        lines.push_back("checksum: " + std::to_string(r.u(4)));
        lines.push_back("protocol: " + std::to_string(r.u(2)));
        lines.push_back("application: " + r.cstr());
        lines.push_back("version: " + std::to_string(r.u(4)));
        r.cstr();
        lines.push_back("device: [скрыт]");
        const auto count = r.u(2);
        lines.push_back("packs: " + std::to_string(count));
        for (std::uint64_t i = 0; i < count; ++i) {
            const auto type = r.u(1);
            lines.push_back("type: " + std::to_string(type));
            lines.push_back("format: " + std::to_string(r.u(2)));
            if (type > PACKAGE_EVENT.type) return false;
            lines.push_back("id: " + r.hidden(8));
            if (type != PACKAGE_SPLITTER.type) lines.push_back("id: " + r.hidden(8));
            lines.push_back("pack: " + std::to_string(r.u(4)));
            switch (type) {
                case 0:
                    lines.push_back("kind: " + std::to_string(r.u(1)));
                    lines.push_back("time: " + r.hex(8));
                    lines.push_back("local time: " + r.hex(8));
                    lines.push_back("jailbroken: " + std::to_string(r.u(1)));
                    lines.push_back("version: " + std::to_string(r.u(4)));
                    lines.push_back("platform: " + r.cstr());
                    lines.push_back("os: " + r.cstr());
                    lines.push_back("model: " + r.cstr());
                    lines.push_back("locale: " + r.cstr());
                    lines.push_back("store: " + r.cstr());
                    break;
                case 1:
                case 2:
                    lines.push_back("time: " + r.hex(8));
                    lines.push_back("local time: " + r.hex(8));
                    if (type == 2) lines.push_back("length: " + std::to_string(r.u(4)));
                    break;
                case 3: lines.push_back("split: " + r.cstr()); break;
                default: {
                    lines.push_back("event: " + r.cstr());
                    lines.push_back("time: " + r.hex(8));
                    lines.push_back("local time: " + r.hex(8));
                    lines.push_back("active time: " + std::to_string(r.u(4)));
                    const auto n = r.u(4);
                    lines.push_back("parameters: " + std::to_string(n));
                    for (std::uint64_t k = 0; k < n; ++k) {
                        const std::string key = r.cstr();
                        lines.push_back(key + ": " + r.hex(8));
                    }
                }
            }
        }
        lines.push_back(frame);
    } catch (const std::out_of_range&) {
        return false;
    }
    for (const auto& l : lines) Log::st(l);
    return true;
}

// ---- the state and its file

void OStatisticCorvantis::createCache() {
    mCache = Cache{};
    mCache.idInstall = GENERATE_ID();
    mCache.idUpdate = mCache.idInstall;
    mCache.installDate = GET_DATE_UTC();
    mCache.appVersion = runningVersion();
}

bool OStatisticCorvantis::decodeCache(const ByteArray& bytes) {
    Value root;
    try {
        root = platform::amf::decode(bytes);
    } catch (const std::exception&) {
        return false;
    }
    if (!root.isObject()) return false;
    const Value& c = root;
    Cache cache;
    double idPack = 0, limit = 0, version = 0;
    if (!readId(c["idInstall"], cache.idInstall) || !readId(c["idUpdate"], cache.idUpdate)) return false;
    if (!c["installDate"].isNumber() || !std::isfinite(c["installDate"].asNumber())) return false;
    cache.installDate = c["installDate"].asNumber();
    if (!readCount(c["idPack"], idPack) || idPack > 4294967295.0) return false;
    if (c["idPackLimit"].isNumber() && readCount(c["idPackLimit"], limit) && limit <= 4294967295.0)
        idPack = std::max(idPack, limit);
    // Ids up to the reservation may have gone out before the run ended.
    cache.idPack = static_cast<std::uint32_t>(idPack);
    cache.idPackLimit = cache.idPack;
    if (!readCount(c["playTime"], cache.playTime)) cache.playTime = 0;
    if (readCount(c["appVersion"], version) && version <= 4294967295.0)
        cache.appVersion = static_cast<std::uint32_t>(version);
    cache.waitingPacks = readGroups(c["waitingPacks"]);
    cache.sendingPacks = readGroups(c["sendingPacks"]);
    root.releaseGraph();
    mCache = std::move(cache);
    return true;
}

void OStatisticCorvantis::moveAside(const std::string& fileName) {
    const OFile file = OFileSystem::resolvePath(fileName, OFileSystem::DIR_DOCUMENTS);
    if (!file) return;
    std::filesystem::path target = *file;
    target += ".damaged";
    std::error_code ec;
    std::filesystem::rename(*file, target, ec);
    if (ec)
        Log::e("[OStatisticCorvantis] Файл очереди статистики " + fileName + " не читается и не может быть отложен (" +
               ec.message() + ").");
    else
        Log::e("[OStatisticCorvantis] Файл очереди статистики " + fileName + " не читается, он перенесён в " +
               target.filename().string() + ".");
}

void OStatisticCorvantis::LoadCache() {
    const std::string name = queueFileName();
    OFileSystem::discardTemporary(name, OFileSystem::DIR_DOCUMENTS);
    auto status = OFileSystem::ReadStatus::Missing;
    Value bytes = OFileSystem::readFile(name, OFileSystem::DATATYPE_BYTEARRAY, OFileSystem::DIR_DOCUMENTS, status);
    if (status == OFileSystem::ReadStatus::Missing) {
        createCache();
        mIsInstall = true;
    } else if (status != OFileSystem::ReadStatus::Ok || !bytes.isByteArray() || !decodeCache(bytes.asByteArray())) {
        moveAside(name);
        createCache();
    }
    const std::uint32_t version = runningVersion();
    if (!mIsInstall && mCache.appVersion != version) {
        mCache.appVersion = version;
        mCache.idUpdate = GENERATE_ID();
        mIsUpdate = true;
    }
    trimQueue();
    if (!mCache.sendingPacks.empty()) {
        Log::st("Founded packages in sending store -> Send");
        Send();
    }
    if (mIsInstall || mIsUpdate) {
        ByteArray body;
        W::writeByte(body, mIsInstall ? 0 : 1);
        W::writeDouble(body, GET_DATE_UTC());
        W::writeDouble(body, GET_DATE_LOCAL());
        W::writeByte(body, SystemInfo::jailBroken() ? 1 : 0);
        W::writeInt(body, version);
        W::writeUTFBytes(body, upper(SystemInfo::os()));
        const std::string osText = SystemInfo::platformOs();
        W::writeUTFBytes(body, FORMAT_OS_VERSION(osText));
        W::writeUTFBytes(body, FORMAT_DEVICE_MODEL(osText));
        W::writeUTFBytes(body, FORMAT_LOCALIZATION(platform::runtime::DeviceInfo::preferredLocale()));
        W::writeUTFBytes(body, FORMAT_MAGAZINE(OConfiguration::prPlatformId()));
        pushPack(addUniform(PACKAGE_INSTALL_UPDATE, body));
    }
}

void OStatisticCorvantis::SaveCache(bool closing) {
    if (closing) mCache.idPackLimit = mCache.idPack;
    mReserveWanted = false;
    Value c = Value::object();
    c["idInstall"] = idValue(mCache.idInstall);
    c["idUpdate"] = idValue(mCache.idUpdate);
    c["installDate"] = number(mCache.installDate);
    c["idPack"] = number(mCache.idPack);
    c["idPackLimit"] = number(mCache.idPackLimit);
    c["playTime"] = number(mCache.playTime);
    c["appVersion"] = number(mCache.appVersion);
    c["waitingPacks"] = groupsValue(mCache.waitingPacks);
    c["sendingPacks"] = groupsValue(mCache.sendingPacks);
    if (mCache.sessionStart) c["sessionStart"] = number(*mCache.sessionStart);
    if (mCache.idSession) c["idSession"] = idValue(*mCache.idSession);
    OFileSystem::saveFile(queueFileName(), OFileSystem::DATATYPE_BYTEARRAY, Value::byteArray(platform::amf::encode(c)),
                          OFileSystem::DIR_DOCUMENTS);
    c.releaseGraph();
}

// Oldest groups go first; the file and the memory stay bounded while the
// server cannot be reached.
void OStatisticCorvantis::trimQueue() {
    auto& sending = mCache.sendingPacks;
    const std::size_t total = sending.size() + mCache.waitingPacks.size();
    if (total <= QUEUE_LIMIT) return;
    const std::size_t drop = std::min(total - QUEUE_LIMIT, sending.size());
    sending.erase(sending.begin(), sending.begin() + static_cast<std::ptrdiff_t>(drop));
    Log::w("[OStatisticCorvantis] Очередь статистики переполнена: удалено старых групп: " + std::to_string(drop) + ".");
}

// ---- queue and sending

void OStatisticCorvantis::pushPack(ByteArray pack) {
    auto& waiting = mCache.waitingPacks;
    if (waiting.empty()) waiting.emplace_back();
    if (!waiting.back().empty() && groupSize(waiting.back()) + pack.size() > PACKAGE_LIMIT) {
        if (waiting.size() >= FLUSH_PACKAGE_LENGTH) {
            Log::st("Package limit -> Flush");
            Flush();
        }
        waiting.emplace_back();
    }
    waiting.back().push_back(std::move(pack));
    if (mReserveWanted) SaveCache();
}

void OStatisticCorvantis::Flush() {
    if (mBlocked) return;
    for (auto& g : mCache.waitingPacks)
        if (!g.empty()) mCache.sendingPacks.push_back(std::move(g));
    mCache.waitingPacks.clear();
    Log::st("Moved packs -> Send");
    trimQueue();
    SaveCache();
    Send();
}

void OStatisticCorvantis::Send() {
    auto& sending = mCache.sendingPacks;
    while (!sending.empty()) {
        ByteArray body = addHeader(sending.front());
        if (develop::Developer::enabled && !Read(body)) {
            sending.erase(sending.begin());
            Log::st("Error in package -> Send");
            continue;
        }
        // One channel: a new send abandons the post in flight.
        if (mInFlight && mChannel) mChannel->cancel();
        mInFlight = false;
        const std::uint64_t generation = ++mGeneration;
        mChannel = OStatisticTransport::installed();
        // No address or no channel: nothing is sent, the groups wait.
        if (!mChannel || mServerURL.empty()) return;
        std::weak_ptr<bool> alive = mAlive;
        const bool started = mChannel->post(mServerURL, CONTENT_TYPE, body,
                                            [this, alive, generation](const OStatisticTransport::Reply& reply) {
                                                const auto a = alive.lock();
                                                if (a && *a) onReply(generation, reply);
                                            });
        // Kept for the next flush, like a failed post.
        if (!started) {
            Log::st("Sending error: the request could not be started");
            return;
        }
        mInFlight = true;
        return;
    }
}

void OStatisticCorvantis::onReply(std::uint64_t generation, const OStatisticTransport::Reply& reply) {
    if (generation != mGeneration || !mInFlight) return;
    mInFlight = false;
    using Kind = OStatisticTransport::Reply::Kind;
    if (reply.kind == Kind::Answer && reply.isText && lower(reply.text) == "ok") {
        if (!mCache.sendingPacks.empty()) mCache.sendingPacks.erase(mCache.sendingPacks.begin());
        Log::st("Sending completed -> Send");
        // A group the server took is never sent again, even after a kill.
        SaveCache();
        Send();
        return;
    }
    // Any other answer or a failed post: the group stays first and goes again
    // with the next flush (or the next start).
    if (reply.kind == Kind::Answer)
        Log::st(std::string("Sending error") + (reply.isText ? ": " + reply.text : "."));
    else
        Log::st("Sending error: " + reply.error);
}

// ---- sessions and clocks

void OStatisticCorvantis::doResumeSession() {
    if (mBlocked) return;
    mSessionEnabled = true;
    const double utc = GET_DATE_UTC();
    mCache.sessionStart = utc;
    mCache.idSession = GENERATE_ID();
    ByteArray body;
    W::writeDouble(body, utc);
    W::writeDouble(body, GET_DATE_LOCAL());
    pushPack(addUniform(PACKAGE_START_SESSION, body));
    if (mIsInstall || mIsUpdate) {
        Value p = Value::object();
        p["version"] = number(runningVersion());
        logEvent(mIsInstall ? EVENT_INSTALL : EVENT_UPDATE, p);
        mIsInstall = mIsUpdate = false;
    }
    Value p = Value::object();
    p["first"] = Value(mIsFirstSession ? 1 : 0);
    logEvent(EVENT_START_SESSION, p);
    mIsFirstSession = false;
    mAutoFlushTimer = AUTO_FLUSH;
}

void OStatisticCorvantis::doPauseSession() {
    if (mBlocked || !mCache.sessionStart || !mCache.idSession) return;
    mSessionEnabled = false;
    const double utc = GET_DATE_UTC();
    const std::int64_t length = whole((utc - *mCache.sessionStart) / 1000.0);
    logEvent(EVENT_CLOSE_SESSION);
    ByteArray body;
    W::writeDouble(body, utc);
    W::writeDouble(body, GET_DATE_LOCAL());
    W::writeInt(body, length);
    pushPack(addUniform(PACKAGE_END_SESSION, body));
    mCache.sessionStart.reset();
    mCache.idSession.reset();
    SaveCache(true);
}

void OStatisticCorvantis::advanceTime(double time) {
    if (mBlocked || !mSessionEnabled) return;
    mSessionTime += time;
    mCache.playTime += time;
    mAutoFlushTimer -= time;
    if (mAutoFlushTimer <= 0) {
        Log::st("Timeout -> Flush");
        Flush();
        mAutoFlushTimer = AUTO_FLUSH;
    }
}

// ---- events

void OStatisticCorvantis::logEvent(const std::string& name, Value parameters) {
    if (mBlocked || !mCache.idSession) return;
    // A map is a plain object; anything else is replaced by a new one.
    if (!parameters.isObject() || !parameters.asObject().traits().dynamic) parameters = Value::object();
    parameters["t_log_cal"] = number(static_cast<double>(whole((GET_DATE_UTC() - mCache.installDate) / 1000.0)));
    parameters["t_log_play"] = number(static_cast<double>(whole(mCache.playTime)));
    const auto& object = parameters.asObject();
    std::vector<std::pair<std::string, double>> pairs;
    const auto& sealed = object.traits().sealed;
    for (std::size_t i = 0; i < sealed.size() && i < object.sealedValues().size(); ++i)
        pairs.emplace_back(sealed[i], toNumber(object.sealedValues()[i]));
    for (const auto& [key, value] : object.dynamicMembers()) pairs.emplace_back(key, toNumber(value));
    ByteArray body;
    W::writeUTFBytes(body, name);
    W::writeDouble(body, GET_DATE_UTC());
    W::writeDouble(body, GET_DATE_LOCAL());
    W::writeInt(body, whole(mSessionTime));
    W::writeInt(body, static_cast<std::int64_t>(pairs.size()));
    for (const auto& [key, value] : pairs) {
        W::writeUTFBytes(body, key);
        W::writeDouble(body, value);
    }
    pushPack(addUniform(PACKAGE_EVENT, body));
}

void OStatisticCorvantis::clickButton(const Code& button, const Args& values) {
    if (mBlocked) return;
    const auto value = [&](std::size_t i) { return i < values.size() ? values[i] : Value(); };
    Value p = Value::object();
    if (isPlainButton(button)) {
        p["type"] = Value(button.code);
        logEvent("btn_click", p);
    } else if (button == BUTTON_PLAY) {
        if (mIsPlayPressed) return;
        mIsPlayPressed = true;
        logEvent("play_started");
    } else if (button == BUTTON_BANNER_IN_MOREGAMES) {
        p["id"] = value(0);
        p["position"] = value(1);
        logEvent("click_moregames", p);
    } else if (button == BUTTON_BANNER_IN_GAME) {
        p["id"] = value(0);
        logEvent("click_ingame", p);
    } else if (button == BUTTON_RATE_IN_RATE) {
        if (mGameLevel == -1) mGameLevel = mGame ? mGame->prLevel() : 0;
        p["type"] = Value(1);
        p["level"] = Value(mGameLevel);
        logEvent("click_rate", p);
    } else if (button == BUTTON_SKIP_IN_RATE) {
        p["type"] = Value(2);
        logEvent("click_rate", p);
    } else if (button == BUTTON_CANCEL_IN_RATE) {
        p["type"] = Value(0);
        logEvent("click_rate", p);
    }
}

void OStatisticCorvantis::showedWindow(const Code& window) {
    if (mBlocked) return;
    if (!isAdWindow(window)) return;
    Value p = Value::object();
    p["type"] = Value(window.code);
    logEvent("ad_showed", p);
}

void OStatisticCorvantis::doGameLoaded(int, const std::string& language) {
    if (mBlocked) return;
    logEvent("game_loaded");
    mCurrentLanguage = language;
}

void OStatisticCorvantis::doNameEntered() {
    if (mBlocked) return;
    const Value entered = getProperty("name_entered");
    if (entered.isBool() && entered.asBool()) return;
    logEvent("name_entered");
    setProperty("name_entered", true);
}

void OStatisticCorvantis::doLanguageChanged(const std::string& language) {
    if (mBlocked || language == mCurrentLanguage) return;
    logEvent("language_changed");
    mCurrentLanguage = language;
}

void OStatisticCorvantis::doStartLevel(int gameLevel, int realLevel, bool hasOpponent) {
    if (mBlocked) return;
    Value p = Value::object();
    p["level"] = Value(gameLevel);
    p["opponent"] = Value(hasOpponent ? 1 : 0);
    logEvent("level_started", p);
    mGameLevel = gameLevel;
    mRealLevel = realLevel;
    mHasOpponent = hasOpponent;
    mLevelTime = getTimer();
}

void OStatisticCorvantis::doEndLevel(bool isWin, bool isHasBonus) {
    if (mBlocked || mLevelTime < 0) return;
    const bool bonus = isHasBonus && mHasOpponent;
    Value p = Value::object();
    p["level"] = Value(mGameLevel);
    p["time"] = number(static_cast<double>(whole((getTimer() - mLevelTime) / 1000.0)));
    p["status"] = Value(isWin ? (bonus ? 0 : 1) : 2);
    logEvent("level_complete", p);
    mLevelTime = -1;
}

void OStatisticCorvantis::doCustomEvent(const std::string& name, const Value& parameters, int interval) {
    if (mBlocked) return;
    Value p = parameters;
    if (interval > 0) {
        if (!p.isObject() || !p.asObject().traits().dynamic) p = Value::object();
        p["time"] = number(static_cast<double>(interval / 1000));
    }
    logEvent(name, p);
}

void OStatisticCorvantis::doSetSplitter(const std::string& name) {
    if (mBlocked) return;
    ByteArray body;
    W::writeUTFBytes(body, name);
    pushPack(addUniform(PACKAGE_SPLITTER, body));
}

}  // namespace engine::core
