/*
 * Tests the ad controller against a real HTTP server on the loopback address and a temporary
 * folder tree. A test sets the server's list and the files first, then calls make(), which starts
 * a refresh, and settle(), which polls the shared HTTP client until the refresh is done. It then
 * compares the requests the server recorded and the files on disk with what is expected. The
 * fixture replaces process-wide hooks for randomness, locale and permission to go on, and puts
 * them back after each test. The rule tests at the end need neither server nor files.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/ad/OAdController.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/DeviceInfo.h"
#include "support/TempDir.h"

using engine::ad::OAdController;
namespace fs = std::filesystem;

namespace {

// The promotion server's far side: one list reply, and images by id.
class AdServer {
public:
    // Registers both routes before the thread starts, and returns only once the server is running,
    // so a test never asks or stops a server that has not got going. The handlers run on the
    // server's threads while the test thread sets and reads the same members, hence the lock in
    // each.
    AdServer() {
        mServer.Get(R"(/game-server/ad-system/get-ads/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mMutex);
            mListPaths.push_back(req.path);
            res.set_content(mList, "text/xml");
        });
        mServer.Get("/game-server/ad-system/get-image", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mMutex);
            const std::string id = req.get_param_value("id");
            // The id is recorded before the check for missing ones, so images() counts failed
            // requests as well as successful ones.
            mImages.push_back(id);
            if (mMissing.count(id)) {
                res.status = 404;
                return;
            }
            res.set_content("jpeg:" + id, "image/jpeg");
        });
        // One request per connection, so no idle connection lingers when the server is stopped.
        mServer.set_keep_alive_max_count(1);
        // The system picks a free port, so test runs side by side don't collide. It is known
        // before the thread starts, which lets url() read it without a lock.
        mPort = mServer.bind_to_any_port("127.0.0.1");
        mThread = std::thread([this] { mServer.listen_after_bind(); });
        while (!mServer.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop() makes the listening call return; the join must follow, since destroying a thread that
    // is still joinable ends the process.
    ~AdServer() {
        mServer.stop();
        mThread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(mPort); }
    void list(std::string xml) {
        std::lock_guard lock(mMutex);
        mList = std::move(xml);
    }
    void missing(const std::string& id) {
        std::lock_guard lock(mMutex);
        mMissing.insert(id);
    }
    // Returns a copy made under the lock, so the caller can go through it while handlers keep
    // adding.
    std::vector<std::string> listPaths() {
        std::lock_guard lock(mMutex);
        return mListPaths;
    }
    std::vector<std::string> images() {
        std::lock_guard lock(mMutex);
        return mImages;
    }

private:
    httplib::Server mServer;
    int mPort = 0;
    std::thread mThread;
    std::mutex mMutex;
    // Until a test calls list(), the reply is a valid list without games.
    std::string mList = "<ads/>";
    std::vector<std::string> mListPaths, mImages;
    std::set<std::string> mMissing;
};

// Builds one game element. The images are pairs in a vector, not a map, so a type may appear
// twice, as the failed-image test needs. Nothing is escaped: arguments must be plain XML text, and
// extra must begin with a space because it follows the type attribute directly.
std::string game(int id, const std::string& gameId, int weight, const std::vector<std::pair<std::string, std::string>>& images,
                 const std::string& extra = "") {
    std::string out = "<game><id>" + std::to_string(id) + "</id><game-id>" + gameId + "</game-id><url>https://store/" +
                      gameId + "</url><weight>" + std::to_string(weight) + "</weight><images>";
    for (const auto& [type, image] : images) out += "<image type=\"" + type + "\"" + extra + ">" + image + "</image>";
    return out + "</images><texts><text type=\"SMALL_CAPTION\">Game " + gameId + "</text></texts></game>";
}

// An empty lastUpdated leaves the element out altogether, the case in which the requests below end
// in /0.
std::string list(const std::vector<std::string>& games, const std::string& lastUpdated = "") {
    std::string out = "<ads>";
    if (!lastUpdated.empty()) out += "<last-updated>" + lastUpdated + "</last-updated>";
    out += "<games>";
    for (const auto& g : games) out += g;
    return out + "</games></ads>";
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and is
// complete before a controller reads it.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A set, because the order in which a directory is listed is not defined. A missing folder throws
// and so fails the test.
std::set<std::string> names(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

class OAdControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::net::HttpClient::setLoopbackHttpAllowed(true);
        platform::runtime::DeviceInfo::setPreferredLocale("de");
        // The hooks capture the fixture and read its members at each call, so a test can change
        // mayContinue or random after the controller exists. They are static and outlive the
        // fixture, which is why TearDown has to clear them.
        OAdController::setMayContinue([this] { return mayContinue; });
        OAdController::setRandom([this] { return random; });
        shipped = tmp.path() / "app" / "ad" / "5";
        work = tmp.path() / "cache" / "ad";
        // The default shipped folder holds a list and the two images it names, three files in all;
        // tests that count files rely on this.
        write(shipped / "list.xml", list({game(1, "11", 1, {{"icon", "ship_icon"}, {"screen", "ship_screen"}})}));
        write(shipped / "ship_icon.jpg", "shipped icon");
        write(shipped / "ship_screen.jpg", "shipped screen");
    }
    void TearDown() override {
        // The controller goes first, while the hooks and the server it was made with still exist.
        controller.reset();
        OAdController::setMayContinue({});
        OAdController::setRandom({});
        platform::runtime::DeviceInfo::setPreferredLocale(std::nullopt);
        platform::net::HttpClient::setLoopbackHttpAllowed(false);
    }
    // Kept out of SetUp so that a test can prepare the server's reply and the folders first;
    // constructing the controller already starts a refresh.
    void make(int gameId = 42) {
        controller = std::make_unique<OAdController>(gameId, 5, server.url(), shipped, work);
    }
    // Gives up after 2000 rounds without failing, so a request that hangs shows up in the
    // expectations that follow. One call covers a whole refresh, the list and then its images.
    void settle() {
        auto& http = platform::net::HttpClient::shared();
        for (int i = 0; i < 2000 && http.pendingCount() > 0; ++i) {
            http.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    kestrune::test::TempDir tmp{"kestrune-ad"};
    fs::path shipped, work;
    AdServer server;
    std::unique_ptr<OAdController> controller;
    bool mayContinue = true;
    double random = 0;
};

TEST_F(OAdControllerTest, FirstStartUsesTheShippedListAndAsksForTheLocaleAndLastUpdate) {
    make();
    EXPECT_TRUE(fs::is_directory(work / "cache"));
    EXPECT_TRUE(fs::is_directory(work / "new"));
    // The work folders exist by now, but nothing is installed in them, so the shipped folder is
    // still the current one.
    EXPECT_EQ(controller->cacheDir(), shipped);
    auto featured = controller->getGameDataRandom();
    ASSERT_TRUE(featured);
    EXPECT_EQ(featured->id, 1);
    EXPECT_EQ(featured->data.at("screen"), (shipped / "ship_screen.jpg").string());
    // The list spells the type SMALL_CAPTION; the key in data is lower case.
    EXPECT_EQ(featured->data.at("small_caption"), "Game 11");
    settle();
    ASSERT_EQ(server.listPaths().size(), 1u);
    // The path holds the game id and the number 5 from make(), then the locale, where a bare "de"
    // becomes de-de, and last the stored last-updated, 0 when the list has none.
    EXPECT_EQ(server.listPaths()[0], "/game-server/ad-system/get-ads/42/5/de-de/0");

    server.list(list({}, "2024-5"));
    controller->UpdateCache();
    settle();
    // The shipped folder stays current: the list named there has no last-updated.
    EXPECT_EQ(server.listPaths().back(), "/game-server/ad-system/get-ads/42/5/de-de/0");
}

TEST_F(OAdControllerTest, ANewImageInstallsTheCacheWithExactlyTheNamedFiles) {
    // One image is already in the shipped folder and one is not, so a single request for new_icon
    // is expected. ship_screen is not named in this list and must not reach the cache.
    server.list(list({game(1, "11", 1, {{"icon", "ship_icon"}}), game(2, "12", 1, {{"icon", "new_icon"}})}, "7"));
    write(work / "new" / "stale.jpg", "left by an older pass");
    make();
    settle();
    EXPECT_EQ(server.images(), std::vector<std::string>{"new_icon"});
    EXPECT_EQ(controller->cacheDir(), work / "cache");
    EXPECT_EQ(names(work / "cache"), (std::set<std::string>{"list.xml", "ship_icon.jpg", "new_icon.jpg"}));
    EXPECT_TRUE(names(work / "new").empty());
    EXPECT_EQ(names(shipped).size(), 3u) << "the shipped folder is never written";
    auto all = controller->getGameListRandom();
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 2u);
    // With random at 0 the games keep their list order, so entry 1 is game 2. Its path must point
    // into the cache, no longer into the shipped folder.
    EXPECT_EQ(all->at(1).data.at("icon"), (work / "cache" / "new_icon.jpg").string());

    // The next refresh fetches nothing present, sends the stored last-updated,
    // and a list without games prunes the cache to its list.
    server.list(list({}, "8"));
    controller->UpdateCache();
    settle();
    EXPECT_EQ(server.listPaths().back(), "/game-server/ad-system/get-ads/42/5/de-de/7");
    EXPECT_EQ(names(work / "cache"), std::set<std::string>{"list.xml"});
    EXPECT_FALSE(controller->getGameDataRandom());
    // Without games there is no featured game, yet the full list is still a value, just an empty
    // one.
    EXPECT_TRUE(controller->getGameListRandom()->empty());
}

TEST_F(OAdControllerTest, AFailedImageOrAnUnsafeIdInstallsNothing) {
    server.missing("gone");
    // One image arrives and the other gets a 404. The pass leaves fine.jpg and the list in the new
    // folder, but the current folder does not change.
    server.list(list({game(2, "12", 1, {{"icon", "fine"}, {"icon", "gone"}})}));
    make();
    settle();
    EXPECT_EQ(controller->cacheDir(), shipped);
    EXPECT_EQ(names(work / "new"), (std::set<std::string>{"list.xml", "fine.jpg"}));

    server.list(list({game(3, "13", 1, {{"icon", "../../escape"}})}));
    controller->UpdateCache();
    settle();
    EXPECT_EQ(controller->cacheDir(), shipped);
    EXPECT_FALSE(fs::exists(tmp.path() / "escape.jpg"));
    EXPECT_FALSE(fs::exists(work / "escape.jpg"));
    // An id that breaks the rule must be refused before a request is made, not just when the file
    // is written.
    for (const auto& id : server.images()) EXPECT_NE(id, "../../escape");
}

TEST_F(OAdControllerTest, ThePassWaitsWhileWorkMayNotGoOn) {
    server.list(list({game(2, "12", 1, {{"icon", "new_icon"}})}));
    // Set before make(), as the pass starts with the constructor. Only images and the installed
    // folder are checked; whether the list itself was requested is left open.
    mayContinue = false;
    make();
    settle();
    EXPECT_TRUE(server.images().empty());
    EXPECT_EQ(controller->cacheDir(), shipped);
}

TEST_F(OAdControllerTest, OwnGameIsDroppedOnceAndWeightsChooseTheFeaturedGame) {
    // Games 1 and 3 both carry the player's own game id, 42. Only the first is dropped, so game 3
    // must still turn up in the full list. Game 4 spells its type "Screen" and is not featured in
    // these draws despite its weight of 9.
    write(shipped / "list.xml",
          list({game(1, "42", 5, {{"screen", "a"}}), game(2, "11", 3, {{"screen", "b"}}),
                game(3, "42", 1, {{"screen", "c"}}), game(4, "12", 9, {{"icon", "d"}, {"Screen", "e"}})}));
    make(42);
    struct Case {
        double random;
        int featured;
    } cases[] = {{0.0, 2}, {0.5, 2}, {0.99, 2}};  // weights 3 and 1: the first always wins
    for (const auto& c : cases) {
        random = c.random;
        auto f = controller->getGameDataRandom();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->id, c.featured) << c.random;
    }
    random = 0.99;
    auto all = controller->getGameListRandom();
    ASSERT_TRUE(all);
    std::vector<int> ids;
    for (const auto& g : *all) ids.push_back(g.id);
    // The weights 3, 1 and 9 make 13 places, and 0.99 of 13 falls in the last one, game 4. Four
    // places remain, the last of them game 3, and game 2 is left over.
    EXPECT_EQ(ids, (std::vector<int>{4, 3, 2})) << "each draw takes from the last of the weighted layout";
}

TEST(OAdControllerRules, ImageIdsAndLinks) {
    // The controller appends .jpg to an id to name its file, so an id has no dot, slash or space
    // of its own.
    for (const char* ok : {"icon_1", "A-b", "x"}) EXPECT_TRUE(OAdController::isImageId(ok)) << ok;
    for (const char* bad : {"", "..", "a/b", "a.jpg", "a b", "/etc/passwd"}) EXPECT_FALSE(OAdController::isImageId(bad)) << bad;
    for (const char* ok : {"https://play.example/x", "http://a.b", "market://details?id=x"})
        EXPECT_TRUE(OAdController::isOpenableUrl(ok)) << ok;
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "https://", "sh -c x"})
        EXPECT_FALSE(OAdController::isOpenableUrl(bad)) << bad;
}

TEST(OAdControllerRules, AListIsBoundedWhenReadAndWrittenWithoutIndentation) {
    // The innermost element stands at depth + 2, so kListMaxDepth - 3 nested elements end one
    // level under the limit and are accepted, while one more reaches it and is refused.
    auto nestedList = [](std::size_t depth) {
        std::string text = "<root><games><game><id>1</id>";
        for (std::size_t i = 0; i < depth; ++i) text += "<a>";
        for (std::size_t i = 0; i < depth; ++i) text += "</a>";
        return text + "</game></games></root>";
    };
    // root, games, game and the element a stand at depths 0 to 3.
    EXPECT_TRUE(OAdController::parseList(nestedList(OAdController::kListMaxDepth - 3)));
    EXPECT_FALSE(OAdController::parseList(nestedList(OAdController::kListMaxDepth - 2)));
    EXPECT_FALSE(OAdController::parseList(nestedList(50000))) << "the list that grew to 2.5 GB when indented";
    std::string wide = "<root><games>";
    // The games alone use up the whole node allowance; root and games push the list over it.
    for (std::size_t i = 0; i < OAdController::kListMaxNodes; ++i) wide += "<game/>";
    EXPECT_FALSE(OAdController::parseList(wide + "</games></root>"));
    for (const char* bad : {"", "not xml", "<a>", "<?xml version=\"1.0\"?>"})
        EXPECT_FALSE(OAdController::parseList(bad)) << bad;

    const std::string list = nestedList(OAdController::kListMaxDepth - 3);
    const auto doc = OAdController::parseList(list);
    ASSERT_TRUE(doc);
    const std::string written = OAdController::listText(*doc);
    // Indentation grows with depth on each line, so it would soon use up the small allowance of 64
    // bytes. The search for a line break below checks the same rule directly.
    EXPECT_LE(written.size(), list.size() + 64) << written;
    EXPECT_EQ(written.find('\n'), std::string::npos);
    // What is written must pass the same limits when it is read back.
    EXPECT_TRUE(OAdController::parseList(written));
}

}  // namespace
