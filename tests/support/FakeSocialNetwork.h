/*
 * Runs an httplib server on a thread of its own so that tests can drive an HTTP client against
 * prepared data. A GET or POST is first recorded, then held or delayed if asked, and then passes
 * the picture, status and token checks before reply() builds the answer by method and path. The
 * set-up calls, the recorded requests and reply() share their state under one mutex, while the
 * switches read before reply() are atomics. The constructor returns once the server runs, and the
 * destructor lets held replies go before it stops the server and joins the thread.
 */
#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace kestrune::test {

// A loopback stand-in for the social network's HTTP API: one signed-in
// player, friends with scores, app requests and permissions, and their
// pictures at /pic/<id>.png (a small PNG, open to anyone). It checks the
// token of every other request, records what it receives, and can be told
// to fail: an expired session, server errors, plain "true"/"false" answers,
// delays, silence and missing pictures.
class FakeSocialNetwork {
public:
    using Json = nlohmann::json;

    struct Player {
        std::string name;
        bool installed = true;
        // This application's score; none without one.
        std::optional<long long> score;
        // A score of another application.
        std::optional<long long> otherAppScore;
    };
    // An empty fromId or appId leaves the "from" or "application" object out of the listing,
    // whereas data is sent even when empty. The id is also the path a delete names: "/55" removes
    // the request with id "55".
    struct AppRequest {
        std::string id;
        std::string fromId;  // "" for none
        std::string fromName;
        std::string data;
        std::string appId;
    };
    // The method is the HTTP verb, so a delete that arrives as a POST with method=delete is kept
    // as "POST" with "delete" in params. params joins query and form fields, and authorization is
    // empty when the header is missing.
    struct Received {
        std::string method;
        std::string path;
        std::map<std::string, std::string> params;
        std::string authorization;
    };

    static inline const std::string TOKEN = "fake-token-5f1c2a";
    // An 8 x 8 blue square.
    static inline const std::string PICTURE_PNG{
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x08\x00\x00\x00\x08\x08"
        "\x06\x00\x00\x00\xc4\x0f\xbe\x8b\x00\x00\x00\x12\x49\x44\x41\x54\x78\xda\x63\xb0\xaa\xbe\xfa\x1f\x1f"
        "\x66\x18\x19\x0a\x00\x59\xc5\xa2\x41\xa8\x3b\x94\x4f\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        75};

    // The score this application keeps for a player at a map place: level
    // code, pack, stars and gems in 2, 2, 3 and 3 decimal digits.
    static long long progressScore(int pack, int levelCode, int stars = 0) {
        // Pack 3, level code 12 and 45 stars give 12 * 100 + 3 = 1203, then 1203045, then
        // 1203045000, with the gems left at 000. The cast comes first because level code 99
        // already gives 9900000000, too much for 32 bits. A part must fit its digits, or it
        // carries into the one before it.
        return ((static_cast<long long>(levelCode) * 100 + pack) * 1000 + stars) * 1000;
    }

    explicit FakeSocialNetwork(std::string appId = "4242") : mAppId(std::move(appId)) {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); };
        // An unknown path matches too, so it reaches handle() and is recorded before reply()
        // answers 404. Just these two verbs are routed; a delete has to come as a method
        // parameter.
        mServer.Get(".*", handler);
        mServer.Post(".*", handler);
        mServer.set_keep_alive_max_count(1);
        // The system picks a free port, so several fakes can run side by side. mPort is written
        // before the thread starts and only read later, which is why address() takes no lock.
        mPort = mServer.bind_to_any_port("127.0.0.1");
        mThread = std::thread([this] { mServer.listen_after_bind(); });
        while (!mServer.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FakeSocialNetwork() {
        // Set before stop() so that a handler held by beSilent() leaves its loop within about 5
        // ms; otherwise the join could wait for it up to the 5 second limit in handle().
        mRelease = true;
        mServer.stop();
        mThread.join();
    }
    FakeSocialNetwork(const FakeSocialNetwork&) = delete;
    FakeSocialNetwork& operator=(const FakeSocialNetwork&) = delete;

    std::string address() const { return "http://127.0.0.1:" + std::to_string(mPort); }
    const std::string& appId() const { return mAppId; }

    // ---- set-up (before requests run, or under the lock) ----
    void setMe(const std::string& id, Player p) {
        std::lock_guard<std::mutex> l(mMutex);
        mMe = id;
        mPlayers[id] = std::move(p);
    }
    void addFriend(const std::string& id, Player p) {
        std::lock_guard<std::mutex> l(mMutex);
        mPlayers[id] = std::move(p);
        // Keeps the order of the friend list. The map holds one player per id, but an id added
        // twice is listed twice.
        mFriends.push_back(id);
    }
    void addRequest(AppRequest r) {
        std::lock_guard<std::mutex> l(mMutex);
        mRequests.push_back(std::move(r));
    }
    void grant(const std::string& permission, bool on = true) {
        std::lock_guard<std::mutex> l(mMutex);
        if (on)
            mPermissions.insert(permission);
        else
            mPermissions.erase(permission);
    }

    // ---- faults ----
    void expireSession(bool on = true) { mExpired = on; }
    void failWithStatus(int status) { mFailStatus = status; }
    // The plain answer of deletes and score posts; "true" by default.
    void setPlainAnswer(const std::string& text) {
        std::lock_guard<std::mutex> l(mMutex);
        mPlain = text;
    }
    void setDelayMs(int ms) { mDelayMs = ms; }
    // Pictures answer 404 while off.
    void servePictures(bool on) { mPictures = on; }
    // Holds every reply until release() or the fake stops.
    void beSilent(bool on = true) { mSilent = on; }
    // Stays in force: nothing sets mRelease back to false, so a later beSilent() on the same fake
    // holds no replies.
    void release() { mRelease = true; }
    // Request dialogs answer with this error (4201: the player cancelled).
    void failDialog(int code, const std::string& message) {
        std::lock_guard<std::mutex> l(mMutex);
        mDialogError = {code, message};
    }
    // The error message of sign-in (session check), e.g. "APPLICATION_TURNED_OFF".
    void failSignIn(const std::string& message) {
        std::lock_guard<std::mutex> l(mMutex);
        // Used for a GET of /me/ whose fields parameter is exactly "id"; other profile reads still
        // succeed. An empty message clears it.
        mSignInError = message;
    }

    // ---- what arrived ----
    std::vector<Received> received() const {
        std::lock_guard<std::mutex> l(mMutex);
        return mReceived;
    }
    // Matches the HTTP verb and the exact path without its query, in order of arrival. It takes no
    // lock itself because received() does, and a std::mutex must not be locked twice by one
    // thread.
    std::vector<Received> receivedAt(const std::string& method, const std::string& path) const {
        std::vector<Received> out;
        for (auto& r : received())
            if (r.method == method && r.path == path) out.push_back(r);
        return out;
    }
    std::optional<long long> scoreOf(const std::string& id) const {
        std::lock_guard<std::mutex> l(mMutex);
        auto it = mPlayers.find(id);
        return it == mPlayers.end() ? std::nullopt : it->second.score;
    }
    std::size_t requestCount() const {
        std::lock_guard<std::mutex> l(mMutex);
        return mRequests.size();
    }

private:
    Json picture(const std::string& id) const {
        return {{"data", {{"url", address() + "/pic/" + id + ".png"}}}};
    }
    Json scoresOf(const Player& p) const {
        Json data = Json::array();
        // Put first: a client that takes the first entry without checking the application id reads
        // the wrong score. A player with neither score gives an empty array.
        if (p.otherAppScore) data.push_back({{"score", *p.otherAppScore}, {"application", {{"id", "999"}}}});
        if (p.score) data.push_back({{"score", *p.score}, {"application", {{"id", mAppId}}}});
        return data;
    }

    void handle(const httplib::Request& req, httplib::Response& res) {
        Received r{req.method, req.path, {}, req.get_header_value("Authorization")};
        for (const auto& [k, v] : req.params) r.params[k] = v;
        {
            // Recorded before a fault can act, so requests that are held or refused show up in
            // received() too. The lock ends with this block; kept through the waits below, it
            // would block the test's own calls.
            std::lock_guard<std::mutex> l(mMutex);
            mReceived.push_back(r);
        }
        if (mSilent) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!mRelease && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (mDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(mDelayMs.load()));
        if (req.method == "GET" && req.path.rfind("/pic/", 0) == 0) {
            if (mPictures)
                res.set_content(PICTURE_PNG, "image/png");
            else
                res.status = 404;
            return;
        }
        // Comes before the token check, so a failing status hides an expired session. The body is
        // HTML, which a client that expects JSON must cope with.
        if (mFailStatus > 0) {
            res.status = mFailStatus;
            res.set_content("<html>Service Unavailable</html>", "text/html");
            return;
        }
        if (r.authorization != "Bearer " + TOKEN || mExpired) {
            res.status = 400;
            res.set_content(Json{{"error",
                                  {{"code", 190},
                                   {"message", "Error validating access token: Session has expired"},
                                   {"type", "OAuthException"}}}}
                                .dump(),
                            "application/json");
            return;
        }
        // Held until the answer is built, since reply() reads and changes the shared state.
        // reply() and its helpers must therefore not call the public methods that lock mMutex.
        std::lock_guard<std::mutex> l(mMutex);
        // A method parameter overrides the verb, and its case is kept: reply() looks for "delete"
        // in lower case but for "GET" and "POST" in capitals.
        const std::string method = r.params.count("method") ? r.params.at("method") : req.method;
        reply(method, req.path, r.params, res);
    }

    void json(httplib::Response& res, const Json& body) { res.set_content(body.dump(), "application/json"); }
    void plain(httplib::Response& res, const std::string& body) { res.set_content(body, "text/plain"); }

    void reply(const std::string& method, const std::string& path, const std::map<std::string, std::string>& params,
               httplib::Response& res) {
        auto param = [&params](const std::string& k) {
            auto it = params.find(k);
            return it == params.end() ? std::string() : it->second;
        };
        if (method == "GET" && path == "/me/") {
            if (!mSignInError.empty() && param("fields") == "id") {
                res.status = 400;
                return json(res, {{"error", {{"code", 1}, {"message", mSignInError}}}});
            }
            const auto& me = mPlayers[mMe];
            return json(res, {{"id", mMe}, {"name", me.name}, {"username", me.name}, {"picture", picture(mMe)}});
        }
        if (method == "GET" && path == "/me/scores/") return json(res, {{"data", scoresOf(mPlayers[mMe])}});
        if (method == "POST" && path == "/me/scores/") {
            // Another plain answer leaves the old score in place, so scoreOf() shows whether the
            // post took effect. With "true" the score parameter must be a number.
            if (mPlain == "true") mPlayers[mMe].score = std::stoll(param("score"));
            return plain(res, mPlain);
        }
        if (method == "GET" && path == "/me/friends") {
            Json data = Json::array();
            for (const auto& id : mFriends) {
                const auto& p = mPlayers[id];
                Json f{{"id", id}, {"name", p.name}, {"picture", picture(id)}, {"scores", {{"data", scoresOf(p)}}}};
                if (p.installed) f["installed"] = true;
                data.push_back(f);
            }
            return json(res, {{"data", data}});
        }
        if (method == "GET" && path == "/me/apprequests/") {
            Json data = Json::array();
            for (const auto& q : mRequests) {
                Json e{{"id", q.id}, {"data", q.data}};
                if (!q.fromId.empty()) e["from"] = {{"id", q.fromId}, {"name", q.fromName}};
                if (!q.appId.empty()) e["application"] = {{"id", q.appId}, {"name", "game"}};
                data.push_back(e);
            }
            return json(res, {{"data", data}});
        }
        if (method == "POST" && path == "/me/apprequests") {
            if (mDialogError.first != 0) {
                res.status = 400;
                return json(res, {{"error", {{"code", mDialogError.first}, {"message", mDialogError.second}}}});
            }
            Json to = Json::array();
            if (!param("to").empty()) {
                to.push_back(param("to"));
            } else {
                // Parsing without exceptions gives a discarded value for missing or malformed
                // text, which is no array and so excludes nobody. With friends 1, 2 and 3,
                // exclude_ids ["2"] leaves 1 and 3, while the number in [2] excludes none of them.
                const Json excluded = Json::parse(param("exclude_ids"), nullptr, false);
                for (const auto& id : mFriends) {
                    bool skip = false;
                    if (excluded.is_array())
                        for (const auto& e : excluded) skip = skip || (e.is_string() && e.get<std::string>() == id);
                    if (!skip) to.push_back(id);
                }
            }
            return json(res, {{"request", "777"}, {"to", to}});
        }
        if (method == "GET" && path == "/me/permissions/") {
            Json granted = Json::object();
            for (const auto& p : mPermissions) granted[p] = 1;
            return json(res, {{"data", Json::array({granted})}});
        }
        if (method == "POST" && (path == "/me/achievements/" || path == "/me/feed/" || path == "/me/feed"))
            return json(res, {{"id", "post_1"}});
        if (method == "delete") {
            const std::string id = path.substr(1);
            for (auto it = mRequests.begin(); it != mRequests.end(); ++it)
                if (it->id == id) {
                    // erase() invalidates the iterator, so the return has to follow before the
                    // loop can go on. With another plain answer the request stays listed.
                    if (mPlain == "true") mRequests.erase(it);
                    return plain(res, mPlain);
                }
            res.status = 404;
            return json(res, {{"error", {{"code", 100}, {"message", "Unknown request"}}}});
        }
        // Paths are compared with their closing slashes, so GET /me/friends/ ends here although
        // /me/friends is answered.
        res.status = 404;
        json(res, {{"error", {{"code", 803}, {"message", "Unknown path " + path}}}});
    }

    std::string mAppId;
    httplib::Server mServer;
    std::thread mThread;
    int mPort = 0;

    // Guards the members from here to mDialogError; mutable because const readers lock it too.
    // mAppId and mPort are set before the server thread starts and need no guard.
    mutable std::mutex mMutex;
    std::string mMe = "100";
    std::map<std::string, Player> mPlayers;
    std::vector<std::string> mFriends;
    std::vector<AppRequest> mRequests;
    std::set<std::string> mPermissions{"installed", "user_games_activity"};
    std::vector<Received> mReceived;
    std::string mPlain = "true";
    std::string mSignInError;
    std::pair<int, std::string> mDialogError{0, ""};

    // Atomic because handle() reads them without the lock, which lets a test switch a fault while
    // replies are held.
    std::atomic<bool> mExpired{false};
    std::atomic<int> mFailStatus{0};
    std::atomic<int> mDelayMs{0};
    std::atomic<bool> mSilent{false};
    std::atomic<bool> mPictures{true};
    std::atomic<bool> mRelease{false};
};

}  // namespace kestrune::test
