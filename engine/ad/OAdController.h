#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "engine/events/OEventDispatcher.h"

namespace engine::ad {

// The cross-promotion controller: one per run, made by init. It starts from
// the shipped list, asks the promotion server for the current one, fetches
// the images it lacks into a staging folder and installs a complete set into
// its cache folder.
class OAdController : public events::OEventDispatcher {
public:
    // One advertised game; keys per image kind ("icon", "screen") hold the
    // image's address, keys per caption kind the caption.
    using GameData = std::map<std::string, std::string>;
    struct Game {
        int id = -1;
        GameData data;
    };

    // A platform id of 0 means the configuration's platform id. The folders
    // default to "ad/<platform>" in the application folder and "ad/" in the
    // device's cache folder.
    OAdController(std::int32_t gameId, std::int32_t platformId, std::string serverUrl);
    OAdController(std::int32_t gameId, std::int32_t platformId, std::string serverUrl,
                  std::filesystem::path appAdDir, std::filesystem::path adDir);
    ~OAdController() override;

    // Makes the controller the first time; later calls change nothing.
    static void init(std::int32_t gameId, std::int32_t platformId, const std::string& serverUrl);
    // The controller, or null before init.
    static OAdController* instanse();

    std::int32_t gameId() const { return mGameId; }
    std::int32_t gamePlatformId() const { return mGamePlatformId; }
    const std::string& serverUrl() const { return mServerUrl; }

    // The featured game (weighted among games with a "screen" image), or none.
    std::optional<Game> getGameDataRandom() const;
    // Every game once, in weighted random order; none before a list loaded.
    std::optional<std::vector<Game>> getGameListRandom() const;

    // Asks the server for the list and starts a download pass.
    void UpdateCache();

    const std::filesystem::path& cacheDir() const { return mCacheDir; }
    const std::filesystem::path& appAdDir() const { return mAppAdDir; }
    const std::filesystem::path& newDir() const { return mNewDir; }
    bool hasList() const { return mMoreGamesXML != nullptr; }

    // Image ids become file names: letters, digits, "_" and "-" only.
    static bool isImageId(const std::string& id);
    // Links a tap may open: http(s) and store addresses.
    static bool isOpenableUrl(const std::string& url);
    // A list document read from outside bytes; none when it does not parse,
    // has no root, nests deeper than kListMaxDepth or holds more than
    // kListMaxNodes nodes.
    static std::unique_ptr<pugi::xml_document> parseList(std::string_view text);
    // The list as it is written to the cache folder: no indentation, so its
    // size follows the document's.
    static std::string listText(const pugi::xml_document& doc);
    static constexpr std::size_t kListMaxDepth = 16;
    static constexpr std::size_t kListMaxNodes = 20000;

    // Engine-internal: forgets the controller (tests, engine restart).
    static void reset();
    // Tests: whether background work may go on; the resource manager's rule
    // when empty. Random fractions in [0, 1) likewise.
    static void setMayContinue(std::function<bool()> rule);
    static void setRandom(std::function<double()> random);

private:
    void start();
    void loadListXML();
    void listLoaded(const std::string& text);
    void listFailed();
    void loadNextImage();
    void advance();
    void loadingComplete();
    void onWaiting();
    std::optional<Game> getGameData(int id) const;

    std::int32_t mGameId;
    std::int32_t mGamePlatformId;
    std::string mServerUrl;
    std::filesystem::path mAppAdDir, mAdDir, mCacheDir, mNewDir;

    std::unique_ptr<pugi::xml_document> mMoreGamesXML;
    std::unique_ptr<pugi::xml_document> mTempXML;
    unsigned mCurrentGameNo = 0, mCurrentImageNo = 0;
    std::set<std::string> mMastHave;
    bool mNeedUpdateCache = false;
    int mWaitTicksLeft = 9999;
    std::uint64_t mRefreshTimer = 0, mWaitTimer = 0;
    std::uint64_t mLoader = 0, mImageLoader = 0;
    // Ends callbacks that arrive after the controller has gone.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace engine::ad
