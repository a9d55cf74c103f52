#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/OStatisticTransport.h"
#include "engine/core/StatisticBody.h"

// A loopback stand-in for the statistics server: it checks each body's
// checksum, decodes every pack, keeps the bodies it read, and answers with
// the reply set ("ok" by default), any other text, or by dropping the
// connection.
class StatisticsServer {
public:
    enum class Mode { Reply, Drop };

    StatisticsServer() {
        mServer.Post("/ev/dtOnline.php", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mMutex);
            const kestrune::test::Bytes bytes(req.body.begin(), req.body.end());
            bool good = req.get_header_value("Content-Type") == "application/octet-stream";
            try {
                const auto body = kestrune::test::readBody(bytes);
                good = good && body.checksum == body.sum;
                if (good) mBodies.push_back(body);
            } catch (const std::exception&) {
                good = false;
            }
            if (!good) ++mRejected;
            // One request per connection, so that stopping never waits on an idle one.
            res.set_header("Connection", "close");
            if (mMode == Mode::Drop) {
                // Giving up the body mid-way closes the connection.
                res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink&) { return false; });
                return;
            }
            res.set_content(good ? mReply : std::string("bad body"), "text/plain");
        });
        mPort = mServer.bind_to_any_port("127.0.0.1");
        mThread = std::thread([this] { mServer.listen_after_bind(); });
        while (!mServer.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~StatisticsServer() {
        mServer.stop();
        mThread.join();
    }
    StatisticsServer(const StatisticsServer&) = delete;
    StatisticsServer& operator=(const StatisticsServer&) = delete;

    int port() const { return mPort; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(mPort) + "/ev/dtOnline.php"; }

    void answer(const std::string& reply) {
        std::lock_guard<std::mutex> lock(mMutex);
        mMode = Mode::Reply;
        mReply = reply;
    }
    void dropConnections() {
        std::lock_guard<std::mutex> lock(mMutex);
        mMode = Mode::Drop;
    }
    std::vector<kestrune::test::StatBody> bodies() const {
        std::lock_guard<std::mutex> lock(mMutex);
        return mBodies;
    }
    int rejected() const {
        std::lock_guard<std::mutex> lock(mMutex);
        return mRejected;
    }

private:
    httplib::Server mServer;
    int mPort = 0;
    std::thread mThread;
    mutable std::mutex mMutex;
    Mode mMode = Mode::Reply;
    std::string mReply = "ok";
    std::vector<kestrune::test::StatBody> mBodies;
    int mRejected = 0;
};

// A request channel over a plain HTTP client, for the loopback server only:
// the post runs at once, its reply waits for poll(), as the loop would deliver it.
class LoopbackStatisticTransport : public engine::core::OStatisticTransport {
public:
    bool post(const std::string& url, const std::string& contentType, const platform::amf::ByteArray& body,
              Done done) override {
        const std::string prefix = "http://127.0.0.1:";
        if (url.rfind(prefix, 0) != 0) return false;
        const std::size_t slash = url.find('/', prefix.size());
        const int port = std::stoi(url.substr(prefix.size(), slash - prefix.size()));
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(2, 0);
        auto res = client.Post(url.substr(slash).c_str(), std::string(body.begin(), body.end()), contentType.c_str());
        Reply reply;
        if (!res) {
            reply.kind = Reply::Kind::IoError;
            reply.error = httplib::to_string(res.error());
        } else if (res->status >= 400) {
            reply.kind = Reply::Kind::IoError;
            reply.error = "status " + std::to_string(res->status);
        } else {
            reply.text = res->body;
        }
        mPending = {std::move(done), reply};
        mHas = true;
        return true;
    }
    void cancel() override { mHas = false; }
    // Delivers the reply of the post in flight; false when there is none.
    bool poll() {
        if (!mHas) return false;
        mHas = false;
        auto [done, reply] = std::move(mPending);
        done(reply);
        return true;
    }

private:
    std::pair<Done, Reply> mPending;
    bool mHas = false;
};
