/*
 * Drives windows through their whole life on a test harness: creation, building from a
 * description, binding of resources to fields, init and dispose. A window is built over several
 * steps, so the tests hold it at a chosen stage by withholding localization, vector documents or
 * atlas flushes, then release it and check what changed. Resources land in the window's map first
 * and foremost; fields, display parents and positions are checked against that map. Dispose is
 * expected to undo it all: fields, edits to the shared description and the claim on the window's
 * name.
 */
#include "fixtures/ResourceHarness.h"
#include "fixtures/TestWindows.h"

#include <cstring>

#include "engine/description/AssetsPackWriter.h"
#include "engine/description/TreeCache.h"
#include "engine/description/format/NodeGraphics.h"
#include "engine/errors/OError.h"

using namespace resman_test;

namespace {

// Several tests share this description. The files none.png and missing.png are deliberately not
// created by the binding test, so those entries exercise loading failures. The cache test also
// passes these exact bytes as the cache's source.
const char* kBinding = R"(<application w="640" h="960" imgFolder="graphics">
    <screen name="tests.OWBound">
        <res type="rect" id="bg" w="20" h="10" color="ff0000"/>
        <res type="button" id="play" x="10" y="20"><up url="btn.png"/><text strId="strPlay"/></res>
        <res type="text" id="title" strId="strTitle" w="100" h="20"/>
        <res type="text" id="label" strId="strLabel"/>
        <res type="sprite" id="panel" x="5">
            <res type="rect" id="inner" w="2" h="2"/>
            <res type="rect" id="hiddenInner" w="2" h="2" hidden="1"/>
        </res>
        <res type="rect" id="logo" w="3" h="3"/>
        <res type="rect" id="hiddenBox" w="3" h="3" hidden="1"/>
        <res type="rect" id="skipped" w="3" h="3" skip="1"/>
        <res type="rect" id="unbound" w="5" h="5"/>
        <res type="image/vector" id="stars"><res url="star.png"/><res url="none.png"/><res url="star.png" x="30"/></res>
        <res type="xml" id="data" url="global/data.xml"/>
        <res type="image" id="broken" url="missing.png"/>
        <res type="language" id="lang"/>
        <res type="sound" id="snd"/>
    </screen>
    <screen name="tests.OWOpen"><res type="rect" id="box" w="10" h="10"/></screen>
    <screen name="tests.OWTagged"><res type="rect" id="bg" w="20" h="10" color="ff0000"/></screen>
    <screen name="tests.OWLate"><res type="rect" id="bg" w="20" h="10" color="ff0000"/></screen>
</application>)";

// The pointer form of any_cast returns null for an empty value or another type instead of
// throwing, so a failed resource simply counts as not being a child.
bool isChild(const OWindow& window, const std::any& value) {
    auto* d = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(&value);
    return d && *d && (*d)->parent() == &window;
}

}  // namespace

TEST(WindowBinding, FieldsReceiveTheResourcesOfTheirIds) {
    Harness h;
    h.app.writePng("graphics/btn.png", 40, 20);
    h.app.writePng("graphics/star.png", 8, 8);
    h.app.write("global/data.xml", "<levels/>");
    std::shared_ptr<TestApp> app;
    // Set before start, since the application object must exist by the time it is built below.
    h.onInit = [&] { app = h.create<TestApp>(); };
    ASSERT_TRUE(h.start(kBinding));
    ASSERT_TRUE(h.build(app));
    auto w = h.create<OWBound>();
    ASSERT_TRUE(h.build(w)) << h.log.all();
    EXPECT_EQ(w->inits, 1);
    EXPECT_EQ(app->initedWindows, std::vector<std::string>{"tests.OWBound"});

    const auto& res = w->res();
    ASSERT_TRUE(w->bg.get());
    // The map and the field share one object; binding does not create a second one.
    EXPECT_EQ(std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(res.at("bg")), w->bg.get());
    EXPECT_TRUE(isChild(*w, res.at("bg")));
    EXPECT_FALSE(w->bgAgain.get()) << "only the first field of an id receives it";
    EXPECT_EQ(OWBound::sBgStatic.get(), nullptr) << "instance fields come before static ones";
    ASSERT_TRUE(w->btnPlay.get());
    EXPECT_EQ(w->btnPlay->prX(), 10);
    EXPECT_EQ(w->btnPlay->prY(), 20);
    ASSERT_TRUE(w->title.get());
    // A static field can be bound too. It outlives the window, so the test checks after dispose
    // that it was cleared.
    ASSERT_TRUE(OWBound::sLogo.get());
    ASSERT_TRUE(w->data.get());
    EXPECT_STREQ(w->data->document_element().name(), "levels");

    // A field of another type keeps its value; the object is still stored and shown.
    EXPECT_FALSE(w->mismatched.get());
    // The logged text says that the variable "mismatched" must have the type "text".
    EXPECT_TRUE(h.log.contains("Переменная mismatched должна иметь тип text"));
    EXPECT_TRUE(isChild(*w, res.at("label")));
    EXPECT_FALSE(w->notThere.get());
    EXPECT_TRUE(isChild(*w, res.at("unbound")));

    // Hidden: stored, not shown. Skipped and internal: neither.
    EXPECT_TRUE(res.at("hiddenBox").has_value());
    EXPECT_FALSE(isChild(*w, res.at("hiddenBox")));
    for (const char* id : {"skipped", "lang", "snd"}) EXPECT_FALSE(res.contains(id)) << id;

    // A sprite's children are in its own map; hidden ones are not its children.
    ASSERT_TRUE(w->panel.get());
    EXPECT_TRUE(w->panel->res().contains("inner"));
    EXPECT_TRUE(w->panel->res().contains("hiddenInner"));
    EXPECT_EQ(w->panel->numChildren(), 1);

    // A failed resource binds nothing; a list leaves out what failed.
    EXPECT_FALSE(w->broken.get());
    EXPECT_TRUE(res.contains("broken"));
    // A failed resource keeps its key with an empty value, so contains() alone does not tell
    // whether it loaded; has_value() does.
    EXPECT_FALSE(res.at("broken").has_value());
    // Three entries were described and none.png failed, leaving two. The list is closed up, so
    // index 1 is the second star.png, and it sits directly in the window.
    EXPECT_EQ(w->stars.get().size(), 2u);
    EXPECT_EQ(w->stars.get()[1]->parent(), w.get());

    // createRes makes an unbound extra object.
    auto* extra = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(&w->extra);
    ASSERT_TRUE(extra && *extra);
    // The extra object is distinct from the bound one and has no parent, so whoever creates it
    // must also add it to the display.
    EXPECT_NE(*extra, w->bg.get());
    EXPECT_EQ((*extra)->parent(), nullptr);

    w->dispose();
    EXPECT_FALSE(w->bg.get());
    EXPECT_FALSE(w->btnPlay.get());
    EXPECT_FALSE(OWBound::sLogo.get());
    EXPECT_FALSE(w->stars);
    // The name is released by dispose, not by destruction: the test still holds the window here.
    EXPECT_FALSE(h.manager().isThereAnInstance("tests.OWBound"));
    EXPECT_EQ(app->disposedWindows, std::vector<std::string>{"tests.OWBound"});
    // After dispose, createRes logs and returns an empty value. Calling it before init throws
    // instead, as a later test shows.
    EXPECT_FALSE(w->createRes("bg").has_value());
    EXPECT_TRUE(h.log.contains("[OWindow] Невозможно создать ресурс, так как это окно уже было разрушено."));
}

// The same resource goes to a different field depending on the description version: versions 1 and
// 2 fill bgOld, version 3 fills bgNew. The map holds the resource in each case, so the version
// affects the field binding and not the build.
TEST(WindowBinding, EachDescriptionVersionBindsThroughItsTag) {
    const struct {
        const std::string& version;
        bool old, current;
    } cases[] = {
        {OResourseManager::VERSION_1, true, false},
        {OResourseManager::VERSION_2, true, false},
        {OResourseManager::VERSION_3, false, true},
    };
    for (const auto& c : cases) {
        Harness h;
        ASSERT_TRUE(h.start(kBinding));
        // Must come before the window is created, because the window's binding depends on it.
        OResourseManager::version = c.version;
        auto w = h.create<OWTagged>();
        ASSERT_TRUE(h.build(w)) << c.version;
        EXPECT_EQ(w->bgOld.get() != nullptr, c.old) << c.version;
        EXPECT_EQ(w->bgNew.get() != nullptr, c.current) << c.version;
        EXPECT_TRUE(w->res().at("bg").has_value()) << c.version;
    }
}

// A cache written when no window of the class has ever been created must still carry what is
// needed to bind its fields. Registering the class supplies that type information, so it has to
// precede the writing of the cache.
TEST(WindowBinding, ATreeCacheWrittenBeforeAnyWindowOfARegisteredClassBindsItsFields) {
    OWindow::registerClass<OWLate>();
    std::string cache;
    {
        Harness h;
        ASSERT_TRUE(h.start(kBinding));
        auto tree = h.manager().getTree();
        // The type descriptions are attached to the tree by hand so that they are written along
        // with it.
        tree.describeType = h.manager().getDescribeTypeHelper();
        // The source is the XML text without its terminating zero, matching what the second
        // harness is started with.
        const auto bytes = engine::description::TreeCache::write(
            tree, engine::description::TreeCache::sourceOf(
                      std::span(reinterpret_cast<const std::uint8_t*>(kBinding), std::strlen(kBinding))));
        // The string serves as a plain byte container here; the assigned range keeps embedded
        // zeros.
        cache.assign(bytes.begin(), bytes.end());
    }
    Harness h;
    // The cache file has to be in place before start looks for it.
    h.app.write("global/res.dat", cache);
    ASSERT_TRUE(h.start(kBinding));
    ASSERT_TRUE(h.log.contains("Найден кэш для дерева ресурсов.")) << h.log.all();
    // Shows that the description itself was not loaded. Without this check the binding below could
    // succeed from the XML and prove nothing about the cache.
    ASSERT_FALSE(h.manager().isDescriptionLoaded()) << h.log.all();
    auto w = h.create<OWLate>();
    ASSERT_TRUE(h.build(w));
    EXPECT_TRUE(w->bg.get());
}

// Covers two rules: a target name can have one live window at a time, and each resource operation
// belongs to a phase. editRes and addRes are for the constructor, createRes for after init;
// outside their phase they throw.
TEST(WindowLifecycle, OneLiveWindowPerTargetAndOperationsOfTheirPhase) {
    Harness h;
    ASSERT_TRUE(h.start(kBinding));
    auto first = h.create<OWOpen>();
    ASSERT_TRUE(h.build(first));
    try {
        h.create<OWOpen>();
        // Reached only if the call above did not throw, so a missing exception fails the test
        // instead of passing unnoticed.
        FAIL();
    } catch (const engine::OError& e) {
        EXPECT_STREQ(e.what(),
                     "[tests.OWOpen] Нельзя создавать два экземпляра одного окна, описанного в системе ресурсов.");
    }
    // The stack holds undescribed windows as well.
    auto plain = h.create<OWOpen>("OSomething");
    // "OSomething" has no screen in the description, yet a second window for it is refused all the
    // same.
    EXPECT_THROW(h.create<OWOpen>("OSomething"), engine::OError);
    try {
        first->editRes("box", "w", platform::amf::Value(5));
        FAIL();
    } catch (const engine::OError& e) {
        EXPECT_STREQ(e.what(), "[OWindow] Функцию editRes нужно использовать на стадии конструктора до super.");
    }
    try {
        first->addRes(pugi::xml_node());
        FAIL();
    } catch (const engine::OError& e) {
        EXPECT_STREQ(e.what(), "[OWindow] Функцию addRes нужно использовать на стадии конструктора до super.");
    }
    // An unknown id is not a phase error: the call returns an empty value and logs the id and the
    // window.
    EXPECT_FALSE(first->createRes("zzz").has_value());
    EXPECT_TRUE(h.log.contains("[OWindow] Не удалось найти ресурс с id=zzz в окне tests.OWOpen"));
    first->dispose();
    // The name became free with dispose, though the first window object still exists.
    auto second = h.create<OWOpen>();
    EXPECT_TRUE(h.build(second));

    // Before init createRes is refused.
    second->dispose();
    // With localization withdrawn, a new window cannot start building. This holds it before init,
    // with progress at 0, until complete() is called below.
    engine::localize::OLocalizer::dispose();
    auto waiting = h.create<OWOpen>();
    h.step(3);
    EXPECT_FALSE(waiting->inited());
    EXPECT_EQ(waiting->percentLoaded(), 0);
    try {
        waiting->createRes("box");
        FAIL();
    } catch (const engine::OError& e) {
        EXPECT_STREQ(e.what(), "[OWindow] Функцию createRes нужно использовать на стадии инициализации после super.init()");
    }
    engine::localize::OLocalizer::complete();
    EXPECT_TRUE(h.build(waiting));
}

// A window whose name is not in the description has nothing to build, but it still waits for the
// shared resources. Once they are complete it is inited a single time with an empty map at
// position 0, and the application is told about it as usual.
TEST(WindowLifecycle, AnUndescribedWindowIsReadyOnceTheSharedResourcesAre) {
    struct Pending : engine::description::resourse::VectorDocuments {
        bool isComplete() const override { return done; }
        bool done = false;
    } capture;
    // Declared after the stub, so it is destroyed first and the installed pointer stays valid for
    // the harness's lifetime.
    Harness h;
    std::shared_ptr<TestApp> app;
    h.onInit = [&] { app = h.create<TestApp>(); };
    engine::description::resourse::VectorDocuments::install(&capture);
    ASSERT_TRUE(h.start(kBinding));
    auto w = h.create<OWOpen>("tests.OWUnknown");
    h.step(3);
    EXPECT_FALSE(w->inited());
    // The application waits for the same shared resources.
    EXPECT_FALSE(app->inited());
    capture.done = true;
    h.step();
    EXPECT_TRUE(w->inited());
    EXPECT_EQ(w->inits, 1);
    EXPECT_TRUE(w->res().empty());
    EXPECT_EQ(w->prX(), 0);
    EXPECT_TRUE(h.log.contains("[tests.OWUnknown] Класс не включен в систему ресурсов"));
    EXPECT_TRUE(app->inited());
    EXPECT_EQ(app->initedWindows, std::vector<std::string>{"tests.OWUnknown"});
}

// Edits made in a constructor change the description nodes that the manager holds, not just this
// window's objects. The test therefore keeps a pointer to the box node and watches its width go
// from 10 to 40 and, on dispose, back to 10.
TEST(WindowLifecycle, EditsQueuedByTheConstructorLastUntilDispose) {
    struct Edited : OWOpen {
        Edited() {
            editRes("box", "w", platform::amf::Value(40));
            // This document dies at the end of the constructor, before the window is built, so
            // what addRes keeps must not depend on it.
            pugi::xml_document extra;
            extra.load_string(R"(<res type="rect" id="extra" w="3" h="3"/>)");
            addRes(extra.document_element());
        }
    };
    Harness h;
    ASSERT_TRUE(h.start(kBinding));
    auto node = h.manager().getScreenNode("tests.OWOpen");
    auto box = std::dynamic_pointer_cast<engine::description::format::NodeGraphics>(node->getResNode("box"));
    auto w = h.create<Edited>();
    ASSERT_TRUE(h.build(w));
    EXPECT_EQ(box->w, 40);
    EXPECT_TRUE(w->res().contains("extra"));
    auto image = std::dynamic_pointer_cast<OImage>(
        std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(w->res().at("box")));
    ASSERT_TRUE(image);
    // The edit reached the built object too: the rectangle is an image whose custom width is 40.
    EXPECT_EQ(image->customSizeValue()->first, 40);
    w->dispose();
    EXPECT_EQ(box->w, 10);
    EXPECT_FALSE(node->getResNode("extra"));
}

TEST(WindowPosition, CentredInTheDesignAndAnchoredToTheScreen) {
    // Centring halves the free space and drops the fraction toward zero: (640 - 500) / 2 = 70, and
    // (960 - 963) / 2 = -1.5 becomes -1. Anchoring works in whole screen pixels: on 1536 by 2048
    // the scale is 2048 / 960, the design covers about 1365 pixels of width, and half the rest is
    // 85.33, cut to 85 and divided by the scale. The decimal 2048.0 avoids integer division.
    struct Case {
        int stageW, stageH;
        const char* screen;
        double prX, prY;
    } cases[] = {
        {640, 960, R"(w="500" h="400")", 70, 280},
        {640, 960, R"(h="963")", 0, -1},
        {640, 960, R"(w="641" h="961")", 0, 0},
        {1080, 1920, R"(globalY="top")", 0, -150 / 1.6875},
        {1080, 1920, R"(globalY="bottom")", 0, 150 / 1.6875},
        {1536, 2048, R"(w="640" globalX="left")", -85 / (2048.0 / 960), 0},
        {1536, 2048, R"(globalX="right" h="400")", 85 / (2048.0 / 960), 280},
    };
    for (const Case& c : cases) {
        Harness h(c.stageW, c.stageH);
        ASSERT_TRUE(h.start(std::string(R"(<application w="640" h="960"><screen name="tests.OWOpen" )") + c.screen +
                            R"(><res type="rect" id="cover" w="4" h="4" fullScr="1"/></screen></application>)"));
        // make leaves construction to the explicit call below, so that the init callback can be
        // attached first.
        auto w = h.make<OWOpen>();
        // Starts at a non-zero value, so a callback that never ran cannot pass for a corner at 0.
        double coverY = 1;
        w->onInit = [&](OWOpen& self) {
            coverY = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(self.res().at("cover"))->y();
        };
        w->construct();
        ASSERT_TRUE(h.build(w)) << c.screen;
        EXPECT_NEAR(w->prX(), c.prX, 1e-9) << c.screen << " " << c.stageW;
        EXPECT_NEAR(w->prY(), c.prY, 1e-9) << c.screen << " " << c.stageW;
        // A full-screen object is placed at the stage's corner, then kept
        // there relative to the root after init.
        const auto& vp = engine::core::OApplication::viewPort();
        auto cover = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(w->res().at("cover"));
        EXPECT_DOUBLE_EQ(coverY, -vp.globalY()) << c.screen;
        // The two offsets must cancel: a window moved down by 280 needs its cover moved up by 280
        // from where it stood during init.
        EXPECT_DOUBLE_EQ(cover->y() + w->y(), -vp.globalY()) << c.screen;
    }
}

namespace {

// Atlas flushes answered by the test.
struct ScriptedTextures : engine::description::resourse::WindowTextures {
    // Records the request and answers nothing. Each flush replaces the stored callbacks, so a test
    // that needs an older one must copy it first.
    void flush(const std::string& windowId, std::function<void()> callBack, std::function<void()> callBackError) override {
        flushes.push_back(windowId);
        complete = std::move(callBack);
        error = std::move(callBackError);
    }
    // Reports the atlas as fully loaded, which leaves any lower figure to the window itself.
    double getPercentLoaded(const std::string&) override { return 1; }
    void clearWindowCache(const std::string& windowId) override { cleared.push_back(windowId); }
    std::vector<std::string> flushes, cleared;
    std::function<void()> complete, error;
};

}  // namespace

// A failed flush logs the failure, clears the window's atlas cache and builds the screen again on
// the next step. Callbacks belong to one attempt: a late success from the abandoned flush must not
// init the window, while the answer to the second flush does so at once, without another step.
TEST(WindowBuild, AFailedFlushRebuildsWithoutTheAtlasCache) {
    ScriptedTextures textures;
    Harness h;
    ASSERT_TRUE(h.start(kBinding));
    engine::description::resourse::WindowTextures::install(&textures);
    auto w = h.create<OWOpen>();
    h.step();
    ASSERT_EQ(textures.flushes.size(), 1u);
    EXPECT_DOUBLE_EQ(w->percentLoaded(), 0.99) << "never 1 before init";
    auto firstBuild = h.manager().getScreenResourse("tests.OWOpen");
    textures.error();
    EXPECT_TRUE(h.log.contains("[tests.OWOpen] Не удалось построить окно."));
    EXPECT_TRUE(h.log.contains("[tests.OWOpen] Попытка построить окно без возможности использования кэша текстур."));
    EXPECT_EQ(textures.cleared, std::vector<std::string>{"tests.OWOpen"});
    // Copied now because the second flush overwrites the stored callback.
    auto stale = textures.complete;
    h.step();
    ASSERT_EQ(textures.flushes.size(), 2u);
    EXPECT_NE(h.manager().getScreenResourse("tests.OWOpen"), firstBuild) << "the screen is built anew";
    stale();  // an answer to the abandoned flush
    EXPECT_FALSE(w->inited());
    textures.complete();
    EXPECT_TRUE(w->inited());
    EXPECT_EQ(w->res().size(), 1u);
    EXPECT_EQ(w->percentLoaded(), 1);
}

// Disposes a window at two points, during its flush and while it waits for localization. In both
// cases the event it was waiting for arrives afterwards and must have no effect.
TEST(WindowBuild, AWindowDisposedWhileBuildingIsNeverInited) {
    ScriptedTextures textures;
    Harness h;
    ASSERT_TRUE(h.start(kBinding));
    engine::description::resourse::WindowTextures::install(&textures);
    auto flushing = h.create<OWOpen>();
    h.step();
    ASSERT_EQ(textures.flushes.size(), 1u);
    flushing->dispose();
    textures.complete();
    EXPECT_FALSE(flushing->inited());
    EXPECT_EQ(flushing->inits, 0);
    EXPECT_TRUE(flushing->res().empty());

    engine::localize::OLocalizer::dispose();
    auto waiting = h.create<OWOpen>();
    waiting->dispose();
    engine::localize::OLocalizer::complete();
    h.step(3);
    EXPECT_EQ(waiting->inits, 0);
    // Still the single flush of the first window, so the second was dropped before it reached the
    // atlas stage.
    EXPECT_EQ(textures.flushes.size(), 1u);
    EXPECT_FALSE(h.manager().isThereAnInstance("tests.OWOpen"));
}

// One bad resource must not stop the window: the build finishes, the damaged entries are stored
// empty and logged, and the intact rectangle is there.
TEST(WindowBuild, DamagedPacksAndFilesLeaveTheWindowWithoutThatResource) {
    Harness h;
    TempDir packed;
    // The picture is written to the packed folder and not to the application's own, so the
    // truncated pack is its one source here.
    packed.writePng("graphics/packed.png", 4, 4);
    std::string error;
    ASSERT_TRUE(engine::description::AssetsPackWriter::writeFolder(packed.path(), h.app.path() / "assets0.dat", 1, error));
    // Cut the pack inside its table.
    std::filesystem::resize_file(h.app.path() / "assets0.dat", 20);
    h.app.write("global/broken.xml", "<data><unclosed></data>");
    ASSERT_TRUE(h.start(R"(<application w="640" h="960" imgFolder="graphics"><screen name="tests.OWOpen">
        <res type="image" id="packed" url="packed.png"/>
        <res type="xml" id="broken" url="global/broken.xml"/>
        <res type="rect" id="fine" w="2" h="2"/>
    </screen></application>)"));
    auto w = h.create<OWOpen>();
    ASSERT_TRUE(h.build(w)) << h.log.all();
    EXPECT_FALSE(w->res().at("packed").has_value());
    EXPECT_FALSE(w->res().at("broken").has_value());
    EXPECT_TRUE(w->res().at("fine").has_value());
    EXPECT_TRUE(h.log.contains("Не удалось загрузить изображение: graphics/packed.png"));
    // The expected text ends at the bracket, leaving the detail that follows it unchecked.
    EXPECT_TRUE(h.log.contains("Не удалось загрузить XML: global/broken.xml ("));
}

TEST(WindowLifecycle, DisposeDisposesTheNativeObjects) {
    Harness h;
    ASSERT_TRUE(h.start(R"(<application w="640" h="960">
        <screen name="tests.OWInput"><res type="text_input" id="name" w="100" h="20" strId="strTitle"/></screen>
    </application>)"));
    auto w = h.create<OWOpen>("tests.OWInput");
    ASSERT_TRUE(h.build(w)) << h.log.all();
    // A text input is stored as a NativeObject pointer. any_cast needs the exact stored type, so
    // the DisplayObject cast used elsewhere would return null.
    auto* made = std::any_cast<std::shared_ptr<platform::display::NativeObject>>(&w->res().at("name"));
    ASSERT_TRUE(made && *made);
    // Takes a share of the ownership, because the pointer above leads into the window's map and
    // should not be relied on after dispose.
    std::shared_ptr<platform::display::NativeObject> field = *made;
    // Establishes that the listener was there, which gives the check after dispose its meaning.
    EXPECT_TRUE(field->hasEventListener(engine::events::OEvent::CHANGE));
    w->dispose();
    EXPECT_EQ(field->parent(), nullptr);
    EXPECT_FALSE(field->hasEventListener(engine::events::OEvent::CHANGE)) << "the field stopped listening";
}
