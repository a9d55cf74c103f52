/*
 * Runs resources through the manager from element to created object, with real files, a pack and
 * embedded data in a temporary application folder. builderOf() reads an element and starts its
 * build; a load may finish within that call or need h.step() to let pending work run, after which
 * create() hands the result over in a std::any. Failed loads still end as built, so a test tells
 * success from failure by the created value and the log. The last two tests cover the building of
 * whole screens and the timer of the resource base class.
 */
#include "fixtures/ResourceHarness.h"

#include <nlohmann/json.hpp>

#include "engine/description/AssetsPackWriter.h"
#include "engine/description/SupportType.h"
#include "engine/description/format/NodeScreen.h"
#include "engine/description/format/XmlLoader.h"
#include "engine/description/resourse/ResourseAbstract.h"
#include "engine/description/resourse/ResourseScreen.h"
#include "platform/amf/ByteArray.h"

using namespace resman_test;
using engine::description::format::NodeAbstract;
using engine::description::resourse::ResourseAbstract;
using engine::description::resourse::ResourseScreen;

namespace {

// A builder of one <res> element, read in the application's screen.
std::shared_ptr<ResourseAbstract> builderOf(const std::string& xml) {
    // The document ends with this function, so xml handles into it must not be used through the
    // returned builder.
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
    pugi::xml_node res = doc.document_element();
    const std::string type = res.attribute("type").value();
    auto& m = OResourseManager::instance();
    std::shared_ptr<NodeAbstract> node = m.getNodeClass(type)();
    node->init(res);
    auto builder = OResourseManager::getSupportType(type).resourse(node, false, true);
    // May return before the data is there; callers check isBuildDone() or step the harness first.
    builder->build();
    return builder;
}

std::string rootName(const std::any& created) {
    auto* doc = std::any_cast<std::shared_ptr<pugi::xml_document>>(&created);
    return doc && *doc ? (*doc)->document_element().name() : "<none>";
}

void embed(const std::string& path, const std::string& text) {
    OResourseManager::Embedded e;
    e.bytes = std::make_shared<const platform::amf::ByteArray>(text.begin(), text.end());
    // XML paths get a parsed document next to the raw bytes; others get the bytes alone.
    if (path.find(".xml") != std::string::npos) {
        e.xml = std::make_shared<pugi::xml_document>();
        e.xml->load_string(text.c_str());
    }
    OResourseManager::editEmbedData(path, e);
}

}  // namespace

TEST(ResourceLoading, FilesAreLookedForInTheEmbeddedTablePacksAndFolder) {
    Harness h;
    TempDir packed;
    // Each place holds the same path with a different root element, so the name of the root tells
    // which one was used. The pack is made from a separate folder, so its loose files are not in
    // the application folder.
    packed.write("data/all.xml", "<packed/>");
    packed.write("data/packOnly.xml", "<packed/>");
    std::string error;
    ASSERT_TRUE(engine::description::AssetsPackWriter::writeFolder(packed.path(), h.app.path() / "assets0.dat", 1, error))
        << error;
    h.app.write("data/all.xml", "<file/>");
    h.app.write("data/fileOnly.xml", "<file/>");
    h.app.write("folder/data/all.xml", "<folder/>");
    h.app.write("data/broken.xml", "<broken><a></broken>");
    ASSERT_TRUE(h.start(R"(<application w="640" h="960"/>)"));
    embed("data/all.xml", "<embedded/>");
    embed("data/embedOnly.xml", "<embedded/>");

    // Without a priority the embedded table is asked first. With priority "external" the order is
    // pack, file, embedded table: data/all.xml gives packed, fileOnly gives file, embedOnly falls
    // through to embedded. A root other than the application folder passes the pack by: with
    // "folder/" all.xml comes from that folder, and packOnly.xml is not found at all.
    struct Case {
        const char* res;
        const char* result;  // the document's root element, or "<none>" for a failed load
        // Whether the build is finished when build() returns. That holds for a hit in the embedded
        // table when it is asked first, for a hit in the pack, and for an element without url,
        // which has nothing to load; the rest need a step.
        bool withinTheCall;
        const char* log;     // an error that must be logged, or ""
    } cases[] = {
        {R"(<res type="xml" id="x" url="data/all.xml"/>)", "embedded", true, ""},
        {R"(<res type="xml" id="x" url="data/all.xml" priority="external"/>)", "packed", true, ""},
        {R"(<res type="xml" id="x" url="data/fileOnly.xml" priority="external"/>)", "file", false, ""},
        {R"(<res type="xml" id="x" url="data/embedOnly.xml" priority="external"/>)", "embedded", false, ""},
        {R"(<res type="xml" id="x" url="data/all.xml" priority="external" root="app:/"/>)", "packed", true, ""},
        {R"(<res type="xml" id="x" url="data/all.xml" priority="external" root="folder/"/>)", "folder", false, ""},
        {R"(<res type="xml" id="x" url="data/packOnly.xml" root="folder/"/>)", "<none>", false,
         "Не удалось загрузить XML: folder/data/packOnly.xml"},
        {R"(<res type="xml" id="x" url="data/missing.xml"/>)", "<none>", false,
         "Не удалось загрузить XML: data/missing.xml"},
        {R"(<res type="xml" id="x" url="data/broken.xml"/>)", "<none>", false,
         "Не удалось загрузить XML: data/broken.xml ("},
        {R"(<res type="xml" id="x" url="../outside.xml"/>)", "<none>", false, "Не удалось загрузить XML: ../outside.xml"},
        {R"(<res type="xml" id="x"/>)", "<none>", true, ""},
    };
    for (const Case& c : cases) {
        h.log.clear();
        auto b = builderOf(c.res);
        EXPECT_EQ(b->isBuildDone(), c.withinTheCall) << c.res;
        h.step();
        // Fatal, since create() below expects a finished build.
        ASSERT_TRUE(b->isBuildDone()) << c.res;
        EXPECT_EQ(rootName(b->create()), c.result) << c.res;
        // Tests the first character, so "" means that no load error may be logged. An element
        // without url creates nothing, yet logs no such error either.
        if (*c.log)
            EXPECT_TRUE(h.log.contains(c.log)) << c.res << "\n" << h.log.all();
        else
            EXPECT_FALSE(h.log.contains("Не удалось")) << c.res << "\n" << h.log.all();
    }

    // Bytes and images fail with their own messages; failed resources count as built.
    h.log.clear();
    auto bytes = builderOf(R"(<res type="bytes" id="b" url="data/none.bin"/>)");
    auto image = builderOf(R"(<res type="image" id="i" url="none.png"/>)");
    // One step serves both loads.
    h.step();
    EXPECT_TRUE(bytes->isBuildDone());
    EXPECT_TRUE(image->isBuildDone());
    EXPECT_FALSE(bytes->create().has_value());
    EXPECT_FALSE(image->create().has_value());
    EXPECT_TRUE(h.log.contains("Не удалось загрузить ByteArray: data/none.bin"));
    // With no root given, the image path is logged with a leading slash, unlike the bytes path.
    EXPECT_TRUE(h.log.contains("Не удалось загрузить изображение: /none.png"));
    EXPECT_TRUE(h.log.contains("Изображение с id: i не было создано."));

    // Disposing a resource that used an embedded document leaves it to others.
    auto first = builderOf(R"(<res type="xml" id="x" url="data/embedOnly.xml"/>)");
    // The document is shared with the embedded table; if disposing cleared it, the second resource
    // would get no root element.
    first->dispose();
    auto second = builderOf(R"(<res type="xml" id="x" url="data/embedOnly.xml"/>)");
    EXPECT_EQ(rootName(second->create()), "embedded");
}

TEST(ResourceLoading, JsonIsParsedAtTheFirstCreation) {
    Harness h;
    h.app.write("data/levels.json", R"({"levels": [1, 2, 3]})");
    h.app.write("data/broken.json", R"({"levels": [1, 2)");
    ASSERT_TRUE(h.start(R"(<application w="640" h="960"/>)"));
    auto good = builderOf(R"(<res type="json" id="levels" url="data/levels.json"/>)");
    // The file itself loads without trouble; its broken content comes to light when create()
    // parses it.
    auto broken = builderOf(R"(<res type="json" id="broken" url="data/broken.json"/>)");
    auto missing = builderOf(R"(<res type="json" id="missing" url="data/none.json"/>)");
    h.step();
    auto json = [](const std::any& a) {
        auto* j = std::any_cast<std::shared_ptr<nlohmann::json>>(&a);
        return j && *j ? (*j)->dump() : std::string("<none>");
    };
    EXPECT_EQ(json(good->create()), R"({"levels":[1,2,3]})");
    // The bytes are held only until then.
    EXPECT_EQ(json(good->create()), "{}");
    EXPECT_TRUE(h.log.contains("JSON с id: levels не был создан. "));
    EXPECT_TRUE(good->isBuildDone());
    EXPECT_EQ(json(broken->create()), "{}");
    EXPECT_TRUE(h.log.contains("JSON с id: broken не был создан. "));
    // No bytes were ever loaded here, so there is no object at all, in contrast to the broken
    // file, which gives "{}".
    EXPECT_EQ(json(missing->create()), "<none>");
    EXPECT_TRUE(h.log.contains("JSON с id: missing не был создан."));
}

TEST(ResourceLoading, ScreenResourceBuildsItsChildrenOnce) {
    Harness h;
    ASSERT_TRUE(h.start(R"(<application w="640" h="960">
        <screen name="OEmpty"/>
        <screen name="OAbstract" abstract="1"><res type="rect" id="r" w="4" h="4" color="ff"/></screen>
        <screen name="OShapes"><res type="rect" id="r" w="4" h="4" color="ff"/>
            <res type="xml" id="x" url="data/later.xml"/></screen>
    </application>)"));
    // Written after start() but before the screen is asked for its resources, so the xml child
    // finds it.
    h.app.write("data/later.xml", "<later/>");
    auto& textures = engine::description::resourse::WindowTextures::current();
    // Neither screen has anything to wait for: one has no children, the other is abstract, so both
    // are complete without a step.
    for (const char* name : {"OEmpty", "OAbstract"}) {
        auto screen = h.manager().getScreenResourse(name);
        ASSERT_TRUE(screen) << name;
        EXPECT_TRUE(screen->isBuildDone()) << name;
        EXPECT_EQ(screen->percentLoaded(), 1) << name;
        // The first callback adds 1 and the second 100, so a total of 1 proves that the first ran
        // once and the second not at all; both together would give 101.
        int answers = 0;
        screen->flush([&] { ++answers; }, [&] { answers += 100; });
        EXPECT_EQ(answers, 1) << name;
    }
    // The abstract screen still has a builder for its child, but no texture is filed under the
    // key, in which the colour ff appears as 255.
    EXPECT_EQ(h.manager().getScreenResourse("OAbstract")->resourses().size(), 1u);
    EXPECT_EQ(textures.getData("OAbstract", "rect_4:4:0/255"), nullptr) << "an abstract screen files nothing";

    auto shapes = h.manager().getScreenResourse("OShapes");
    // A copy, kept for comparison with the list after the repeated build().
    const auto children = shapes->resourses();
    ASSERT_EQ(children.size(), 2u);
    // The xml child is still waiting for its file.
    EXPECT_FALSE(shapes->isBuildDone());
    // Calling build() again and then release() must neither create new children nor drop the
    // screen from the manager: the same screen and the same builders are found afterwards.
    shapes->build();
    shapes->release();
    EXPECT_EQ(h.manager().getScreenResourse("OShapes"), shapes);
    EXPECT_EQ(shapes->resourses(), children);
    h.step();
    EXPECT_TRUE(shapes->isBuildDone());
    // Textures are looked for after flush(), once the children are built.
    shapes->flush();
    EXPECT_TRUE(shapes->isPrepared());
    EXPECT_NE(textures.getData("OShapes", "rect_4:4:0/255"), nullptr);
    // Looks a builder up by its node: the second variable of the screen leads to the second child.
    EXPECT_EQ(shapes->getResourse(h.manager().getScreenNode("OShapes")->variables[1]), children[1]);
}

TEST(ResourceLoading, TheRepeatingTimerTicksAtItsIntervalAndStopsByItself) {
    // Counts its ticks and does nothing else. It is built with a null node, which this test can do
    // because it uses the timer alone.
    struct Ticking : ResourseAbstract {
        using ResourseAbstract::ResourseAbstract;
        void onTimer() override { ++ticks; }
        int ticks = 0;
    };
    Harness h;
    auto b = std::make_shared<Ticking>(nullptr);
    // An interval of 0 stands for the default of 50 ms, so 100 ms give two ticks.
    b->startTimer(0);
    h.step(100);
    EXPECT_EQ(b->ticks, 2) << "every 50 ms";
    // Starting again replaces the running timer and its interval: ten more ticks in 10 ms bring
    // the count to 12.
    b->startTimer(1);
    h.step(10);
    EXPECT_EQ(b->ticks, 12);
    h.step(10050);
    // The limit counts from the latest start, so the two ticks of the first timer come on top, and
    // the ten already seen are part of TIMER_TICKS. Time beyond the limit adds nothing.
    EXPECT_EQ(b->ticks, 2 + ResourseAbstract::TIMER_TICKS);
    b->startTimer(5);
    // The test lets go of its reference while a 5 ms timer is running. The step that follows spans
    // two intervals, and the timer must cope with the resource being gone.
    b.reset();
    h.step(10);
}
