#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../display/HeadlessDisplay.h"
#include "engine/core/OConfiguration.h"
#include "engine/core/OTimer.h"
#include "engine/develop/Developer.h"
#include "engine/textures/TextureAtlasCreator.h"
#include "engine/textures/TextureLibrary.h"
#include "engine/textures/WindowData.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Image.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/runtime/VirtualClock.h"

namespace kestrune::test {

// The engine's lines while it lives: developer mode on, every printed line kept.
class LogCapture {
public:
    LogCapture() {
        engine::develop::Developer::enabled = true;
        engine::develop::Developer::setScreenLog(
            [this](const std::string& msg, const std::optional<std::string>&) { lines.push_back(msg); });
    }
    ~LogCapture() {
        engine::develop::Developer::setScreenLog(nullptr);
        engine::develop::Developer::enabled = false;
    }
    bool contains(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    std::vector<std::string> lines;
};

// The headless display with the engine's timers on a virtual clock.
class AtlasFixture : public HeadlessDisplay {
protected:
    void SetUp() override {
        HeadlessDisplay::SetUp();
        clock = std::make_shared<platform::runtime::VirtualClock>(1000);
        queue = std::make_unique<platform::runtime::TimerQueue>(clock);
        engine::core::OTimer::install(queue.get());
    }

    void TearDown() override {
        engine::textures::WindowData::init({});
        engine::core::OConfiguration::setMaxTextureSize(std::numeric_limits<double>::quiet_NaN());
        HeadlessDisplay::TearDown();
        engine::core::OTimer::install(nullptr);
        queue.reset();
    }

    // Moves the clock on and runs one timer pass.
    void advance(double ms) {
        clock->advance(ms);
        queue->runDue();
    }
    // Passes of one frame interval until `done` or `frames` passes have run.
    template <class Done>
    int runFrames(int frames, Done done) {
        int n = 0;
        while (n < frames && !done()) {
            advance(engine::textures::TextureAtlasCreator::frameInterval());
            ++n;
        }
        return n;
    }

    static engine::textures::BitmapPtr bitmap(int w, int h, std::uint32_t argb) {
        return std::make_shared<platform::display::Bitmap>(w, h, argb);
    }

    // The straight colour a texture shows at a pixel of its own, drawn alone at the origin.
    std::uint32_t texturePixel(const std::shared_ptr<platform::display::Texture>& texture, int x, int y) {
        root->removeChildren();
        root->addChild(std::make_shared<platform::display::Image>(texture));
        std::uint32_t c = pixelAt(x, y);
        root->removeChildren();
        return c;
    }

    std::shared_ptr<platform::runtime::VirtualClock> clock;
    std::unique_ptr<platform::runtime::TimerQueue> queue;
};

// Counts the answers of one flush.
struct FlushResult {
    int completed = 0;
    int failed = 0;
    std::function<void()> onComplete() {
        return [this] { ++completed; };
    }
    std::function<void()> onError() {
        return [this] { ++failed; };
    }
};

}  // namespace kestrune::test
