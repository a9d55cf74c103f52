#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/OEngine.h"
#include "engine/animation/Juggler.h"
#include "engine/core/OApplication.h"
#include "engine/core/OStatisticCorvantis.h"
#include "engine/core/StatisticFixture.h"
#include "engine/gui/OWindow.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"

namespace {

class ClockApp : public engine::core::OApplication {
    O_CLASS(tests, ClockApp)
};

// The statistics clock on a booted engine, stepped frame by frame.
class StatisticSessionClockTest : public StatisticTest {
protected:
    void SetUp() override {
        StatisticTest::SetUp();
        platform::runtime::RuntimeOptions o;
        o.headless = true;
        o.width = 640;
        o.height = 960;
        o.clock = clock;
        runtime = std::make_unique<platform::runtime::Runtime>(o);
        const std::string xml = R"(<application w="640" h="960"/>)";
        engine::OEngine::setEmbedData({{"global/res.xml", std::vector<unsigned char>(xml.begin(), xml.end())}});
        pugi::xml_document res;
        res.append_child("res").append_attribute("url") = "global/res.xml";
        engine = std::make_unique<engine::OEngine>(
            engine::OEngine::AppClass{ClockApp::className(),
                                      [] { return engine::gui::OWindow::create<ClockApp>(); }},
            runtime.get(), res.first_child());
        for (int i = 0; i < 200 && !engine::core::OApplication::isInited(); ++i) frames(1);
        ASSERT_TRUE(engine::core::OApplication::isInited());
    }
    void TearDown() override {
        OStatisticSystem::reset();
        engine.reset();
        engine::OEngine::setEmbedData({});
        runtime.reset();
        StatisticTest::TearDown();
    }
    static void push(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock->advance(20);
            runtime->step();
        }
    }

    std::shared_ptr<platform::runtime::VirtualClock> clock = std::make_shared<platform::runtime::VirtualClock>(1000);
    std::unique_ptr<platform::runtime::Runtime> runtime;
    std::unique_ptr<engine::OEngine> engine;
};

TEST_F(StatisticSessionClockTest, TheMainJugglerDrivesTheClockOnlyWhileASessionIsOpen) {
    auto* cvt = start();
    // The main juggler's count of the (capped) frame steps.
    const auto appTime = [] { return engine::OEngine::juggler()->elapsedTime(); };
    double mark = appTime();
    frames(50);
    const double first = cvt->sessionTime();
    EXPECT_GT(first, 0.5);
    EXPECT_NEAR(first, appTime() - mark, 1e-9);

    // The application goes to the background: the session closes and the
    // queue is written; frames go on, the clock does not.
    const auto session = cvt->sessionId();
    push(SDL_APP_WILLENTERBACKGROUND);
    frames(50);
    EXPECT_FALSE(cvt->sessionId());
    using engine::core::OFileSystem;
    const auto file = OFileSystem::resolvePath(cvt->queueFileName(), OFileSystem::DIR_DOCUMENTS);
    ASSERT_TRUE(file);
    EXPECT_TRUE(std::filesystem::exists(*file));
    EXPECT_EQ(cvt->sessionTime(), first);

    // Back in front: a new session goes on from there; play time follows the same steps.
    push(SDL_APP_DIDENTERFOREGROUND);
    frames(1);
    ASSERT_TRUE(cvt->sessionId());
    EXPECT_NE(*cvt->sessionId(), *session);
    EXPECT_EQ(packsOf(cvt->waitingPacks()).back().params.at("first"), 0);
    mark = appTime();
    const double resumed = cvt->sessionTime();
    EXPECT_LE(resumed - first, 1.0 / 30 + 1e-9);
    frames(100);
    const double second = cvt->sessionTime();
    EXPECT_NEAR(second, resumed + (appTime() - mark), 1e-9);
    EXPECT_NEAR(cvt->playTime(), second, 1e-9);

    // A stopped engine (the more-games window) counts no time either.
    engine::OEngine::stop();
    frames(50);
    engine::OEngine::start();
    EXPECT_EQ(cvt->sessionTime(), second);

    // Gone from the facade, gone from the juggler.
    OStatisticSystem::reset();
    frames(5);
}

}  // namespace
