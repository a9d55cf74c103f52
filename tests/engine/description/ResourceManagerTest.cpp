/*
 * Starts the resource manager on small XML descriptions and checks the screen tree it builds, the
 * edits and builder caches on top of it, and the binary tree cache that can stand in for the XML.
 * A test makes a Harness, writes its input files, starts the manager, then reads the tree, the log
 * and the static folder settings. Files must be written before the start, because start-up reads
 * them. The cache tests first run a start-up to produce a cache, then feed it back whole, stale or
 * damaged; a refused cache must leave a logged reason and a tree read from the XML.
 */
#include "fixtures/ResourceHarness.h"

#include <cstring>

#include "engine/description/ClassRegistry.h"
#include "engine/description/SupportType.h"
#include "engine/description/format/NodePlist.h"
#include "engine/description/TreeCache.h"
#include "engine/description/format/NodeApplication.h"
#include "engine/description/format/NodeGraphics.h"
#include "engine/description/format/NodeImage.h"
#include "engine/description/format/NodeText.h"
#include "engine/description/format/NodeVector.h"
#include "engine/description/format/NodeXML.h"
#include "engine/description/resourse/ResourseImage.h"
#include "engine/description/resourse/ResourseScreen.h"
#include "engine/description/resourse/ResourseXML.h"
#include "engine/errors/OError.h"
#include "platform/amf/Array.h"
#include "platform/amf/Object.h"
#include "platform/amf/Reader.h"
#include "platform/amf/Writer.h"

using namespace resman_test;
using engine::description::SupportType;
using engine::description::TreeCache;
using engine::description::format::NodeApplication;
using engine::description::format::NodeImage;

namespace {

// Several tests share this description and count on its details: OWMain declares five resources
// and keeps four, OPlain has a root of two spaces and is declared twice, and cache is "1" on the
// application but "0" on OPlain. The text resource inside <default> supplies default values and is
// not a resource of the application. Changing a value here means checking the expected numbers and
// paths in those tests.
const char* kDescription = R"(<application w="640" h="960" imgFolder="graphics" locFolder="localized" sndFolder="sounds"
        root="app:/" cache="1" dimensions="1x,2x~hd">
    <default><res type="text" size="14" color="ffffff"/></default>
    <res type="xml" id="config" url="global/data.xml"/>
    <screen name="game.windows.OWMain" w="500" h="400">
        <res type="image" id="bg" url="bg.svg"/>
        <res type="image" id="web" url="http://host/pic.svg"/>
        <res type="image" id="own" url="art/own.svg" absolutePath="1"/>
        <res type="text" id="title" strId="strTitle"/>
        <res type="unknown" id="dropped"/>
    </screen>
    <screen name="OPlain" root="  " cache="0">
        <res type="rect" id="box" w="10" h="10" color="ff0000"/>
    </screen>
    <screen name="OPlain"><res type="rect" id="second" w="1" h="1"/></screen>
</application>)";

}  // namespace

// Calls startUp directly instead of going through Harness::start, so that the moment of the init
// callback can be observed. The counter must still be 0 when startUp returns and exactly 1 after
// some steps.
TEST(ResourceManager, StartUpReadsTheDescriptionAsynchronously) {
    Harness h;
    h.app.write("global/res.xml", kDescription);
    pugi::xml_document node;
    node.append_child("res").append_attribute("url").set_value("global/res.xml");
    int inits = 0;
    h.manager().startUp("tests::App", node.document_element(), {}, nullptr, [&] { ++inits; });
    EXPECT_EQ(inits, 0) << "the packs answer no earlier than a later tick";
    // The bound of 20 steps turns a callback that does not come into a failed assertion below
    // instead of an endless loop.
    for (int i = 0; i < 20 && inits == 0; ++i) h.step();
    ASSERT_EQ(inits, 1);

    const auto& tree = h.manager().getTree();
    // Start-up was given "tests::App" but the tree is keyed by the dotted form, so lookups in the
    // tree itself use "tests.App".
    auto app = std::dynamic_pointer_cast<NodeApplication>(tree.get("tests.App"));
    ASSERT_TRUE(app);
    EXPECT_EQ(app->name, "tests.App");
    // Just the config resource counts: the text element in <default> and the resources of the
    // screens do not end up in the application's own list.
    ASSERT_EQ(app->variables.size(), 1u);
    EXPECT_EQ(app->variables[0]->name, "config");
    EXPECT_EQ(OResourseManager::imageURL, "graphics/");
    EXPECT_EQ(OResourseManager::locURL, "localized/");
    EXPECT_EQ(OResourseManager::sndURL, "sounds/");
    EXPECT_EQ(engine::core::OApplication::viewPort().engineWidth(), 640);
    EXPECT_EQ(engine::core::OApplication::viewPort().engineHeight(), 960);

    // Screens: the global attributes handed down, blank roots filled in, the
    // first declaration of a name kept, unregistered types dropped.
    auto main = tree.get("game.windows.OWMain");
    ASSERT_TRUE(main);
    // OWMain has no cache attribute, so the application's cache="1" reaches it and nocache is
    // false. OPlain's own cache="0" wins over the same inherited value further down.
    EXPECT_FALSE(main->nocache);
    EXPECT_EQ(main->dimensions, (std::vector<std::string>{"1x", "2x~hd"}));
    EXPECT_EQ(main->root(), "app:/");
    EXPECT_EQ(main->variables.size(), 4u);
    auto plain = tree.get("OPlain");
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->nocache);
    EXPECT_EQ(plain->root(), "app:/");
    ASSERT_EQ(plain->variables.size(), 1u);
    EXPECT_EQ(plain->variables[0]->name, "box");
    // The engine's own screens are always there.
    EXPECT_TRUE(tree.has("OMoreGames"));
    EXPECT_TRUE(tree.has("OMoreGamesVertical"));
    // The list holds the application and the declared screens in document order, with the repeated
    // OPlain once. The engine's own screens are in the tree but not in this list.
    EXPECT_EQ(OResourseManager::getScreensId(),
              (std::vector<std::string>{"tests.App", "game.windows.OWMain", "OPlain"}));

    // Vector-art sources: the images folder in front unless absolute or a web address.
    std::vector<std::string> urls = engine::description::resourse::VectorDocuments::current().urls();
    // The first three entries follow the order of the image resources in OWMain: "bg.svg" becomes
    // "graphics/bg.svg", the web address stays as written, and absolutePath="1" keeps
    // "art/own.svg" free of the folder.
    EXPECT_EQ(urls.at(0), "graphics/bg.svg");
    EXPECT_EQ(urls.at(1), "http://host/pic.svg");
    EXPECT_EQ(urls.at(2), "art/own.svg");
    // Searched for instead of indexed, so the test does not depend on where this entry stands in
    // the list.
    EXPECT_NE(std::find(urls.begin(), urls.end(), "graphics/moregames.svg"), urls.end());
    EXPECT_TRUE(engine::description::resourse::VectorDocuments::current().isComplete());
}

// Covers the type registry: replacing a record, asking for the replaced one, the error for an
// unknown type, which types have a vector form, and the class aliases used by the tree cache.
TEST(ResourceTypes, RegisteringATypeAgainKeepsThePreviousRecordUnderOrig) {
    using engine::description::resourse::ResourseImage;
    OResourseManager::instance();
    // One step of history is kept. After "second" the -orig record is "first"; after "third" it is
    // "second", and "first" can no longer be reached under either name.
    for (const char* variable : {"first", "second", "third"})
        OResourseManager::registerType(SupportType::of<NodeImage, ResourseImage>("probe", variable));
    EXPECT_EQ(OResourseManager::getSupportType("probe").variable, "third");
    EXPECT_EQ(OResourseManager::getSupportType("probe-orig").variable, "second");
    // Passing true asks for the replaced record without spelling out the -orig suffix. The image
    // type, which this test does not register again, still answers such a request with its display
    // class.
    EXPECT_EQ(OResourseManager::getSupportType("probe", true).variable, "second");
    EXPECT_EQ(OResourseManager::getSupportType("image", true).variable, "engine.display.OImage");
    try {
        // An unknown type throws instead of returning an empty record; FAIL covers the case where
        // the call returns normally.
        OResourseManager::getSupportType("nothing");
        FAIL();
    } catch (const engine::OError& e) {
        EXPECT_STREQ(e.what(), "Не удается найти зарегистрированный тип ресурса: nothing");
    }
    auto& m = OResourseManager::instance();
    for (const char* t : {"bytes", "xml", "json", "plist", "image", "movie", "text", "text_input", "button", "sprite",
                          "bones", "rect", "circle", "elipse"})
        EXPECT_TRUE(m.isValidType(std::string(t) + "/vector")) << t;
    // The /vector suffix is not accepted on just any name: the part before the slash must be a
    // type that allows lists, and language and sound do not.
    EXPECT_FALSE(m.isValidType("language/vector"));
    EXPECT_FALSE(m.isValidType("sound/vector"));
    // The tree cache's aliases: a node class serving several types is written
    // under the last of them and read under any.
    using namespace engine::description::format;
    // NodeGraphics is written as elipseClass, yet rectClass below still resolves to
    // NodeGraphics::create. Registering another type for a node class after the present last one
    // would therefore change the alias that gets written.
    EXPECT_EQ(OResourseManager::getNodeAlias(NodeGraphics::className()), "elipseClass");
    EXPECT_EQ(OResourseManager::getNodeAlias(NodeText::className()), "text_inputClass");
    EXPECT_EQ(OResourseManager::getNodeAlias(NodeScreen::className()), "screenClass");
    EXPECT_EQ(OResourseManager::getNodeAlias(NodeApplication::className()), "appClass");
    EXPECT_EQ(OResourseManager::getNodeClassByAlias("rectClass"), &NodeGraphics::create);
    EXPECT_EQ(OResourseManager::getNodeClassByAlias("json/vectorClass"), &NodeVector::create);
}

// Follows screens onto and off the window stack and shows that edits live as long as the screen
// stays there: removing the screen undoes them on the same node objects.
TEST(ResourceManager, WindowStackAndDescriptionEdits) {
    Harness h;
    ASSERT_TRUE(h.start(kDescription));
    auto& m = h.manager();
    // Both spellings name one screen, so the second call adds no entry and the stack ends up with
    // two names, not three.
    m.setCurrentScreen("game::windows::OWMain");
    m.setCurrentScreen("game.windows.OWMain");
    m.setCurrentScreen("OPlain");
    EXPECT_EQ(m.windowStack(), (std::vector<std::string>{"game.windows.OWMain", "OPlain"}));
    EXPECT_TRUE(m.isThereAnInstance("game::windows::OWMain"));

    m.removeScreen("OPlain");
    EXPECT_FALSE(m.isThereAnInstance("OPlain"));
    // Removing a screen that is no longer on the stack is reported in the log and changes nothing
    // else; it does not throw.
    m.removeScreen("OPlain");
    EXPECT_TRUE(h.log.contains("[OPlain] Неудачная попытка удаления окна из стэка."));

    auto main = m.getScreenNode("game.windows.OWMain");
    // The pointer is kept across the edit and the removal below, so the later checks prove that
    // the node is changed and restored in place, not replaced by a new one.
    auto bg = std::dynamic_pointer_cast<NodeImage>(main->getResNode("bg"));
    OResourseManager::editScreen("game.windows.OWMain", "bg", "mc", platform::amf::Value("symbol"));
    EXPECT_EQ(bg->mc, "symbol");
    EXPECT_TRUE(main->isModified);
    // These three edits must be turned down with a log line each: id may not be changed, since
    // resources are looked up by it, the resource "nothing" does not exist, and neither does the
    // screen ONone.
    OResourseManager::editScreen("game.windows.OWMain", "bg", "id", platform::amf::Value("other"));
    OResourseManager::editScreen("game.windows.OWMain", "nothing", "mc", platform::amf::Value("x"));
    OResourseManager::editScreen("ONone", "bg", "mc", platform::amf::Value("x"));
    pugi::xml_document extra;
    extra.load_string(R"(<res type="rect" id="added" w="2" h="2"/>)");
    // The same element is offered to an unknown screen first and then to a real one, so the
    // refusal is shown to come from the screen name and not from the element.
    OResourseManager::addResToScreen("ONone", extra.document_element());
    OResourseManager::addResToScreen("game.windows.OWMain", extra.document_element());
    EXPECT_TRUE(main->getResNode("added"));
    EXPECT_TRUE(h.log.contains("[game.windows.OWMain] Ресурс nothing не был найден. Проверьте его ID."));
    EXPECT_TRUE(h.log.contains("[ONone] Не найдено описание для окна. Редактирование отменено."));
    EXPECT_TRUE(h.log.contains("[ONone] Не найдено описание для окна. Добавление ресурса отменено."));
    EXPECT_TRUE(h.log.contains("Параметр id запрещено изменять."));

    // Leaving the stack gives the description back.
    m.removeScreen("game.windows.OWMain");
    // "undefined" is what mc holds when the description gives no value, as is the case for bg. The
    // added resource and the modified flag go away in the same step.
    EXPECT_EQ(bg->mc, "undefined");
    EXPECT_FALSE(main->getResNode("added"));
    EXPECT_FALSE(main->isModified);
}

// Builders are compared by identity: an equal pointer means the cached one was returned, a
// different pointer means it was built again.
TEST(ResourceManager, ScreenBuildersAreCachedUntilAnEditOrADisposalDropsThem) {
    Harness h;
    // Both files exist before the start because the config resource points at the first and is
    // later edited to point at the second.
    h.app.write("global/data.xml", "<data/>");
    h.app.write("global/other.xml", "<other/>");
    ASSERT_TRUE(h.start(kDescription));
    auto& m = h.manager();
    // An unknown class gives null and a log line, so a caller has to check the result before using
    // it.
    EXPECT_EQ(m.getScreenResourse("ONothing"), nullptr);
    EXPECT_TRUE(h.log.contains("[ONothing] Класс не включен в систему ресурсов"));

    auto app = m.getScreenResourse("tests::App");
    ASSERT_TRUE(app);
    // The dotted and the C++ spelling share one cache entry, so the second request returns the
    // builder made for the first.
    EXPECT_EQ(m.getScreenResourse("tests.App"), app);
    // The same value raises no update level.
    OResourseManager::editScreen("tests.App", "config", "url", platform::amf::Value("global/data.xml"));
    EXPECT_EQ(m.getScreenResourse("tests.App"), app);
    // The edit does not hand out a new builder itself. The next request notices the change, clears
    // the old resources and rebuilds; the request after that gets the rebuilt one, so one edit
    // costs one rebuild.
    OResourseManager::editScreen("tests.App", "config", "url", platform::amf::Value("global/other.xml"));
    auto rebuilt = m.getScreenResourse("tests.App");
    EXPECT_NE(rebuilt, app);
    EXPECT_TRUE(h.log.contains("[tests.App] Ресурсы были изменены."));
    EXPECT_TRUE(h.log.contains("[tests.App] Очищены ресурсы; "));
    EXPECT_EQ(m.getScreenResourse("tests.App"), rebuilt);

    // A window's disposal frees a screen only when it is not cached.
    auto plain = m.getScreenResourse("OPlain");
    auto main = m.getScreenResourse("game.windows.OWMain");
    // OPlain has cache="0", so its disposal drops the builder and the next request makes another.
    // OWMain inherits cache="1" and keeps its builder through the same call.
    OResourseManager::onScreenDispose("OPlain");
    OResourseManager::onScreenDispose("game::windows::OWMain");
    EXPECT_NE(m.getScreenResourse("OPlain"), plain);
    EXPECT_EQ(m.getScreenResourse("game.windows.OWMain"), main);
    // OPlain has no async attribute and counts as asynchronous by default, while a name without a
    // description answers false.
    EXPECT_TRUE(OResourseManager::isScreenAsync("OPlain"));
    EXPECT_FALSE(OResourseManager::isScreenAsync("ONothing"));
}

// Separates failures that start-up survives from those that stop it. A missing or malformed
// config, or one bad screen, is logged and init still runs; without a readable description it does
// not.
TEST(ResourceManager, BrokenFilesAreLoggedAndStartUpGoesOnOrStops) {
    struct Case {
        const char* what;
        std::string description;
        std::string config;  // written to global/config.xml; "-" for no file
        // Whether the init callback is expected to run despite the failure.
        bool inits;
        const char* log;
    };
    const std::string good = R"(<application w="640" h="960"><screen name="OAny"/></application>)";
    const Case cases[] = {
        {"config missing", good, "-", true, "Ошибка загрузки конфигурационного файла."},
        {"config malformed", good, "<application><prop name=", true, "Ошибка в файле конфигурационном файле: "},
        {"description malformed", "<application><screen name=\"a\">", "", false, "Ошибка в файле описания: "},
        {"description missing", "", "", false, "Ошибка загрузки файла описания."},
        {"screen that extends a later one", R"(<application w="640" h="960">
            <screen name="OChild" extends="OParent"><res type="rect" id="r" w="1" h="1"/></screen>
            <screen name="OParent"><res type="rect" id="p" w="1" h="1"/></screen></application>)",
         "", true, "[OChild] Не удалось распарсить информацию о классе ("},
    };
    for (const Case& c : cases) {
        Harness h;
        // The config field selects one of three set-ups: empty passes no config path at all, "-"
        // passes a path with no file behind it, and other text is written to the file that the
        // path names.
        if (c.config != "-" && !c.config.empty()) h.app.write("global/config.xml", c.config);
        const bool inited = h.start(c.description, "tests::App", c.config.empty() ? "" : "global/config.xml");
        EXPECT_EQ(inited, c.inits) << c.what;
        EXPECT_TRUE(h.log.contains(c.log)) << c.what << "\n" << h.log.all();
        // A config that is absent or fails to parse must leave an empty node, not a partly read
        // document.
        EXPECT_FALSE(OResourseManager::getApplicationConfig()) << c.what;
        if (inited) {
            EXPECT_TRUE(h.manager().getTree().has("tests.App")) << c.what;
        }
    }
    // The counterpart to the table: a well-formed config is kept and its root element can be read
    // after start-up.
    Harness h;
    h.app.write("global/config.xml", R"(<application><prop name="game-name">x</prop></application>)");
    ASSERT_TRUE(h.start(R"(<application w="640" h="960"/>)", "tests::App", "global/config.xml"));
    EXPECT_STREQ(OResourseManager::getApplicationConfig().name(), "application");
    // The last case above declared OParent, so its absence here shows that screens do not carry
    // over from one start-up to the next.
    EXPECT_TRUE(h.manager().getTree().get("OParent") == nullptr);
}

namespace {

// The tree cache of a start-up on the description, with the tagged fields given.
std::string cacheOf(const std::string& description, const engine::description::ResourseTree::FieldMap& fields) {
    // The harness lives just as long as this function, so its start-up is over before the caller
    // begins its own.
    Harness h;
    EXPECT_TRUE(h.start(description));
    // A copy is taken so that the field map is set on the tree being written and not on the
    // manager's.
    engine::description::ResourseTree tree = h.manager().getTree();
    tree.describeType = fields;
    // The stamp is computed from the same bytes the tree was read from. A later start-up accepts
    // the cache by comparing that stamp with its own description.
    const auto bytes = TreeCache::write(
        tree, TreeCache::sourceOf(std::span(reinterpret_cast<const std::uint8_t*>(description.data()), description.size())));
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// Reads the same description once from XML and once through the cache, and requires the same
// result from both. Nodes are compared in their encoded form, which covers whatever the cache
// stores about them.
TEST(ResourceTreeCache, UsedWhileItMatchesItsDescription) {
    const std::string cache = cacheOf(kDescription, {{"tests.App", {{"mConfig", "config", false}}}});
    std::map<std::string, platform::amf::Value> fromXml;
    std::vector<std::string> xmlUrls;
    {
        // The baseline start-up is confined to this block, so its harness is gone before the
        // second one starts; the encoded nodes and the addresses are copied out first.
        Harness h;
        ASSERT_TRUE(h.start(kDescription));
        for (const auto& [name, node] : h.manager().getTree().screens) fromXml[name] = TreeCache::encodeNode(*node);
        xmlUrls = engine::description::resourse::VectorDocuments::current().urls();
    }
    Harness h;
    h.app.write("global/res.dat", cache);
    OResourseManager::setHeader(pugi::xml_document().append_child("header"));
    ASSERT_TRUE(h.start(kDescription));
    EXPECT_TRUE(h.log.contains("Найден кэш для дерева ресурсов.")) << h.log.all();
    EXPECT_FALSE(h.log.contains("Не удалось прочитать кэш")) << h.log.all();
    EXPECT_TRUE(h.log.contains("Текущий OResourseManager.setHeader() игнорируется"));
    // With a cache in use the XML is not loaded. That is why the default for text, which the
    // description does declare, is not available here.
    EXPECT_FALSE(h.manager().isDescriptionLoaded());
    EXPECT_FALSE(h.manager().getAppDefaultXML("text"));
    const auto& tree = h.manager().getTree();
    // The sizes are compared first because the loop walks the cached tree alone: a screen missing
    // from it would otherwise go unnoticed.
    ASSERT_EQ(tree.screens.size(), fromXml.size());
    for (const auto& [name, node] : tree.screens) EXPECT_EQ(TreeCache::encodeNode(*node), fromXml[name]) << name;
    // The vector-art list and the static folders lie outside the tree's nodes, so using the cache
    // has to fill them in as well.
    EXPECT_EQ(engine::description::resourse::VectorDocuments::current().urls(), xmlUrls);
    EXPECT_EQ(OResourseManager::imageURL, "graphics/");
    // The XML baseline has no field map of this kind; mConfig was put in by cacheOf, so finding it
    // proves that it came through the cache.
    ASSERT_TRUE(tree.describeType);
    EXPECT_EQ(tree.describeType->at("tests.App").at(0).varName, "mConfig");
}

// A cache that does not fit or cannot be read must not stop start-up: the reason is logged and the
// description is parsed instead.
TEST(ResourceTreeCache, RefusedWhenStaleOrDamaged) {
    const std::string cache = cacheOf(kDescription, {});
    // The replacement is seven characters for seven, so the changed description has the same
    // length as the old one and a comparison of sizes alone would not notice it.
    const std::string changed = std::string(kDescription).replace(std::string(kDescription).find("w=\"500\""), 7, "w=\"520\"");
    struct Case {
        const char* what;
        std::string description;
        std::string cache;
    } cases[] = {
        {"stale", changed, cache},
        {"truncated", kDescription, cache.substr(0, cache.size() / 2)},
        {"not a tree", kDescription, std::string("\x06\x07hello", 7)},
    };
    for (const Case& c : cases) {
        Harness h;
        h.app.write("global/res.dat", c.cache);
        ASSERT_TRUE(h.start(c.description)) << c.what;
        EXPECT_TRUE(h.log.contains("Не удалось прочитать кэш для дерева ресурсов: ")) << c.what << "\n" << h.log.all();
        EXPECT_TRUE(h.manager().isDescriptionLoaded()) << c.what;
        auto main = h.manager().getTree().get("game.windows.OWMain");
        ASSERT_TRUE(main) << c.what;
        // The width tells where the tree came from. In the stale case the cache still says 500, so
        // 520 can come only from the changed XML.
        EXPECT_EQ(main->w, c.description == changed ? 520 : 500) << c.what;
    }
}

namespace {

using platform::amf::Value;

// The stamp of the test description.
TreeCache::Source sourceOfDescription() {
    return TreeCache::sourceOf(std::span(reinterpret_cast<const std::uint8_t*>(kDescription), std::strlen(kDescription)));
}

// Stamps a hand-made tree with the source of the real description. The cache then matches its
// description, so a refusal has to come from the checks on its contents.
std::string sealed(Value root) {
    const auto bytes = TreeCache::seal(std::move(root), sourceOfDescription());
    return std::string(bytes.begin(), bytes.end());
}

// An empty screen node as the cache holds it.
Value screenValue() { return TreeCache::encodeNode(*engine::description::format::NodeScreen::create()); }

}  // namespace

// Caches that are whole and stamped, but hostile, are refused and the XML is read.
TEST(ResourceTreeCache, RefusesCyclesSharedExpansionAndDamagedBodies) {
    std::vector<Value> graphs;
    // A screen that lists itself.
    Value self = screenValue();
    // Values of this kind share the object they refer to, so putting self into its own list makes
    // a true cycle and not a nested copy.
    self.asObject().set("variables", Value::array({self}));
    Value selfRoot = Value::array();
    selfRoot.asArray().associative.set("game.windows.OWMain", self);
    // 48 levels whose lists name the next level twice: 2^48 nodes from a few
    // hundred bytes.
    Value shared = screenValue();
    // Each turn adds one object and doubles the expansion: after 3 turns there are 4 objects but 8
    // paths down to the innermost one. The reader therefore has to limit the expanded size and not
    // just the size of the file.
    for (int i = 0; i < 48; ++i) {
        Value up = screenValue();
        up.asObject().set("variables", Value::array({shared, shared}));
        shared = up;
    }
    Value sharedRoot = Value::array();
    sharedRoot.asArray().associative.set("game.windows.OWMain", shared);
    // An entry after the stamp, which the body check would not cover.
    std::string good = cacheOf(kDescription, {});
    Value afterStamp = platform::amf::decode(std::span(reinterpret_cast<const std::uint8_t*>(good.data()), good.size()));
    const std::string withTail = [&] {
        // The tree is sealed first and OTail is added to the decoded result, which puts the entry
        // behind the stamp. Adding it before sealing would just give a valid cache.
        std::string bytes = sealed(afterStamp);
        Value v = platform::amf::decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        v.asArray().associative.set("OTail", screenValue());
        const auto out = platform::amf::encode(v);
        return std::string(out.begin(), out.end());
    }();
    // A stamp that claims an empty body, whose CRC is 0.
    const std::string shortBody = [&] {
        Value v = platform::amf::decode(std::span(reinterpret_cast<const std::uint8_t*>(good.data()), good.size()));
        Value& stamp = v.asArray().associative.at(TreeCache::SOURCE_PARAM);
        // Length and checksum are both set to zero, so they agree with each other. The claim is
        // caught only if the length is also compared with the body that is really there.
        stamp["bodyLength"] = 0.0;
        stamp["bodyCrc"] = 0.0;
        const auto out = platform::amf::encode(v);
        return std::string(out.begin(), out.end());
    }();
    // One byte of the body changed where the value still parses: the screen's width.
    std::string flipped = good;
    const std::string width = std::string("\x04\x83\x74");  // int 500
    // Without a match the index below would be computed from npos, so the test stops here if the
    // encoding of the width ever changes.
    ASSERT_NE(flipped.find(width), std::string::npos);
    flipped[flipped.find(width) + 2] = '\x75';

    const struct Case {
        const char* what;
        std::string cache;
        // The text that must follow the common log prefix. It ties a case to its own check, so a
        // cache refused for some other reason fails the test.
        const char* reason;
    } cases[] = {
        {"a screen that lists itself", sealed(selfRoot), "узел содержит сам себя"},
        {"shared references", sealed(sharedRoot), "кэш раскрывается больше своего размера"},
        {"an entry after the stamp", withTail, "у кэша нет отметки"},
        {"a changed body", flipped, "кэш повреждён"},
        {"a stamp that claims an empty body", shortBody, "кэш повреждён"},
    };
    for (const Case& c : cases) {
        Harness h;
        h.app.write("global/res.dat", c.cache);
        ASSERT_TRUE(h.start(kDescription)) << c.what;
        EXPECT_TRUE(h.log.contains(std::string("Не удалось прочитать кэш для дерева ресурсов: ") + c.reason))
            << c.what << "\n" << h.log.all();
        auto main = h.manager().getTree().get("game.windows.OWMain");
        ASSERT_TRUE(main) << c.what;
        // Four resources and a width of 500 are the values of the XML, which shows that nothing
        // from the refused cache stayed in the tree.
        EXPECT_EQ(main->variables.size(), 4u) << c.what;
        EXPECT_EQ(main->w, 500) << c.what;
    }
    // The screen that lists itself holds a reference to itself and would not be freed on its own.
    // The cycle is broken here, after the cache has been made from it.
    self.releaseGraph();
}

TEST(ResourceManager, ADescriptionMayNameOnlyRegisteredClasses) {
    using engine::description::ClassRegistry;
    Harness h;
    // Registration has to come before the start, because class names are checked while the
    // description is read. The name is given with "::" and matches the dotted form in the XML.
    ClassRegistry::registerClass("tests::data::OLevels");
    ASSERT_TRUE(h.start(R"(<application w="640" h="960">
        <res type="plist" id="providers">
            <plist url="global/levels.plist" class="tests.data.OLevels"/>
            <plist url="global/other.plist" class="tests.data.OUnknown"/>
        </res>
    </application>)"));
    auto app = h.manager().getTree().get("tests.App");
    auto plist = std::dynamic_pointer_cast<engine::description::format::NodePlist>(app->getResNode("providers"));
    ASSERT_TRUE(plist);
    // The entry with the unregistered class is dropped and named in the log, while its neighbour
    // and the resource itself stay.
    ASSERT_EQ(plist->plistInfo.size(), 1u);
    EXPECT_EQ(plist->plistInfo[0].cl, "tests.data.OLevels");
    EXPECT_TRUE(h.log.contains("tests.data.OUnknown"));
    // The registry is static and outlives the harness, so the class is taken out again to keep it
    // from reaching other tests.
    ClassRegistry::unregisterClass("tests.data.OLevels");
    EXPECT_FALSE(ClassRegistry::hasClass("tests::data::OLevels"));
}
