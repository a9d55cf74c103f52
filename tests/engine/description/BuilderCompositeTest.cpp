/*
 * Builds a window from an XML screen description at twice the design size and checks the live
 * objects that come out: buttons, movies, sprites, lists, shapes and text fields. The fixture
 * writes the artwork, starts the harness on the description, installs a texture store that counts
 * what is filed, then creates and builds the window. The fixture's tests read the finished objects
 * back from the window's map of resources by id. The last two tests do their own setup, because
 * one makes objects a second time and the other needs the window marked as cached before anything
 * starts.
 */
#include "fixtures/ResourceHarness.h"
#include "fixtures/TestWindows.h"
#include "fixtures/builders/LibraryTextures.h"

#include <algorithm>

#include "engine/description/resourse/ResourseScreen.h"
#include "engine/display/OFrameAnimation.h"
#include "engine/display/OTextFieldInput.h"
#include "platform/bones/TextureAtlas.h"

using namespace resman_test;
using builders_test::LibraryTextures;
using engine::display::OFrameAnimation;
using platform::display::DisplayObject;

namespace {

// One screen holds the resources of all the tests here, so an id or size changed for one test can
// break another. Some entries are meant to fail (the symbol nothere, a rect without a size), and
// the tests rely on the rest of the window still being built. Sizes are in design units on a 640 x
// 960 stage.
const char* kScreens = R"(<application w="640" h="960" imgFolder="graphics">
    <screen name="tests.OWOpen" async="0">
        <res type="button" id="sized" x="10" y="20" w="200" h="80" hitMargin="10">
            <up url="art.svg" mc="btnUp"/><down url="art.svg" mc="btnDown"/>
            <text strId="strPlay"/>
            <res type="image" url="art.svg" mc="icon" x="4" y="4" w="16" h="16"/>
        </res>
        <res type="button" id="labelled"><up url="art.svg" mc="btnUp"/><text strId="strGo" w="50"/></res>
        <res type="button" id="broken"><up url="art.svg" mc="nothere"/></res>
        <res type="movie" id="walk" url="art.svg" mc="walk" fps="24"/>
        <res type="movie" id="walkDefault" url="art.svg" mc="walk"/>
        <res type="movie" id="list" fps="10">
            <frame url="art.svg" mc="walk" frame="2"/>
            <frame url="art.svg" mc="panel" dur="2"/>
            <frame url="art.svg" mc="nothere" dur="5"/>
            <frame url="art.svg" mc="icon"/>
        </res>
        <res type="sprite" id="outer" x="5">
            <res type="image" id="a" url="art.svg" mc="icon"/>
            <res type="image" id="hid" url="art.svg" mc="icon" hidden="1"/>
            <res type="sprite" id="inner">
                <res type="rect" id="r" w="4" h="4" color="ff0000"/>
                <res type="image" id="b" url="art.svg" mc="icon" y="20"/>
            </res>
        </res>
        <res type="image/vector" id="icons">
            <res url="art.svg" mc="icon"/><res url="art.svg" mc="nothere"/><res url="art.svg" mc="icon" x="30"/>
        </res>
        <res type="image" id="twinA" url="art.svg" mc="icon"/>
        <res type="image" id="twinB" url="ART.svg" mc="icon" x="40"/>
        <res type="rect" id="square" w="100" h="50" color="ffffff"/>
        <res type="rect" id="rounded" w="100" h="50" r="20" color="ffffff"/>
        <res type="circle" id="dot" r="10" color="ff0000"/>
        <res type="circle" id="bigDot" r="10" w="40" h="40" color="ff0000"/>
        <res type="elipse" id="oval" w="60" h="20" color="00ff00"/>
        <res type="rect" id="noSize" color="00ff00"/>
        <res type="text" id="caption" w="100" h="20" strId="strCaption" border="1"/>
        <res type="text" id="anon"/>
        <res type="text_input" id="entry" w="100" h="20" strId="strEntry"/>
    </screen>
</application>)";

// Looks up a built object by id and casts it to the wanted class. It gives nullptr alike for an
// unknown id, a resource that failed, a value of another type such as a list, and an object of
// another class, so callers assert the result before using it.
template <class T = DisplayObject>
std::shared_ptr<T> object(const OWindow& w, const std::string& id) {
    auto it = w.res().find(id);
    if (it == w.res().end()) return nullptr;
    // The pointer form of any_cast gives null on an empty or differently typed value, where the
    // value form would throw. The type must match exactly: a resource stored as another kind of
    // shared pointer is not found here even if its class derives from DisplayObject.
    auto* d = std::any_cast<std::shared_ptr<DisplayObject>>(&it->second);
    return d ? std::dynamic_pointer_cast<T>(*d) : nullptr;
}

class BuilderComposite : public ::testing::Test {
protected:
    void SetUp() override {
        h.app.write("graphics/art.svg", readFixture("builders/graphics/art.svg"));
        ASSERT_TRUE(h.start(kScreens));
        // Has to come before the window is built, since the counts in textures.filed are taken
        // while its pictures are filed.
        engine::description::resourse::WindowTextures::install(&textures);
        window = h.create<OWOpen>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use window
        // without checking it.
        ASSERT_TRUE(h.build(window)) << h.log.all();
    }

    // Declared first and so destroyed last: the store is installed by address and must outlive the
    // harness and the window that use it.
    LibraryTextures textures;
    Harness h{1280, 1920};  // scale 2
    std::shared_ptr<OWOpen> window;
};

}  // namespace

TEST_F(BuilderComposite, ButtonsTakeTheirLabelSizesAndHitMargins) {
    auto sized = object<OButton>(*window, "sized");
    ASSERT_TRUE(sized);
    EXPECT_DOUBLE_EQ(sized->x(), 20);
    EXPECT_DOUBLE_EQ(sized->y(), 40);
    // The custom size in device pixels, grown by 10 units (20 pixels) a side;
    // the extra content added afterwards keeps the margin.
    EXPECT_EQ(sized->hitMargin(), 10);
    ASSERT_TRUE(sized->hitArea());
    // Worked through at scale 2: 200 x 80 units are 400 x 160 pixels, and 20 pixels on each side
    // make 440 x 200 starting at -20, -20.
    EXPECT_EQ(*sized->hitArea(), (platform::display::Rectangle{-20, -20, 440, 200}));
    ASSERT_TRUE(sized->getObjectByName("undefined")) << "an extra content without an id";
    // A label without a size takes the button's.
    ASSERT_TRUE(sized->label().object);
    auto label = std::dynamic_pointer_cast<OTextField>(sized->label().object);
    ASSERT_TRUE(label);
    // Label sizes stay in design units, so this is 200 and not the 400 pixels of the hit area.
    EXPECT_EQ(label->args()->width, 200);
    EXPECT_EQ(label->args()->height, 80);

    // Without sizes on the button either: the up picture's size in design
    // units replaces both, even the label's own width.
    auto labelled = object<OButton>(*window, "labelled");
    ASSERT_TRUE(labelled);
    auto other = std::dynamic_pointer_cast<OTextField>(labelled->label().object);
    ASSERT_TRUE(other);
    // The up picture is 240 x 80 pixels, which is 120 x 40 units at scale 2. The label's own w of
    // 50 gives way to the 120.
    EXPECT_EQ(other->args()->width, 120);
    EXPECT_EQ(other->args()->height, 40);
    EXPECT_EQ(*labelled->hitArea(), (platform::display::Rectangle{0, 0, 240, 80}));

    // A failed button keeps its id in the map with an empty value. A missing id would make at()
    // throw instead.
    EXPECT_FALSE(window->res().at("broken").has_value());
    EXPECT_TRUE(h.log.contains("Кнопка с id: broken не была создана."));
}

TEST_F(BuilderComposite, MoviesAreFiledPerFrameAndKeepTheirFrameTimes) {
    auto walk = object<OFrameAnimation>(*window, "walk");
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->totalFrames(), 12);
    EXPECT_DOUBLE_EQ(walk->fps(), 24);
    EXPECT_DOUBLE_EQ(walk->width(), 80);
    auto walkDefault = object<OFrameAnimation>(*window, "walkDefault");
    ASSERT_TRUE(walkDefault);
    // Without an fps attribute the movie runs at the frame rate of the application.
    EXPECT_DOUBLE_EQ(walkDefault->fps(), engine::core::OApplication::frameRate());

    // A frame list by position: the failed frame has no place.
    auto list = object<OFrameAnimation>(*window, "list");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->totalFrames(), 3);
    // At 10 frames a second one frame lasts 0.1 seconds, and dur multiplies that: dur 2 gives 0.2.
    // The frame with dur 5 failed, so index 2 is already the icon with its plain 0.1.
    EXPECT_DOUBLE_EQ(list->getFrameDuration(0), 0.1);
    EXPECT_DOUBLE_EQ(list->getFrameDuration(1), 0.2);
    EXPECT_DOUBLE_EQ(list->getFrameDuration(2), 0.1);
    EXPECT_DOUBLE_EQ(list->getFrameTexture(0)->width(), 80) << "the walk's second frame";
    EXPECT_DOUBLE_EQ(list->getFrameTexture(1)->width(), 600);
    EXPECT_DOUBLE_EQ(list->getFrameTexture(2)->width(), 32);

    // Every frame is a sub-texture of its own, named by the frame-key rule.
    std::vector<std::string> names;
    // The names are gathered from all atlases of the window, so the checks don't depend on which
    // atlas a frame landed in.
    for (const auto& atlas : engine::textures::TextureLibrary::getWindowData("tests.OWOpen")->textures())
        names.insert(names.end(), atlas->names().begin(), atlas->names().end());
    auto has = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    // Frame numbers in the names count from zero: the 12 frames of the walk end at 00011. A movie
    // drawn from one symbol is named by its file and symbol, a frame list by its id. The three
    // frames left in the list end at 00002.
    EXPECT_TRUE(has("movie_art.svg/walk___00000"));
    EXPECT_TRUE(has("movie_art.svg/walk___00011"));
    EXPECT_FALSE(has("movie_art.svg/walk___00012"));
    EXPECT_TRUE(has("movie_list___00002"));
    EXPECT_FALSE(has("movie_list___00003"));
}

TEST_F(BuilderComposite, SpritesHoldTheirChildrenInNestedResMaps) {
    auto outer = object<OSprite>(*window, "outer");
    ASSERT_TRUE(outer);
    EXPECT_DOUBLE_EQ(outer->x(), 10);
    const auto& res = outer->res();
    EXPECT_EQ(res.size(), 3u);
    for (const char* id : {"a", "hid", "inner"}) EXPECT_TRUE(res.contains(id)) << id;
    // The value form of any_cast throws on a wrong type, so a failed child would end the test here
    // rather than pass as a null pointer.
    auto hidden = std::any_cast<std::shared_ptr<DisplayObject>>(res.at("hid"));
    EXPECT_EQ(hidden->parent(), nullptr) << "listed but not shown";
    auto inner = std::dynamic_pointer_cast<OSprite>(std::any_cast<std::shared_ptr<DisplayObject>>(res.at("inner")));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->parent(), outer.get());
    EXPECT_EQ(inner->res().size(), 2u);
    auto b = std::any_cast<std::shared_ptr<DisplayObject>>(inner->res().at("b"));
    EXPECT_EQ(b->parent(), inner.get());
    EXPECT_DOUBLE_EQ(b->y(), 40);
    EXPECT_FALSE(res.contains("b")) << "a nested child belongs to the nested sprite";

    // A list leaves out the element that failed.
    auto* icons = std::any_cast<std::vector<std::shared_ptr<DisplayObject>>>(&window->res().at("icons"));
    // A list is stored under its id as a vector of objects, not as a single object, which is why
    // the object helper can't fetch it.
    ASSERT_TRUE(icons);
    ASSERT_EQ(icons->size(), 2u);
    // The second survivor is the third element described: its x of 30 units is 60 pixels.
    EXPECT_DOUBLE_EQ((*icons)[1]->x(), 60);
    EXPECT_EQ((*icons)[0]->parent(), window.get());
}

TEST_F(BuilderComposite, ShapesAndEqualImagesShareOneFiledPicture) {
    // Equal keys, however written, are filed once and show one sub-texture.
    auto twinA = object<OImage>(*window, "twinA");
    auto twinB = object<OImage>(*window, "twinB");
    ASSERT_TRUE(twinA && twinB);
    // Compares the texture pointers themselves: two equal copies of the icon would not pass. The
    // twins write the file name in different case.
    EXPECT_EQ(twinA->texture(), twinB->texture());
    EXPECT_EQ(textures.filed["image_art.svg/icon"], 1);
    // The number after the slash is the colour in decimal: ffffff is 16777215.
    EXPECT_EQ(textures.filed["rect_100:50:0/16777215"], 1);

    struct Case {
        const char* id;
        double w, h;  // device pixels at scale 2
    } cases[] = {
        {"square", 200, 100}, {"rounded", 200, 100}, {"dot", 20, 20},  // 2r pixels whatever the scale
        {"bigDot", 80, 80},                                            // stretched to w x h units
        {"oval", 120, 40},
    };
    for (const Case& c : cases) {
        auto image = object<OImage>(*window, c.id);
        ASSERT_TRUE(image) << c.id;
        EXPECT_DOUBLE_EQ(image->width(), c.w) << c.id;
        EXPECT_DOUBLE_EQ(image->height(), c.h) << c.id;
    }
    // Drawn at the pixels they are shown at: a shape stretched to its size is
    // not a stretched texture, and a circle without one stays 2r pixels.
    for (const Case& c : cases) {
        // The object is not checked again, since the loop above has already ended the test if one
        // of these ids gave nothing.
        EXPECT_DOUBLE_EQ(object<OImage>(*window, c.id)->texture()->width(), c.w) << c.id;
        EXPECT_DOUBLE_EQ(object<OImage>(*window, c.id)->texture()->height(), c.h) << c.id;
    }
    // A shape without a size fails.
    EXPECT_FALSE(window->res().at("noSize").has_value());
    EXPECT_TRUE(h.log.contains("Graphics с id: noSize не был создан."));
}

TEST_F(BuilderComposite, TextsAreFieldsOfTheirNodes) {
    auto caption = object<OTextField>(*window, "caption");
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->args()->text, "strCaption");
    // In design units like the label sizes above, not the 200 pixels it covers.
    EXPECT_EQ(caption->args()->width, 100);
    EXPECT_TRUE(caption->border());
    auto anon = object<OTextField>(*window, "anon");
    ASSERT_TRUE(anon);
    EXPECT_EQ(anon->args()->text, "");
    // An input field is stored as a NativeObject pointer, so it has to be cast as that type and
    // would come back as null from the object helper.
    auto* entry = std::any_cast<std::shared_ptr<platform::display::NativeObject>>(&window->res().at("entry"));
    ASSERT_TRUE(entry && *entry);
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::display::OTextFieldInput>(*entry));
}

TEST(BuilderCreate, CreatingAgainWorksFromTheTextureAlone) {
    LibraryTextures textures;
    Harness h;
    h.app.write("graphics/art.svg", readFixture("builders/graphics/art.svg"));
    ASSERT_TRUE(h.start(kScreens));
    engine::description::resourse::WindowTextures::install(&textures);
    auto window = h.create<OWOpen>();
    ASSERT_TRUE(h.build(window));
    auto first = object<OImage>(*window, "twinA");
    auto again = window->createRes("twinA");
    auto* second = std::any_cast<std::shared_ptr<DisplayObject>>(&again);
    ASSERT_TRUE(second && *second);
    // A new object each time, but both show the very same texture: the picture is not made again.
    EXPECT_NE(second->get(), first.get());
    EXPECT_EQ(std::dynamic_pointer_cast<OImage>(*second)->texture(), first->texture());
    auto movie = window->createRes("walk");
    ASSERT_TRUE(std::any_cast<std::shared_ptr<DisplayObject>>(&movie));
    auto button = window->createRes("sized");
    ASSERT_TRUE(std::any_cast<std::shared_ptr<DisplayObject>>(&button));
}

TEST(BuilderCreate, AWindowServedByTheAtlasCacheLoadsNothing) {
    LibraryTextures textures;
    // The window has to be marked as cached before its screen is asked for, because that is when
    // the build is settled.
    textures.cached.insert("tests.OWOpen");
    Harness h;
    h.app.write("graphics/art.svg", readFixture("builders/graphics/art.svg"));
    ASSERT_TRUE(h.start(kScreens));
    engine::description::resourse::WindowTextures::install(&textures);
    auto screen = h.manager().getScreenResourse("tests.OWOpen");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isBuildDone()) << "built at once";
    // Preparing would normally file the pictures. With the window cached there is nothing to file,
    // and the children hold no pictures of their own either.
    screen->prepare();
    EXPECT_TRUE(textures.filed.empty());
    for (const auto& child : screen->resourses()) {
        ASSERT_TRUE(child);
        EXPECT_FALSE(child->dataImage.has_value()) << child->id();
    }
}
