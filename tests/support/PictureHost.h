/*
 * Encodes one picture up front and serves it from a background thread until destruction, while a
 * test builds addresses with url() or missing() and reads the served count.
 */
#pragma once
// A loopback host of friends' pictures: one 200 x 100 PNG under
// "/pic/<anything>"; "/missing/..." answers 404.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/textures/AtlasFileWriter.h"
#include "platform/display/Bitmap.h"

namespace kestrune::test {

class PictureHost {
public:
    PictureHost() {
        const auto png = engine::textures::AtlasFileWriter::encodePng(platform::display::Bitmap(200, 100, 0xFF3FA9E0));
        if (png) mPng.assign(png->begin(), png->end());
        mServer.Get(R"(/pic/.*)", [this](const httplib::Request&, httplib::Response& res) {
            // Handlers run on the server's own threads, hence the atomic; requests under /missing/
            // match no route and are not counted.
            ++served;
            res.set_content(mPng, "image/png");
        });
        // The system picks a free port, which is known before the thread starts, so parallel runs
        // do not clash.
        mPort = mServer.bind_to_any_port("127.0.0.1");
        mThread = std::thread([this] { mServer.listen_after_bind(); });
        while (!mServer.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~PictureHost() {
        // stop() makes listen_after_bind() return; without it the join would never end.
        mServer.stop();
        mThread.join();
    }
    PictureHost(const PictureHost&) = delete;
    PictureHost& operator=(const PictureHost&) = delete;

    std::string url(const std::string& id) const { return address() + "/pic/" + id + ".png"; }
    std::string missing(const std::string& id) const { return address() + "/missing/" + id + ".png"; }
    std::atomic<int> served{0};

private:
    std::string address() const { return "http://127.0.0.1:" + std::to_string(mPort); }

    httplib::Server mServer;
    std::string mPng;
    int mPort = 0;
    std::thread mThread;
};

}  // namespace kestrune::test
