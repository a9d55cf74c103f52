/*
 * Boots the engine headlessly on a virtual clock, loads a two-screen description from temporary
 * files, and checks that two windows get their fields, positions and scale. Files, file system and
 * description version are set up before the engine object exists, because the boot reads them.
 * Time moves only inside the frame loop, so waiting is repeatable and bounded. The end of the test
 * takes everything down in dependency order and resets the static engine state that later tests in
 * the process would otherwise inherit.
 */
#include "fixtures/ResourceHarness.h"
#include "fixtures/TestWindows.h"

#include <cmath>

#include "engine/OEngine.h"
#include "engine/localize/OLocalizer.h"
#include "support/TestEnvironment.h"
#include "platform/display/Framework.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Runtime.h"

using namespace resman_test;

namespace fixture {

class App : public engine::core::OApplication {
    O_CLASS(tests::fixture, App)
public:
    Resourse<pugi::xml_document> settings{this, "settings"};
};

class OWStart : public OWindow {
    O_CLASS(tests::fixture, OWStart)
public:
    Resourse<OImage> bg{this, "bg"};
    Resourse<OTextField> title{this, "title"};
    Resourse<OButton> play{this, "play"};
    Resourse<OSprite> stars{this, "stars"};
};

class OWPopup : public OWindow {
    O_CLASS(tests::fixture, OWPopup)
public:
    Resourse<OImage> panel{this, "panel"};
    Resourse<OTextField> message{this, "message"};
    Resourse<OButton> close{this, "btnClose", "close"};
};

}  // namespace fixture

TEST(WindowFixture, TwoScreensBuildThroughTheEngineBoot) {
#if defined(KESTRUNE_SANITIZE)
    // The leak checker's own thread walk crashes in this program under the
    // sanitizers; the game tests boot the engine under them instead.
    GTEST_SKIP() << "the leak checker crashes on this boot";
#endif
    TempDir app, storage;
    for (const char* file : {"global/res.xml", "global/settings.xml"})
        app.write(file, readFixture(std::string("two_screens/") + file));
    app.writePng("graphics/play.png", 300, 96, 0xFF27AE60);
    app.writePng("graphics/play_down.png", 300, 96, 0xFF1E8449);
    app.writePng("graphics/close.png", 60, 60, 0xFFC0392B);
    TestFileSystem::install(app.path(), storage.path());
    engine::core::OLoaderInfo::reset();
    OResourseManager::dispose();
    OResourseManager::version = OResourseManager::VERSION_2;

    // The runtime takes its time from this clock, so the test decides how long each frame lasts.
    auto clock = std::make_shared<platform::runtime::VirtualClock>(1000);
    platform::runtime::RuntimeOptions options;
    options.headless = true;
    options.width = 1080;
    options.height = 1920;
    options.clock = clock;
    auto runtime = std::make_unique<platform::runtime::Runtime>(options);
    pugi::xml_document node;
    // The engine receives a handle into this document, not a copy of the tree, so the document is
    // declared first and outlives the engine object.
    node.append_child("res").append_attribute("url").set_value("global/res.xml");
    // The factory lets the engine create the application itself during boot; the test gets the
    // object back through instanse() below.
    auto engineObject = std::make_unique<engine::OEngine>(
        engine::OEngine::AppClass{fixture::App::className(), [] { return OWindow::create<fixture::App>(); }},
        runtime.get(), node.document_element());
    // Runs at most 200 frames of 17 ms, about 3.4 seconds of virtual time, and stops early once
    // the condition holds. The condition is asked once more at the end, so one that turns true on
    // the last frame still counts.
    auto frames = [&](auto done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            clock->advance(17);
            runtime->step();
        }
        return done();
    };
    ASSERT_TRUE(frames([] { return engine::core::OApplication::isInited(); }));
    auto* root = dynamic_cast<fixture::App*>(engine::core::OApplication::instanse());
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->settings.get());
    EXPECT_STREQ(root->settings->document_element().attribute("lives").value(), "5");
    // The width limits the scale: 1080 / 640 = 1.6875, against 1920 / 960 = 2 for the height.
    EXPECT_DOUBLE_EQ(engine::core::OApplication::scale(), 1.6875);

    auto start = OWindow::create<fixture::OWStart>();
    auto popup = OWindow::create<fixture::OWPopup>();
    root->addChild(start);
    root->addChild(popup);
    ASSERT_TRUE(frames([&] { return start->inited() && popup->inited(); }));

    ASSERT_TRUE(start->bg.get() && start->title.get() && start->play.get() && start->stars.get());
    EXPECT_EQ(start->title->text(), "strTitle");
    EXPECT_EQ(start->stars->numChildren(), 2);
    // The sprite's map has three entries but the sprite has two children, so a stored resource
    // need not be on display.
    EXPECT_EQ(start->stars->res().size(), 3u);
    // At this scale 960 design units fill 1620 of the 1920 pixels. Half of the remaining 300 is
    // 150 pixels, which is divided by the scale to get back to design units.
    EXPECT_NEAR(start->prY(), -150 / 1.6875, 1e-9);
    // The background covers the stage from its top-left corner.
    EXPECT_NEAR(start->bg->x() + start->x() + root->x(), 0, 1e-9);
    EXPECT_NEAR(start->bg->y() + start->y() + root->y(), 0, 1e-9);
    ASSERT_TRUE(popup->panel.get() && popup->message.get() && popup->close.get());
    EXPECT_EQ(popup->prX(), 70);
    EXPECT_EQ(popup->prY(), 280);
    EXPECT_EQ(popup->close->prX(), 420);

    // Pictures for people to look at: the start screen, then the pop-up over it.
    auto& stage = engineObject->framework()->stage();
    popup->setVisible(false);
    EXPECT_TRUE(stage.savePng(kestrune::test::outputDir() + "/description_start_screen.png"));
    popup->setVisible(true);
    EXPECT_TRUE(stage.savePng(kestrune::test::outputDir() + "/description_two_screens.png"));

    // The windows go while the engine and its managers are still alive. The local pointers keep
    // the window objects in existence, so the next check sees that dispose itself emptied the
    // field.
    popup->dispose();
    start->dispose();
    EXPECT_FALSE(popup->close.get());
    // The engine was given a raw pointer to the runtime, so it must be destroyed first.
    engineObject.reset();
    runtime.reset();
    OResourseManager::dispose();
    // The version is static; it is put back to VERSION_3 because this test switched it to
    // VERSION_2.
    OResourseManager::version = OResourseManager::VERSION_3;
    engine::description::AssetsData::dispose();
    engine::core::OLoaderInfo::reset();
    engine::localize::OLocalizer::dispose();
    engine::core::OFileSystem::reset();
}
