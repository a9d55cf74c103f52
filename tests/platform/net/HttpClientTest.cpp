#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/runtime/VirtualClock.h"

using platform::net::Failure;
using platform::net::HttpClient;
using platform::net::Method;
using platform::net::Request;
using platform::net::Response;

namespace {

// A loopback server on its own thread.
class Server {
public:
    Server() {
        mServer.Get("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            ++mRequests;
            mToken = req.get_header_value("X-Token");
            res.status = 201;
            res.set_header("X-Reply", "yes");
            res.set_content("hello", "text/plain");
        });
        mServer.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            ++mRequests;
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        mServer.Get("/big", [this](const httplib::Request& req, httplib::Response& res) {
            ++mRequests;
            res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "application/octet-stream");
        });
        // No length announced: the cap must hold while the bytes arrive.
        mServer.Get("/stream", [this](const httplib::Request& req, httplib::Response& res) {
            ++mRequests;
            const std::size_t n = std::stoul(req.get_param_value("n"));
            res.set_chunked_content_provider("application/octet-stream", [n](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= n) {
                    sink.done();
                    return true;
                }
                const std::string part(std::min<std::size_t>(100, n - offset), 'x');
                return sink.write(part.data(), part.size());
            });
        });
        mServer.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++mRequests;
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (!mRelease && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content("late", "text/plain");
        });
        // Holds each request a little and counts how many are in at once.
        mServer.Get("/busy", [this](const httplib::Request&, httplib::Response& res) {
            const int now = ++mBusy;
            for (int seen = mMostBusy; now > seen && !mMostBusy.compare_exchange_weak(seen, now);) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            --mBusy;
            res.set_content("done", "text/plain");
        });
        // One request per connection, so that stopping never waits on an idle one.
        mServer.set_keep_alive_max_count(1);
        mPort = mServer.bind_to_any_port("127.0.0.1");
        mThread = std::thread([this] { mServer.listen_after_bind(); });
        while (!mServer.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Server() {
        mRelease = true;
        mServer.stop();
        mThread.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(mPort) + path; }
    int requests() const { return mRequests; }
    std::string token() const { return mToken; }
    void release() { mRelease = true; }
    int mostBusy() const { return mMostBusy; }

private:
    httplib::Server mServer;
    int mPort = 0;
    std::thread mThread;
    std::atomic<int> mRequests{0};
    std::atomic<bool> mRelease{false};
    std::atomic<int> mBusy{0};
    std::atomic<int> mMostBusy{0};
    std::string mToken;
};

HttpClient& client() { return HttpClient::shared(); }

// Polls until cond holds or 5 s pass.
bool pumpUntil(const std::function<bool()>& cond) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > end) return false;
        client().poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Sends and waits for the answer.
std::optional<Response> fetch(Request request) {
    std::optional<Response> answer;
    client().send(std::move(request), [&](Response r) { answer = std::move(r); });
    if (!pumpUntil([&] { return answer.has_value(); })) return std::nullopt;
    return answer;
}

Request get(const std::string& url) {
    Request r;
    r.url = url;
    return r;
}

TEST(HttpClientAddress, HttpsAndOptionallyLoopbackHttpOnly) {
    struct Case {
        const char* url;
        bool withLoopback;
        bool withoutLoopback;
    };
    const Case cases[] = {
        {"https://pictures.example/a.png", true, true},
        {"HTTPS://pictures.example:8443/a.png?x=1", true, true},
        {"http://127.0.0.1:8080/a.png", true, false},
        {"http://localhost/a.png", true, false},
        {"http://[::1]:80/", true, false},
        {"http://pictures.example/a.png", false, false},
        {"http://127.0.0.1.example/a.png", false, false},
        {"http://localhost:80@pictures.example/", false, false},
        {"https://user:secret@pictures.example/", false, false},
        {"http://127.0.0.1:80x/", false, false},
        {"https:///a.png", false, false},
        {"https://pictures.example/a b", false, false},
        {"https://pictures.example/\r\nX: y", false, false},
        {"ftp://127.0.0.1/a.png", false, false},
        {"file:///etc/passwd", false, false},
        {"", false, false},
    };
    for (const bool loopback : {true, false}) {
        HttpClient::setLoopbackHttpAllowed(loopback);
        for (const auto& c : cases)
            EXPECT_EQ(HttpClient::isAllowed(c.url), loopback ? c.withLoopback : c.withoutLoopback)
                << c.url << " loopback " << loopback;
    }
    HttpClient::setLoopbackHttpAllowed(true);
}

TEST(HttpClient, MethodsCarryHeadersAndBodies) {
    Server server;
    Request g = get(server.url("/echo"));
    g.headers = {{"X-Token", "abc"}};
    auto r = fetch(g);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok()) << r->error;
    EXPECT_EQ(r->status, 201);
    EXPECT_EQ(r->body, "hello");
    EXPECT_EQ(r->header("x-reply"), "yes");
    EXPECT_EQ(r->header("Content-Length"), "5");
    EXPECT_EQ(server.token(), "abc");

    Request p = get(server.url("/echo"));
    p.method = Method::POST;
    p.headers = {{"Content-Type", "application/json"}};
    p.body = std::string("{\"a\":1}\0z", 9);
    r = fetch(p);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "application/json|" + p.body);

    Request h = get(server.url("/echo"));
    h.method = Method::HEAD;
    r = fetch(h);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok()) << r->error;
    EXPECT_EQ(r->status, 201);
    EXPECT_EQ(r->body, "");
    EXPECT_EQ(r->header("Content-Length"), "5");
}

TEST(HttpClient, RepliesOverTheSizeCapFail) {
    Server server;
    for (const std::string path : {"/big", "/stream"}) {
        for (const std::size_t n : {1000u, 1001u, 100000u}) {
            Request r = get(server.url(path + "?n=" + std::to_string(n)));
            r.maxBytes = 1000;
            auto answer = fetch(r);
            ASSERT_TRUE(answer) << path << " " << n;
            if (n <= 1000) {
                EXPECT_TRUE(answer->ok()) << path << " " << answer->error;
                EXPECT_EQ(answer->body.size(), n);
            } else {
                EXPECT_EQ(answer->failure, Failure::TooLarge) << path << " " << n << " " << answer->error;
                EXPECT_TRUE(answer->body.empty());
            }
        }
    }
}

TEST(HttpClient, RefusedRequestsSendNothingAndAnswerFromALaterPoll) {
    Server server;
    std::vector<Request> refused;
    refused.push_back(get("http://pictures.example/a.png"));
    refused.push_back(get("ftp://127.0.0.1/"));
    Request injected = get(server.url("/echo"));
    injected.headers = {{"X-Token", "a\r\nX-Evil: 1"}};
    refused.push_back(injected);
    Request badName = get(server.url("/echo"));
    badName.headers = {{"X Token", "a"}};
    refused.push_back(badName);

    int answers = 0;
    for (auto& r : refused)
        client().send(r, [&](Response answer) {
            ++answers;
            EXPECT_EQ(answer.failure, Failure::Refused);
            EXPECT_EQ(answer.status, 0);
        });
    EXPECT_EQ(answers, 0) << "never within send";
    client().poll();
    EXPECT_EQ(answers, 4);

    HttpClient::setLoopbackHttpAllowed(false);
    auto loopback = fetch(get(server.url("/echo")));
    HttpClient::setLoopbackHttpAllowed(true);
    ASSERT_TRUE(loopback);
    EXPECT_EQ(loopback->failure, Failure::Refused);
    EXPECT_EQ(server.requests(), 0);
}

TEST(HttpClient, SlowRepliesTimeOut) {
    Server server;
    Request r = get(server.url("/slow"));
    r.timeoutMs = 150;
    auto answer = fetch(r);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->failure, Failure::TimedOut) << answer->error;
    EXPECT_FALSE(answer->error.empty());

    auto closed = [] {
        Server gone;
        return gone.url("/echo");
    }();
    answer = fetch(get(closed));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->failure, Failure::Transport);
}

TEST(HttpClient, ABurstToOneHostWaitsForFreeConnections) {
    Server server;
    int answered = 0;
    for (int i = 0; i < 20; ++i)
        client().send(get(server.url("/busy")), [&](Response r) {
            EXPECT_EQ(r.body, "done") << r.error;
            ++answered;
        });
    ASSERT_TRUE(pumpUntil([&] { return answered == 20; }));
    EXPECT_LE(server.mostBusy(), 6);
    EXPECT_GE(server.mostBusy(), 2) << "transfers still run side by side";
}

TEST(HttpClient, CancelledRequestsNeverAnswer) {
    Server server;
    bool slowAnswered = false;
    bool fastAnswered = false;
    const auto slow = client().send(get(server.url("/slow")), [&](Response) { slowAnswered = true; });
    const auto fast = client().send(get(server.url("/echo")), [&](Response) {
        fastAnswered = true;
        EXPECT_TRUE(client().cancel(slow));
    });
    EXPECT_TRUE(client().isPending(slow));
    ASSERT_TRUE(pumpUntil([&] { return fastAnswered; }));
    EXPECT_FALSE(client().isPending(slow));
    EXPECT_FALSE(client().cancel(fast)) << "already answered";

    const auto refused = client().send(get("http://pictures.example/"), [&](Response) { slowAnswered = true; });
    EXPECT_TRUE(client().cancel(refused));
    server.release();
    for (int i = 0; i < 50; ++i) {
        client().poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(slowAnswered);
    EXPECT_EQ(client().pendingCount(), 0u);
    EXPECT_FALSE(client().msUntilWake());
}

TEST(HttpClient, AnAttachedQueueDrivesTheTransfers) {
    Server server;
    auto clock = std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::TimerQueue queue{clock};
    client().attach(&queue);
    std::optional<Response> answer;
    client().send(get(server.url("/echo")), [&](Response r) { answer = std::move(r); });
    ASSERT_TRUE(queue.nextDue());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!answer && std::chrono::steady_clock::now() < end) {
        clock->advance(1);
        queue.runDue();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    client().attach(nullptr);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "hello");
}

}  // namespace
