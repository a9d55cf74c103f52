/*
 * Encodes one picture in memory and serves it from a background thread for as long as the object
 * lives, on a port the system picks.
 */
#pragma once
// A loopback server of friends' pictures: "/pic/<id>.png" is a small
// coloured PNG, any other path answers 404.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/textures/AtlasFileWriter.h"
#include "platform/display/Bitmap.h"

namespace flow_test {

class PictureServer {
public:
    PictureServer() {
        const auto png = engine::textures::AtlasFileWriter::encodePng(platform::display::Bitmap(40, 40, 0xFF3D8CE8));
        if (png) mPng.assign(png->begin(), png->end());
        mServer.Get(R"(/pic/.+\.png)", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(mPng, "image/png");
        });
        mPort = mServer.bind_to_any_port("127.0.0.1");
        // The port is bound before the thread starts, so url() has a valid port once the
        // constructor returns.
        mThread = std::thread([this] { mServer.listen_after_bind(); });
        while (!mServer.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~PictureServer() {
        mServer.stop();
        // The join must follow stop(), which ends the listening loop; destroying a thread that is
        // still joinable would terminate the program.
        mThread.join();
    }
    std::string url(const std::string& id) const {
        return "http://127.0.0.1:" + std::to_string(mPort) + "/pic/" + id + ".png";
    }
    std::string missing(const std::string& id) const {
        return "http://127.0.0.1:" + std::to_string(mPort) + "/none/" + id + ".png";
    }

private:
    httplib::Server mServer;
    std::thread mThread;
    int mPort = 0;
    std::string mPng;
};

}  // namespace flow_test
