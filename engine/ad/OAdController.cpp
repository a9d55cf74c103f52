/*
 * Keeps a local set of advertised games, an XML list plus .jpg images, and refreshes it from a
 * server. start picks the folder to read from and loads its list; UpdateCache requests a new list,
 * and loadNextImage and advance walk its images one at a time, staging downloads in the "new"
 * folder. loadingComplete copies the staged files into the cache, deletes what the new list does
 * not name and reloads the list. Until then the getters answer from the old list. Timer and
 * network callbacks hold a weak reference to mAlive and do nothing once the controller is gone.
 */
#include "engine/ad/OAdController.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/core/OConfiguration.h"
#include "engine/core/OFileSystem.h"
#include "engine/core/OTimer.h"
#include "engine/description/OResourseManager.h"
#include "engine/events/OEvent.h"
#include "engine/utils/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/DeviceInfo.h"

namespace engine::ad {

namespace fs = std::filesystem;

namespace {

const std::string sAdPath = "ad/";
const std::string sFileType = ".jpg";
const std::string sXMLName = "list.xml";
// In minutes: the constructor multiplies it by 60 * 1000, so 30 becomes a timer interval of
// 1,800,000 ms.
constexpr double sAutoUpdateInterval = 30;
const std::string sURLGames = "/game-server/ad-system/get-ads/{game-id}/{platform-id}/{locale}/{last-updated}";
const std::string sURLGetImage = "/game-server/ad-system/get-image?id={id}";
// The list limit holds for the file on disk, for the server's reply and once more inside
// parseList, so a list is bounded whichever way it comes in.
constexpr std::size_t kListCap = 1024 * 1024;
constexpr std::size_t kImageCap = 4 * 1024 * 1024;

std::shared_ptr<OAdController>& instance() {
    static std::shared_ptr<OAdController> s;
    return s;
}
// An empty function means the built-in behaviour: mayContinue then asks the resource manager, and
// randomFraction uses its own generator.
std::function<bool()>& mayContinueRule() {
    static std::function<bool()> f;
    return f;
}
std::function<double()>& randomRule() {
    static std::function<double()> f;
    return f;
}

bool mayContinue() { return mayContinueRule() ? mayContinueRule()() : description::OResourseManager::mayContinue(); }

double randomFraction() {
    if (randomRule()) return randomRule()();
    static std::mt19937_64 gen{std::random_device{}()};
    return std::uniform_real_distribution<double>(0, 1)(gen);
}

// The search goes on behind the inserted text, so a value that contains the placeholder is not
// expanded again. The searched text must not be empty, or the loop would not end.
void replaceAll(std::string& s, const std::string& what, const std::string& with) {
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
}

std::optional<std::string> readText(const fs::path& file) {
    std::error_code ec;
    // If the size cannot be read, file_size returns the largest possible value, which also exceeds
    // the cap, so that failure ends here too.
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > kListCap) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes the buffer, so a write that fails only at that point, for
    // instance on a full disk, is still reported.
    out.close();
    if (!out) utils::Log::ad("ERROR: file not saved: " + file.string());
    return static_cast<bool>(out);
}

std::size_t entryCount(const fs::path& dir) {
    std::error_code ec;
    std::size_t n = 0;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) ++n;
    return n;
}

// Collects the paths before anything is done with them, so loadingComplete can delete files while
// going through the result. Sorting makes the order independent of the file system; a missing
// folder gives an empty list.
std::vector<fs::path> entries(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        out.push_back(it->path());
    std::sort(out.begin(), out.end());
    return out;
}

pugi::xml_node rootOf(const pugi::xml_document& doc) { return doc.document_element(); }

// Returns node handles, not copies of the nodes, so they are valid only while the document lives.
// A null document, or one without a root, gives an empty list.
std::vector<pugi::xml_node> gamesOf(const pugi::xml_document* doc) {
    std::vector<pugi::xml_node> out;
    if (!doc) return out;
    for (pugi::xml_node g : rootOf(*doc).child("games").children("game")) out.push_back(g);
    return out;
}

// Reads the leading whole number: "7.5" gives 7, while "-3", "abc" and an empty text give 0.
// Weights are therefore never negative, which the sums in the random pickers rely on.
int weightOf(const pugi::xml_node& game) {
    try {
        return std::max(0, std::stoi(game.child_value("weight")));
    } catch (...) {
        return 0;
    }
}

int idOf(const pugi::xml_node& game) {
    try {
        return std::stoi(game.child_value("id"));
    } catch (...) {
        return -1;
    }
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

OAdController::OAdController(std::int32_t gameId, std::int32_t platformId, std::string serverUrl)
    : OAdController(gameId, platformId, std::move(serverUrl), {}, {}) {}

// A platform id of 0 means the configured one, and an empty path means the default folder. For
// platform 5 the bundled folder is "ad/5" below the application directory; the cache uses "ad/"
// without a platform.
OAdController::OAdController(std::int32_t gameId, std::int32_t platformId, std::string serverUrl, fs::path appAdDir,
                             fs::path adDir)
    : mGameId(gameId),
      mGamePlatformId(platformId == 0 ? core::OConfiguration::prPlatformId() : platformId),
      mServerUrl(std::move(serverUrl)) {
    std::weak_ptr<bool> alive = mAlive;
    mRefreshTimer = core::OTimer::setInterval(sAutoUpdateInterval * 60 * 1000, [this, alive] {
        if (alive.lock()) UpdateCache();
    });
    mAppAdDir = appAdDir.empty()
                    ? fs::path(core::OFileSystem::getDirectoryPath(core::OFileSystem::DIR_APPLICATION)) /
                          (sAdPath + std::to_string(mGamePlatformId))
                    : std::move(appAdDir);
    mAdDir = adDir.empty() ? fs::path(core::OFileSystem::getDirectoryPath(core::OFileSystem::DIR_CACHE)) / sAdPath
                           : std::move(adDir);
    start();
}

OAdController::~OAdController() {
    *mAlive = false;
    core::OTimer::clear(mRefreshTimer);
    core::OTimer::clear(mWaitTimer);
    // Replies still on the way find the controller gone and are dropped.
}

void OAdController::start() {
    std::error_code ec;
    if (!fs::exists(mAdDir, ec)) {
        fs::create_directories(mAdDir / "cache", ec);
        fs::create_directories(mAdDir / "new", ec);
    }
    mCacheDir = mAdDir / "cache";
    // mCacheDir is the folder currently read from, not necessarily the cache. A cache with at most
    // one entry has no list with images to offer, so the bundled folder is read until a pass
    // installs something.
    if (!fs::is_directory(mCacheDir, ec) || entryCount(mCacheDir) <= 1) mCacheDir = mAppAdDir;
    mNewDir = mAdDir / "new";
    if (!fs::exists(mNewDir, ec)) fs::create_directories(mNewDir, ec);
    // The list must be loaded first, because the request sent by UpdateCache carries its
    // last-updated value.
    loadListXML();
    UpdateCache();
}

// A second call is ignored even with other arguments; reset must come first to get a new
// controller.
void OAdController::init(std::int32_t gameId, std::int32_t platformId, const std::string& serverUrl) {
    if (instance()) return;
    instance() = std::make_shared<OAdController>(gameId, platformId, serverUrl);
}

// The pointer is borrowed, and null before init. It must not be kept across reset, which gives up
// the owning reference.
OAdController* OAdController::instanse() { return instance().get(); }

void OAdController::reset() {
    // Transfers of a controller that goes are stopped, not left to the network.
    if (auto& c = instance()) {
        auto& http = platform::net::HttpClient::shared();
        if (c->mLoader) http.cancel(c->mLoader);
        if (c->mImageLoader) http.cancel(c->mImageLoader);
    }
    instance().reset();
}
void OAdController::setMayContinue(std::function<bool()> rule) { mayContinueRule() = std::move(rule); }
void OAdController::setRandom(std::function<double()> random) { randomRule() = std::move(random); }

// The id becomes both a file name and part of a URL. Allowing just letters, digits, "_" and "-"
// keeps out path separators, dots and query characters.
bool OAdController::isImageId(const std::string& id) {
    if (id.empty() || id.size() > 128) return false;
    return std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

bool OAdController::isOpenableUrl(const std::string& url) {
    const std::string l = lower(url);
    for (const char* scheme : {"https://", "http://", "market://", "itms-apps://", "amzn://"})
        if (l.rfind(scheme, 0) == 0 && l.size() > std::string(scheme).size()) return true;
    return false;
}

// Returns null for text that is too long, malformed or without a root element, so a non-null
// result has a root and keeps to the node and depth limits.
std::unique_ptr<pugi::xml_document> OAdController::parseList(std::string_view text) {
    if (text.size() > kListCap) return nullptr;
    auto doc = std::make_unique<pugi::xml_document>();
    if (!doc->load_buffer(text.data(), text.size()) || !doc->document_element()) return nullptr;
    // Depth and count without recursion: the walk climbs back by parents.
    std::size_t nodes = 0, depth = 0;
    pugi::xml_node n = doc->first_child();
    while (n) {
        if (++nodes > kListMaxNodes || depth >= kListMaxDepth) {
            utils::Log::ad("ERROR: the list is too large or nests too deep");
            return nullptr;
        }
        if (n.first_child()) {
            n = n.first_child();
            ++depth;
            continue;
        }
        // Climbs until a node has a next sibling. For a root holding b and c, the walk steps from
        // b to c at depth 1, then climbs to the root element at depth 0 and on to the document,
        // where it ends after three nodes.
        while (n && !n.next_sibling()) {
            n = n.parent();
            if (depth == 0) break;
            --depth;
        }
        if (!n || n == doc->root()) break;
        n = n.next_sibling();
    }
    return doc;
}

std::string OAdController::listText(const pugi::xml_document& doc) {
    std::ostringstream text;
    doc.save(text, "", pugi::format_raw);
    return text.str();
}

// Works synchronously: listLoaded or listFailed has run by the time this returns, and either one
// leaves mMoreGamesXML non-null.
void OAdController::loadListXML() {
    const fs::path file = mCacheDir / sXMLName;
    utils::Log::ad("Load list: " + file.string());
    if (auto text = readText(file)) listLoaded(*text);
    else listFailed();
}

void OAdController::listLoaded(const std::string& text) {
    utils::Log::ad("MoreGamesXML updated");
    auto doc = parseList(text);
    if (!doc) return listFailed();
    const std::string own = std::to_string(mGameId);
    // The game's own entry is removed from the list in memory, not from the file, so this is
    // repeated on each load. The loop goes over a separate vector of handles and stops right after
    // the removal.
    for (pugi::xml_node g : gamesOf(doc.get())) {
        if (g.child_value("game-id") == own) {
            utils::Log::ad("INFO: Was found advertising of this game, and it has been deleted");
            g.parent().remove_child(g);
            break;
        }
    }
    mMoreGamesXML = std::move(doc);
    if (mNeedUpdateCache) UpdateCache();
}

void OAdController::listFailed() {
    utils::Log::ad("ERROR: list not loaded");
    // An empty document instead of null lets the getters answer with no games, and makes
    // UpdateCache send "0" as last-updated.
    mMoreGamesXML = std::make_unique<pugi::xml_document>();
    if (mNeedUpdateCache) UpdateCache();
}

// Starts a refresh pass. If no list has been loaded yet, the wish is kept in mNeedUpdateCache, and
// listLoaded or listFailed calls back here.
void OAdController::UpdateCache() {
    if (!mMoreGamesXML) {
        mNeedUpdateCache = true;
        return;
    }
    mNeedUpdateCache = false;
    // A pass still running gives way to the new one.
    auto& http = platform::net::HttpClient::shared();
    if (mLoader) http.cancel(mLoader);
    if (mImageLoader) http.cancel(mImageLoader);
    mLoader = mImageLoader = 0;
    core::OTimer::clear(mWaitTimer);
    mWaitTimer = 0;
    mTempXML.reset();
    // loadingComplete deletes each cache entry not named in this set, so the list file itself has
    // to be in it from the start.
    mMastHave = {sXMLName};

    std::string lastUpdated = mMoreGamesXML->document_element().child_value("last-updated");
    if (lastUpdated.empty()) lastUpdated = "0";
    const std::string lang = platform::runtime::DeviceInfo::preferredLocale();
    std::string path = sURLGames;
    replaceAll(path, "{game-id}", std::to_string(mGameId));
    replaceAll(path, "{platform-id}", std::to_string(mGamePlatformId));
    // The locale value is used on both sides of the hyphen: "en" gives "en-en".
    replaceAll(path, "{locale}", lang + "-" + lang);
    replaceAll(path, "{last-updated}", lastUpdated);
    const std::string url = mServerUrl + path;
    utils::Log::ad("Load more games: " + url);
    std::weak_ptr<bool> alive = mAlive;
    platform::net::Request req;
    req.url = url;
    req.maxBytes = kListCap;
    mLoader = http.send(std::move(req), [this, alive](platform::net::Response res) {
        if (!alive.lock()) return;
        mLoader = 0;
        // A failed request, a status other than 200 or a refused list ends the pass here. The
        // current list and cache stay in use, and the refresh timer tries again later.
        auto doc = res.ok() && res.status == 200 ? parseList(res.body) : nullptr;
        if (!doc) {
            utils::Log::ad("ERROR: more games not available: " + mServerUrl);
            return;
        }
        // The list is staged ahead of the images, and loadingComplete counts on that when it looks
        // at the number of staged files.
        writeBytes(mNewDir / sXMLName, listText(*doc));
        utils::Log::ad("More games list is loaded");
        mTempXML = std::move(doc);
        mCurrentGameNo = mCurrentImageNo = 0;
        loadNextImage();
    });
}

// Called once a second while the pass is on hold. Each tick uses up one of the remaining ones:
// with 3 left, two ticks test mayContinue and the third gives up, leaving the pass where it
// stands.
void OAdController::onWaiting() {
    if (--mWaitTicksLeft <= 0) {
        core::OTimer::clear(mWaitTimer);
        mWaitTimer = 0;
        return;
    }
    if (!mayContinue()) return;
    core::OTimer::clear(mWaitTimer);
    mWaitTimer = 0;
    loadNextImage();
}

void OAdController::loadNextImage() {
    if (!mTempXML) return;
    if (!mayContinue()) {
        // The test of mWaitTimer keeps a second interval from being started while one is already
        // running.
        if (!mWaitTimer && mWaitTicksLeft > 0) {
            std::weak_ptr<bool> alive = mAlive;
            mWaitTimer = core::OTimer::setInterval(1000, [this, alive] {
                if (alive.lock()) onWaiting();
            });
        }
        return;
    }
    const auto games = gamesOf(mTempXML.get());
    if (games.empty()) return loadingComplete();
    std::vector<pugi::xml_node> images;
    for (pugi::xml_node i : games[mCurrentGameNo].child("images").children("image")) images.push_back(i);
    if (images.empty()) return;  // the pass stops, nothing installed
    const pugi::xml_node image = images[mCurrentImageNo];
    const std::string id = image.child_value();
    if (!isImageId(id)) {
        utils::Log::ad("ERROR: image not loaded");
        return;
    }
    const std::string name = id + sFileType;
    // Noted before deciding on a download, so that an image already in the cache, which is not
    // fetched again, also survives the cleanup in loadingComplete.
    mMastHave.insert(name);
    std::error_code ec;
    // Fetches an image marked update="1" or absent from the folder now being read. With a1.jpg
    // present and no such mark, the walk goes straight on to advance.
    if (std::string(image.attribute("update").value()) == "1" || !fs::exists(mCacheDir / name, ec)) {
        std::string path = sURLGetImage;
        replaceAll(path, "{id}", id);
        const std::string url = mServerUrl + path;
        utils::Log::ad("Load image: " + url);
        std::weak_ptr<bool> alive = mAlive;
        platform::net::Request req;
        req.url = url;
        req.maxBytes = kImageCap;
        mImageLoader =
            platform::net::HttpClient::shared().send(std::move(req), [this, alive, name](platform::net::Response res) {
                if (!alive.lock()) return;
                mImageLoader = 0;
                // One failed image ends the whole pass without installing, so the cache does not
                // receive a list whose images are incomplete.
                if (!res.ok() || res.status != 200) {
                    utils::Log::ad("ERROR: image not loaded");
                    return;
                }
                writeBytes(mNewDir / name, res.body);
                advance();
            });
        return;
    }
    advance();
}

// Moves to the next image, then to the next game. With two images in the first game and one in the
// second, the positions run (0,0), (0,1), (1,0), and the step after that calls loadingComplete.
void OAdController::advance() {
    const auto games = gamesOf(mTempXML.get());
    std::size_t count = 0;
    for (pugi::xml_node i : games[mCurrentGameNo].child("images").children("image")) (void)i, ++count;
    if (++mCurrentImageNo >= count) {
        mCurrentImageNo = 0;
        if (++mCurrentGameNo >= games.size()) return loadingComplete();
    }
    loadNextImage();
}

void OAdController::loadingComplete() {
    mTempXML.reset();
    const auto staged = entries(mNewDir);
    const fs::path cache = mAdDir / "cache";
    // The list accounts for one staged file, so more than one means that at least one image came
    // with it.
    const bool install = staged.size() > 1;
    auto copyInto = [](const fs::path& from, const fs::path& dir, fs::copy_options how) {
        std::error_code ec;
        fs::copy_file(from, dir / from.filename(), how, ec);
        if (ec) utils::Log::ad("ERROR " + std::to_string(ec.value()) + ": ," + from.string());
    };
    if (install) {
        std::error_code ec;
        fs::create_directories(cache, ec);
        // From here on the cache is the folder being read, even if the bundled folder served until
        // now.
        mCacheDir = cache;
        for (const auto& e : staged) copyInto(e, mCacheDir, fs::copy_options::overwrite_existing);
        fs::remove_all(mNewDir, ec);
        if (!ec) fs::create_directories(mNewDir, ec);
        if (ec) utils::Log::ad("ERROR " + std::to_string(ec.value()) + ": ," + mNewDir.string());
        utils::Log::ad("Cache updated");
    } else {
        // With no new images, just the fresh list replaces the old one, which also carries its
        // last-updated value into the next request. The bundled folder is never written to.
        if (staged.size() == 1 && mCacheDir != mAppAdDir)
            copyInto(staged[0], mCacheDir, fs::copy_options::overwrite_existing);
        utils::Log::ad("INFO: nothing to update");
    }
    // Sent before the reload at the end, so a listener that calls getGameData still reads the
    // previous list.
    events::OEvent done(events::OEvent::COMPLETE);
    dispatchEvent(done);
    if (install) {
        std::error_code ec;
        if (fs::is_directory(mAppAdDir, ec)) {
            for (const auto& e : entries(mAppAdDir)) {
                std::error_code ignored;
                // Images found in the bundled folder were not downloaded, so a cache used for the
                // first time lacks them. They are filled in here, and skip_existing lets the
                // downloaded files win over bundled ones of the same name.
                fs::copy_file(e, mCacheDir / e.filename(), fs::copy_options::skip_existing, ignored);
            }
        } else {
            utils::Log::ad("[AD] The default folder ad is not found");
        }
    }
    // Removes what the new list does not name, including bundled files copied just above that it
    // has no use for. The bundled folder itself is left untouched.
    if (mCacheDir != mAppAdDir) {
        for (const auto& e : entries(mCacheDir)) {
            if (!mMastHave.count(e.filename().string())) {
                std::error_code ec;
                fs::remove_all(e, ec);
            }
        }
    }
    // mNeedUpdateCache is false during a pass, so this reload does not start another one.
    loadListXML();
}

// An unknown id, or no list at all, still gives a Game with the standard keys blank, never an
// empty optional; getGameListRandom relies on this when it dereferences the result.
std::optional<OAdController::Game> OAdController::getGameData(int id) const {
    Game out;
    out.data = {{"url", ""}, {"icon", ""}, {"screen", ""}, {"small_caption", ""}, {"big_caption", ""},
                {"body_caption", ""}};
    const std::string want = std::to_string(id);
    for (pugi::xml_node g : gamesOf(mMoreGamesXML.get())) {
        if (g.child_value("id") != want) continue;
        out.id = id;
        out.data["gameId"] = g.child_value("game-id");
        out.data["url"] = g.child_value("url");
        out.data["weight"] = g.child_value("weight");
        for (pugi::xml_node i : g.child("images").children("image")) {
            const std::string imageId = i.child_value();
            if (!isImageId(imageId)) continue;
            // Types are lower-cased, so type="Icon" fills "icon", and a later image of the same
            // type replaces an earlier one. The path is built without checking that the file
            // exists.
            out.data[lower(i.attribute("type").value())] = (mCacheDir / (imageId + sFileType)).string();
        }
        for (pugi::xml_node t : g.child("texts").children("text"))
            out.data[lower(t.attribute("type").value())] = t.child_value();
        return out;
    }
    return out;
}

std::optional<OAdController::Game> OAdController::getGameDataRandom() const {
    if (!mMoreGamesXML) return std::nullopt;
    std::vector<pugi::xml_node> candidates;
    long total = 0;
    for (pugi::xml_node g : gamesOf(mMoreGamesXML.get())) {
        for (pugi::xml_node i : g.child("images").children("image")) {
            // Only games with an image typed exactly "screen" are candidates. The break keeps a
            // game with several such images from being added, and its weight counted, more than
            // once.
            if (std::string(i.attribute("type").value()) == "screen") {
                candidates.push_back(g);
                total += weightOf(g);
                break;
            }
        }
    }
    if (candidates.empty()) return std::nullopt;
    long r = static_cast<long>(randomFraction() * static_cast<double>(total));
    for (const auto& c : candidates) {
        r -= weightOf(c);
        if (r <= 0) return getGameData(idOf(c));
    }
    return std::nullopt;
}

// Returns the loaded games in a weighted random order, drawing one at a time without putting it
// back. Without a list the result is an empty optional; a list without games gives an empty
// vector.
std::optional<std::vector<OAdController::Game>> OAdController::getGameListRandom() const {
    if (!mMoreGamesXML) return std::nullopt;
    std::vector<pugi::xml_node> remaining = gamesOf(mMoreGamesXML.get());
    long total = 0;
    for (const auto& g : remaining) total += weightOf(g);
    std::vector<Game> out;
    while (!remaining.empty()) {
        // Games without a whole weight of at least 1 come last, in order.
        if (total <= 0) {
            for (const auto& g : remaining) out.push_back(*getGameData(idOf(g)));
            break;
        }
        // With weights 3, 0 and 1 the total is 4. A draw of 3 is not below 3, so it drops to 0,
        // passes the weight of 0 and picks the third game; draws 0 to 2 pick the first.
        long r = static_cast<long>(randomFraction() * static_cast<double>(total));
        std::size_t pick = 0;
        for (; pick < remaining.size(); ++pick) {
            const int w = weightOf(remaining[pick]);
            if (r < w) break;
            r -= w;
        }
        // A random source that returns 1 makes r equal to the total, and the search then runs past
        // the end; the last game is taken in that case.
        if (pick >= remaining.size()) pick = remaining.size() - 1;
        out.push_back(*getGameData(idOf(remaining[pick])));
        // Keeps total equal to the sum of the weights still in the list, which the next draw
        // depends on.
        total -= weightOf(remaining[pick]);
        remaining.erase(remaining.begin() + static_cast<long>(pick));
    }
    return out;
}

}  // namespace engine::ad
