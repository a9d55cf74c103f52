#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/OStatisticSystem.h"
#include "engine/core/OStatisticTransport.h"
#include "engine/core/OStatisticWriter.h"
#include "platform/amf/ByteArray.h"

namespace engine::core {

// The maker's statistics back end. Every report becomes a small packed
// record (a pack); packs gather into groups of at most PACKAGE_LIMIT bytes,
// groups are posted one at a time and leave the queue when the server answers
// "ok". The queue lives in the documents folder between runs.
//
// Without an application id, or when the device gives no unique id, it warns
// and stays switched off for the run.
class OStatisticCorvantis : public OStatisticSystem {
public:
    using ByteArray = platform::amf::ByteArray;
    using Id = OStatisticWriter::Id;
    using Group = std::vector<ByteArray>;

    static constexpr int PROTOCOL_VERSION = 6;
    static constexpr std::size_t PACKAGE_LIMIT = 1024;
    static constexpr std::size_t FLUSH_PACKAGE_LENGTH = 4;
    static constexpr double AUTO_FLUSH = 180;
    // Most groups kept for sending; beyond it the oldest go.
    static constexpr std::size_t QUEUE_LIMIT = 256;
    // Pack ids reserved on disk ahead of use, so that a run that ends
    // without a session close never hands the same ids out again.
    static constexpr std::uint32_t PACK_ID_RESERVE = 64;

    static inline const std::string EVENT_INSTALL = "install";
    static inline const std::string EVENT_UPDATE = "update";
    static inline const std::string EVENT_START_SESSION = "startSession";
    static inline const std::string EVENT_CLOSE_SESSION = "closeSession";
    static inline const std::string CONTENT_TYPE = "application/octet-stream";
    static inline const std::string FILE_SUFFIX = "_stats.dat";

    // Engine-internal pack types: the type and the format.
    struct PackageType {
        std::uint8_t type;
        std::int16_t format;
    };
    static constexpr PackageType PACKAGE_INSTALL_UPDATE{0, 0};
    static constexpr PackageType PACKAGE_START_SESSION{1, 0};
    static constexpr PackageType PACKAGE_END_SESSION{2, 0};
    static constexpr PackageType PACKAGE_SPLITTER{3, 0};
    static constexpr PackageType PACKAGE_EVENT{4, 0};

    OStatisticCorvantis(game::OGame* game, std::string appId, std::string serverUrl);
    ~OStatisticCorvantis() override;

    const std::string& appId() const { return mAppID; }
    const std::string& serverUrl() const { return mServerURL; }
    bool isBlocked() const { return mBlocked; }

    // Steps the clocks; the main juggler calls it every frame.
    void advanceTime(double time);

    void clickButton(const Code& button, const Args& values) override;
    void showedWindow(const Code& window) override;
    void doGameLoaded(int platform, const std::string& language) override;
    void doNameEntered() override;
    void doLanguageChanged(const std::string& language) override;
    void doStartLevel(int gameLevel, int realLevel, bool hasOpponent) override;
    void doEndLevel(bool isWin, bool isHasBonus) override;
    void doCustomEvent(const std::string& name, const Value& parameters, int interval) override;
    void doSetSplitter(const std::string& name) override;

    // Field derivations of the protocol.
    // "a.b.c" as a * 1 000 000 + b * 1 000 + c; 0 when a part is not a number.
    static std::uint32_t FORMAT_APP_VERSION(const std::string& version);
    static std::string FORMAT_OS_VERSION(const std::string& osText);
    static std::string FORMAT_DEVICE_MODEL(const std::string& osText);
    static std::string FORMAT_LOCALIZATION(const std::string& language);
    static std::string FORMAT_MAGAZINE(int platformId);
    static double GET_DATE_UTC();
    static double GET_DATE_LOCAL();
    static Id GENERATE_ID();
    // A parameter value as the number it travels as.
    static double toNumber(const Value& value);

    // The complete pack of a type with its body; advances the pack counter.
    ByteArray addUniform(const PackageType& type, const ByteArray& body);
    // The complete POST body of a group.
    ByteArray addHeader(const Group& packs) const;
    // Reads a body back and writes its fields to the statistics log (the
    // device id and the pack ids hidden); false when it ends early or holds
    // an unknown pack type.
    static bool Read(const ByteArray& body);

    // The state, for the developer tools and tests.
    const std::vector<Group>& waitingPacks() const { return mCache.waitingPacks; }
    const std::vector<Group>& sendingPacks() const { return mCache.sendingPacks; }
    bool isSessionEnabled() const { return mSessionEnabled; }
    double sessionTime() const { return mSessionTime; }
    double playTime() const { return mCache.playTime; }
    std::uint32_t nextPackId() const { return mCache.idPack; }
    const Id& installId() const { return mCache.idInstall; }
    const Id& updateId() const { return mCache.idUpdate; }
    std::optional<Id> sessionId() const { return mCache.idSession; }
    bool isSending() const { return mInFlight; }
    std::string queueFileName() const;

    // Moves every waiting group to the sending list and posts the first.
    void Flush();

protected:
    void doResumeSession() override;
    void doPauseSession() override;

private:
    struct Cache {
        Id idInstall{};
        Id idUpdate{};
        double installDate = 0;
        std::uint32_t idPack = 0;
        // Every id below it may have been handed out.
        std::uint32_t idPackLimit = 0;
        double playTime = 0;
        std::uint32_t appVersion = 0;
        std::vector<Group> waitingPacks;
        std::vector<Group> sendingPacks;
        std::optional<double> sessionStart;
        std::optional<Id> idSession;
    };
    struct Ticker;

    void LoadCache();
    void createCache();
    bool decodeCache(const ByteArray& bytes);
    void moveAside(const std::string& fileName);
    // At a close, the reservation ends with the ids handed out.
    void SaveCache(bool closing = false);
    void pushPack(ByteArray pack);
    void logEvent(const std::string& name, Value parameters = Value::null());
    void Send();
    void onReply(std::uint64_t generation, const OStatisticTransport::Reply& reply);
    void trimQueue();
    std::uint32_t runningVersion() const;
    std::string deviceId() const;

    std::string mAppID;
    std::string mServerURL;
    std::string mUniqueDeviceId;
    Cache mCache;
    bool mSessionEnabled = false;
    double mSessionTime = 0;
    bool mBlocked = false;
    double mAutoFlushTimer = AUTO_FLUSH;
    bool mIsInstall = false;
    bool mIsUpdate = false;
    bool mIsFirstSession = true;
    bool mIsPlayPressed = false;
    std::string mCurrentLanguage;
    int mGameLevel = -1;
    int mRealLevel = 0;
    double mLevelTime = -1;
    bool mHasOpponent = false;
    bool mReserveWanted = false;

    // The request channel: the post in flight and how to tell its reply.
    std::shared_ptr<OStatisticTransport> mChannel;
    bool mInFlight = false;
    std::uint64_t mGeneration = 0;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    std::shared_ptr<Ticker> mTicker;
};

}  // namespace engine::core
