/*
 * Boots a headless engine on a virtual clock and checks its life cycle: start-up, single
 * instances, frame steps, the stop gate, locks, restart and activation. Boot builds the runtime
 * and the engine, then advances the clock and steps the loop by hand until the application is
 * inited, so the pace of real time plays no part. OEngine and OApplication keep static state and
 * allow one instance each, so only one Boot can be alive at a time, and its destructor clears the
 * way for the next. Some tests use just the static helpers and need no Boot.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/OEngine.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/core/OApplication.h"
#include "engine/core/OConfiguration.h"
#include "engine/description/VectorArtCapture.h"
#include "engine/textures/TextureLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/NativeSprite.h"
#include "platform/vector/Document.h"
#include "engine/errors/OError.h"
#include "engine/events/OEventDispatcher.h"
#include "engine/gui/OWindow.h"
#include "engine/media/OSoundManager.h"
#include "platform/display/Framework.h"
#include "platform/display/NativeLayer.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"

using engine::OEngine;
using engine::core::OApplication;

namespace {

class TestApp : public OApplication {
    O_CLASS(tests, TestApp)
public:
    void init() override { ++inits; }
    // Counts init calls on this object, so a double start shows up.
    int inits = 0;
};

struct Boot {
    // Shared with the runtime through its options, so advancing it here moves the engine's time.
    std::shared_ptr<platform::runtime::VirtualClock> clock = std::make_shared<platform::runtime::VirtualClock>(1000);
    std::unique_ptr<platform::runtime::Runtime> runtime;
    std::unique_ptr<OEngine> engine;

    explicit Boot(int w = 640, int h = 960) {
        platform::runtime::RuntimeOptions o;
        o.headless = true;
        o.width = w;
        o.height = h;
        o.clock = clock;
        runtime = std::make_unique<platform::runtime::Runtime>(o);
        // The application's description, embedded: a 640 x 960 design and no screens.
        const std::string xml = R"(<application w="640" h="960"/>)";
        // Embedded under the same name as the url attribute below, and set before the engine is
        // built, so that start-up can find it.
        OEngine::setEmbedData({{"global/res.xml", std::vector<unsigned char>(xml.begin(), xml.end())}});
        pugi::xml_document res;
        res.append_child("res").append_attribute("url") = "global/res.xml";
        engine = std::make_unique<OEngine>(
            OEngine::AppClass{TestApp::className(), [] { return engine::gui::OWindow::create<TestApp>(); }},
            runtime.get(), res.first_child());
        // Start-up runs on the loop's timers.
        for (int i = 0; i < 200 && !OApplication::isInited(); ++i) {
            clock->advance(17);
            runtime->step();
        }
    }
    ~Boot() {
        engine.reset();
        OEngine::setEmbedData({});
    }
    // Null when there is no application or it is not a TestApp.
    TestApp* app() { return dynamic_cast<TestApp*>(OApplication::instanse()); }
};

}  // namespace

TEST(OEngine, BootsIntoAnInitedApplicationRoot) {
    Boot boot;
    ASSERT_NE(boot.engine->framework(), nullptr);
    ASSERT_NE(boot.app(), nullptr);
    EXPECT_EQ(boot.app()->inits, 1);
    EXPECT_TRUE(OApplication::isInited());
    EXPECT_EQ(boot.engine->framework()->root().get(), boot.app());
    EXPECT_EQ(OEngine::supportedProfile(), "baselineExtended");
    EXPECT_EQ(engine::core::OConfiguration::MAX_TEXTURE_SIZE(), 4096);
    EXPECT_NE(OEngine::juggler(), nullptr);
    EXPECT_EQ(OApplication::juggler(), OEngine::juggler());
}

TEST(OEngine, SecondInstanceAndSecondApplicationFail) {
    Boot boot;
    try {
        // The factory can be null, since the constructor must throw before it needs one.
        OEngine second({TestApp::className(), nullptr}, boot.runtime.get(), pugi::xml_node{});
        FAIL();
    } catch (const engine::OError& e) {
        EXPECT_STREQ(e.what(), "Нельзя создавать больше одного экземпляра engine::OEngine");
    }
    try {
        auto app = std::make_shared<TestApp>();
        FAIL();
    } catch (const engine::OError& e) {
        EXPECT_STREQ(e.what(), "Нельзя создавать больше одного экземпляра OApplication.");
    }
    EXPECT_NE(boot.app(), nullptr);  // the first one is untouched
}

TEST(OEngine, FrameStepCapsTheJugglersButNotAppTime) {
    Boot boot;
    EXPECT_EQ(OEngine::appTimeString(), "00:00");
    double mainBefore = OEngine::juggler()->elapsedTime();
    double internalBefore = OEngine::jugglerInternal()->elapsedTime();
    double appBefore = OEngine::appTime();
    // A jump of 2 s counts fully in the app time, but both jugglers move on by MAX_STEP only, so a
    // long pause does not make animations leap.
    boot.clock->advance(2000);
    boot.engine->onJugglerEvent();
    EXPECT_NEAR(OEngine::appTime() - appBefore, 2.0, 1e-9);
    EXPECT_NEAR(OEngine::juggler()->elapsedTime() - mainBefore, OEngine::MAX_STEP, 1e-12);
    EXPECT_NEAR(OEngine::jugglerInternal()->elapsedTime() - internalBefore, OEngine::MAX_STEP, 1e-12);
}

TEST(OEngine, AppTimeString) {
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {{0, "00:00"}, {65, "01:05"}, {65.99, "01:05"}, {600, "10:00"}, {6000, "100:00"}, {3599, "59:59"}};
    // Parts of a second are dropped, not rounded, and there is no hours field: 6000 s is 100
    // minutes, shown as 100:00.
    for (const Case& c : cases) EXPECT_EQ(OEngine::formatAppTime(c.seconds), c.text) << c.seconds;
}

TEST(OEngine, GateFreezesTheMainJugglerAndSilencesListenersOutsideTheMoreGamesWindow) {
    Boot boot;
    OEngine::stop();
    double mainBefore = OEngine::juggler()->elapsedTime();
    double internalBefore = OEngine::jugglerInternal()->elapsedTime();
    boot.clock->advance(16);
    // With the gate closed only the internal juggler goes on; the main one must keep its exact
    // time.
    boot.engine->onJugglerEvent();
    EXPECT_EQ(OEngine::juggler()->elapsedTime(), mainBefore);
    EXPECT_GT(OEngine::jugglerInternal()->elapsedTime(), internalBefore);

    auto window = std::make_shared<platform::display::Sprite>();
    auto button = std::make_shared<platform::display::Sprite>();
    auto outside = std::make_shared<platform::display::Sprite>();
    window->addChild(button);
    engine::events::OEventDispatcher plain;
    // No more-games window: no display object hears anything.
    EXPECT_FALSE(OEngine::isTargetActive(outside.get()));
    OEngine::setMoreGamesWindow(window);
    EXPECT_TRUE(OEngine::isTargetActive(button.get()));
    EXPECT_TRUE(OEngine::isTargetActive(window.get()));
    EXPECT_FALSE(OEngine::isTargetActive(outside.get()));
    // The gate concerns display objects only; a plain dispatcher has no place in the tree and
    // passes.
    EXPECT_TRUE(OEngine::isTargetActive(&plain));
    OEngine::start();
    EXPECT_TRUE(OEngine::isTargetActive(outside.get()));
    OEngine::setMoreGamesWindow({});
}

TEST(OEngine, ClosedGateDeliversEventsOnlyInsideTheMoreGamesWindow) {
    Boot boot;
    auto window = std::make_shared<platform::display::Sprite>();
    auto button = std::make_shared<platform::display::Sprite>();
    auto outside = std::make_shared<platform::display::Sprite>();
    window->addChild(button);
    boot.app()->addChild(window);
    boot.app()->addChild(outside);
    std::vector<std::string> heard;
    auto listen = [&](platform::display::Sprite& who, const std::string& name) {
        // The name is captured by value because the listener outlives this call.
        who.addEventListener("tap", engine::events::Listener(&who, "log", [&heard, name] { heard.push_back(name); }));
    };
    listen(*window, "window");
    listen(*button, "button");
    listen(*outside, "outside");
    boot.app()->addEventListener("tap", engine::events::Listener(this, "root", [&] { heard.push_back("root"); }));

    OEngine::stop();
    OEngine::setMoreGamesWindow(window);
    outside->dispatchEventWith("tap", true);
    button->dispatchEventWith("tap", true);
    // The button's tap bubbles through the window up to the root, but the root lies outside the
    // window and stays silent.
    EXPECT_EQ(heard, (std::vector<std::string>{"button", "window"}));
    heard.clear();
    OEngine::start();
    outside->dispatchEventWith("tap", true);
    EXPECT_EQ(heard, (std::vector<std::string>{"outside", "root"}));
}

TEST(OApplication, RescaleAndLetterbox) {
    // The scale is the smaller of w/640 and h/960, and half of the spare room becomes the offset.
    // For 1080 x 1920: min(1.6875, 2) = 1.6875, 960 * 1.6875 = 1620, and (1920 - 1620) / 2 = 150.
    // For 1536 x 2048 the scaled width is 1365.33, so (1536 - 1365.33) / 2 = 85.33 is cut to 85.
    struct Case {
        int w, h;
        double scale;
        int gx, gy;
    } cases[] = {
        {1080, 1920, 1.6875, 0, 150},
        {1536, 2048, 2048.0 / 960.0, 85, 0},
        {640, 960, 1, 0, 0},
    };
    OApplication::setViewPort(engine::core::ViewPort(0, 0, 640, 960));
    for (const Case& c : cases) {
        OApplication::rescale(c.w, c.h);
        EXPECT_DOUBLE_EQ(OApplication::scale(), c.scale) << c.w;
        EXPECT_EQ(OApplication::viewPort().globalX(), c.gx) << c.w;
        EXPECT_EQ(OApplication::viewPort().globalY(), c.gy) << c.w;
        EXPECT_EQ(OApplication::viewPort().stageWidth(), c.w);
    }
    OApplication::setViewPort(engine::core::ViewPort(0, 0, 0, 960));
    // A zero width drops both sizes: the 960 is not kept, and 1024 x 768 takes their place.
    EXPECT_EQ(OApplication::viewPort().engineWidth(), 1024);
    EXPECT_EQ(OApplication::viewPort().engineHeight(), 768);
    // The view port is static, so the 640 x 960 design is put back for later tests.
    OApplication::setViewPort(engine::core::ViewPort(0, 0, 640, 960));
    OApplication::rescale(640, 960);
}

TEST(OApplication, BootOnATallScreenPlacesTheRootAtTheOffsets) {
    Boot boot(1080, 1920);
    EXPECT_DOUBLE_EQ(OApplication::scale(), 1.6875);
    EXPECT_EQ(boot.app()->x(), 0);
    EXPECT_EQ(boot.app()->y(), 150);
}

TEST(OApplication, LocksAreCountedSoOneUnlockNeverEndsAnothersLock) {
    EXPECT_FALSE(OApplication::isLock());  // no application
    OApplication::lock();
    // Without an application the lock is not counted; otherwise the two unlocks below would leave
    // one over.
    EXPECT_FALSE(OApplication::isLock());
    Boot boot;
    auto& overlay = boot.engine->framework()->nativeOverlay();
    int base = overlay.numChildren();
    OApplication::lock(false);
    OApplication::lock();
    EXPECT_TRUE(OApplication::isLock());
    EXPECT_EQ(overlay.numChildren(), base);  // the first call decided: no blocker
    OApplication::unlock();
    EXPECT_TRUE(OApplication::isLock()) << "the other caller still holds its lock";
    OApplication::unlock();
    EXPECT_FALSE(OApplication::isLock());
    OApplication::unlock();  // one too many: harmless
    // Had the extra unlock taken the count to -1, these two locks would make it 1, and the first
    // unlock would already remove the blocker. The check for base + 1 after that unlock catches
    // this.
    OApplication::lock();
    OApplication::lock();
    EXPECT_EQ(overlay.numChildren(), base + 1);
    OApplication::unlock();
    EXPECT_EQ(overlay.numChildren(), base + 1);
    OApplication::unlock();
    EXPECT_FALSE(OApplication::isLock());
    EXPECT_EQ(overlay.numChildren(), base);
}

TEST(OApplication, TheBlockerStaysAboveOverlaysAddedAfterTheLock) {
    Boot boot;
    auto& overlay = boot.engine->framework()->nativeOverlay();
    OApplication::lock();
    auto blocker = overlay.getChildAt(overlay.numChildren() - 1);
    auto later = std::make_shared<platform::display::NativeSprite>();
    overlay.addChild(later);
    EXPECT_EQ(overlay.getChildAt(overlay.numChildren() - 1), blocker);
    // Added last, yet it sits second from the top: the overlay keeps the blocker above it.
    EXPECT_EQ(overlay.getChildIndex(later.get()), overlay.numChildren() - 2);
    OApplication::unlock();
    overlay.addChild(std::make_shared<platform::display::NativeSprite>());
    // Adding a child that is already there moves it to the top, and with the lock gone nothing is
    // kept above it.
    overlay.addChild(later);
    EXPECT_EQ(overlay.getChildAt(overlay.numChildren() - 1), later);
}

TEST(OEngine, RestartDropsTheTextureLibraryAndTheVectorDocumentsAndBootsAgain) {
    Boot boot;
    const std::string texture = engine::textures::TextureLibrary::addTexture(platform::display::Bitmap(4, 4, 0xffff0000));
    ASSERT_NE(engine::textures::TextureLibrary::getTexture(texture), nullptr);
    auto document = platform::vector::Document::load(
        std::string_view(R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)"));
    ASSERT_NE(document, nullptr);
    engine::description::VectorArtCapture::addVectorDocument("graphics/kept.svg", document);
    // Both stores are reached through static calls and do not belong to one engine object, so
    // restart has to empty them itself.
    boot.engine->restart();
    EXPECT_EQ(engine::textures::TextureLibrary::getTexture(texture), nullptr);
    EXPECT_EQ(engine::description::VectorArtCapture::getVectorDocument("graphics/kept.svg"), nullptr);
    for (int i = 0; i < 200 && !OApplication::isInited(); ++i) {
        boot.clock->advance(17);
        boot.runtime->step();
    }
    ASSERT_NE(boot.app(), nullptr);
    // One init on this object: had the old application been kept and inited again, the count would
    // be 2.
    EXPECT_EQ(boot.app()->inits, 1);
}

TEST(OApplication, ActivationSetsFrameRateHooksAndFocusMute) {
    Boot boot;
    boot.app()->handleDeactivate();
    // Deactivating mutes the sound and suspends rendering; activating must undo both.
    EXPECT_TRUE(engine::media::OSoundManager::mute());
    EXPECT_TRUE(boot.engine->framework()->isRenderingSuspended());
    boot.app()->handleActivate();
    EXPECT_FALSE(engine::media::OSoundManager::mute());
    EXPECT_FALSE(boot.engine->framework()->isRenderingSuspended());
}
