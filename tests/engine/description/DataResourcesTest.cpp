/*
 * Checks how JSON, XML and property list resources are decoded, with most of the weight on the
 * limits and errors of their input. Some tests go through a builder: files are written, the
 * harness is started, builders run until done and the created object is inspected. Others call the
 * readers directly with text made to sit on either side of a nesting limit. For property lists,
 * classes registered by name receive the decoded document, and the registry is global, so
 * registrations are undone when a test ends.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/description/ClassRegistry.h"
#include "engine/description/resourse/IData.h"
#include "engine/description/resourse/ResourseJSON.h"
#include "engine/description/resourse/ResourseXML.h"
#include "engine/xml/OPlist.h"
#include "fixtures/data/DataHarness.h"
#include "platform/amf/Array.h"

using namespace data_test;
using engine::description::ClassRegistry;
using engine::description::resourse::IData;
using engine::xml::OPlist;
using platform::amf::Value;

namespace {

std::string jsonOf(const std::any& created) {
    auto* j = std::any_cast<std::shared_ptr<nlohmann::json>>(&created);
    return j && *j ? (*j)->dump() : std::string("<none>");
}

// Makes input of an exact depth: nested(2, "[", "]", "1") is "[[1]]", and a depth of 0 leaves just
// the inner text.
std::string nested(int depth, const char* open, const char* close, const char* inner = "") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

TEST(DataResources, JsonAndXmlDecodersBoundTheirInput) {
    Harness h;
    h.app.write("data/deep.json", nested(300, "[", "]"));
    h.app.write("data/fine.json", nested(100, "[", "]", "1"));
    h.app.write("data/deep.xml", nested(300, "<a>", "</a>"));
    h.app.write("data/fine.xml", "<root>" + nested(100, "<a>", "</a>") + "</root>");
    ASSERT_TRUE(h.start(kApplication));

    auto deepJson = builderOf(R"(<res type="json" id="deep" url="data/deep.json"/>)");
    auto fineJson = builderOf(R"(<res type="json" id="fine" url="data/fine.json"/>)");
    auto deepXml = builderOf(R"(<res type="xml" id="deepXml" url="data/deep.xml"/>)");
    auto fineXml = builderOf(R"(<res type="xml" id="fineXml" url="data/fine.xml"/>)");
    // The loop runs over the addresses of the builder pointers, hence the double dereference. All
    // four builds have been started before the first one is waited for.
    for (auto* b : {&deepJson, &fineJson, &deepXml, &fineXml}) ASSERT_TRUE(buildDone(h, **b));

    // A refused JSON file still yields an empty object, whereas the refused XML below yields no
    // value at all.
    EXPECT_EQ(jsonOf(deepJson->create()), "{}");
    EXPECT_TRUE(h.log.contains("JSON с id: deep не был создан. nesting deeper than 256")) << h.log.all();
    EXPECT_EQ(jsonOf(fineJson->create()), nested(100, "[", "]", "1"));

    EXPECT_FALSE(deepXml->create().has_value());
    EXPECT_TRUE(h.log.contains("Не удалось загрузить XML: data/deep.xml (nesting deeper than 256)")) << h.log.all();
    auto first = fineXml->create();
    ASSERT_TRUE(first.has_value());
    // The same document every time.
    EXPECT_EQ(std::any_cast<std::shared_ptr<pugi::xml_document>>(first),
              std::any_cast<std::shared_ptr<pugi::xml_document>>(fineXml->create()));

    // Depth is counted back up after a branch.
    using engine::description::resourse::ResourseXML;
    for (int deepest : {256, 257}) {
        pugi::xml_document wide;
        // The three-level branch comes first. If its depth were not taken off again, the 256
        // levels that follow would count as 259 and be refused. The enclosing <r> is not counted.
        const std::string text = "<r>" + nested(3, "<a>", "</a>") + nested(deepest, "<b>", "</b>") + "</r>";
        ASSERT_TRUE(wide.load_string(text.c_str()));
        EXPECT_EQ(ResourseXML::checkLimits(wide).value_or("within"),
                  deepest == 256 ? "within" : "nesting deeper than 256");
    }
}

TEST(DataResources, AnOverDeepMemberOfTheRootIsReadAsNullAndTheRestStays) {
    using engine::description::resourse::ResourseJSON;
    struct Case {
        std::string text;
        std::optional<std::string> read;  // none: the whole text is refused
        // The names of the root members replaced by null, in document order.
        std::vector<std::string> refused;
    };
    const std::string deep = nested(300, "[", "]");
    // The root counts as one level: 255 arrays inside it make 256 and pass, 256 make 257 and turn
    // into null. A root that is itself too deep has no member to replace, so the whole text is
    // refused, as are cut-off and malformed texts.
    const Case cases[] = {
        {R"({"level_1":{"a":1},"level_2":)" + deep + R"(,"level_3":[2]})",
         R"({"level_1":{"a":1},"level_2":null,"level_3":[2]})", {"level_2"}},
        {R"({"a":)" + deep + R"(,"b":)" + nested(300, "{\"k\":", "}", "0") + "}", R"({"a":null,"b":null})", {"a", "b"}},
        // Brackets inside texts, escaped quotes included, do not count.
        {R"({"s":"\"[[[[","t":[")" + std::string(400, '[') + R"("]})",
         R"({"s":"\"[[[[","t":[")" + std::string(400, '[') + R"("]})", {}},
        {"{\"a\":" + nested(255, "[", "]") + "}", "{\"a\":" + nested(255, "[", "]") + "}", {}},
        {"{\"a\":" + nested(256, "[", "]") + "}", R"({"a":null})", {"a"}},
        {deep, std::nullopt, {}},
        {R"({"a":)" + deep, std::nullopt, {}},
        {R"({"a":[1,}")", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        std::string error;
        std::vector<std::string> refused;
        const auto v = ResourseJSON::parse(c.text, error, &refused);
        // The texts run to hundreds of brackets, so failure messages show just the beginning.
        const std::string shown = c.text.substr(0, 60);
        // Fatal, because the expected text is dereferenced below when a value was read.
        ASSERT_EQ(v.has_value(), c.read.has_value()) << shown << " " << error;
        // The expected text is parsed and dumped as well, so spacing and key order cannot cause a
        // difference.
        if (v) EXPECT_EQ(v->dump(), nlohmann::json::parse(*c.read).dump()) << shown;
        else EXPECT_FALSE(error.empty());
        EXPECT_EQ(refused, c.refused) << shown;
    }
}

// A data provider that keeps what it was given.
struct Provider : IData {
    explicit Provider(Value document) : document(std::move(document)) {}
    // Counts calls and does nothing else, so a test can tell that loading happened exactly once.
    void load() override { ++loads; }
    void save() override { ++saves; }
    Value document;
    int loads = 0;
    int saves = 0;
};

// Keeps a class name registered for as long as the object lives. Copying is off, since two owners
// would both unregister the name.
class Registered {
public:
    Registered(std::string name, std::any factory) : mName(std::move(name)) {
        // Uses the member, because the parameter has already been moved from.
        ClassRegistry::registerClass(mName, std::move(factory));
    }
    ~Registered() { ClassRegistry::unregisterClass(mName); }
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;

private:
    std::string mName;
};

// The return type matters: std::any finds its contents by exact type, so a bare lambda stored in
// it would not be found as an IData::Factory.
IData::Factory providerFactory() {
    return [](const Value& doc) { return std::make_shared<Provider>(doc); };
}

TEST(DataResources, PropertyListsFeedRegisteredProviders) {
    Harness h;
    Registered levels("tests.Levels", providerFactory());
    Registered times("tests.Times", providerFactory());
    Registered packs("tests.Packs", providerFactory());
    // Known by name, but not as a data provider.
    Registered window("tests.Window", std::any(42));
    startWithFixtures(h);
    // Always the embedded copy first, whatever the node's priority.
    embed("plist/packs.plist", "<plist><array><string>embedded</string></array></plist>");
    h.app.write("plist/packs.plist", "<plist><array><string>file</string></array></plist>");

    // Six entries, of which just the first and the last give a provider. The last writes its class
    // with "::" and is still found under the dotted name it was registered with.
    auto builder = builderOf(R"(<res type="plist" id="data" priority="external">
        <plist url="plist/levels.plist" class="tests.Levels"/>
        <plist url="plist/missing.plist" class="tests.Times"/>
        <plist url="plist/levels.plist" class="tests.Nobody"/>
        <plist url="plist/broken.plist" class="tests.Times"/>
        <plist url="plist/levels.plist" class="tests.Window"/>
        <plist url="plist/packs.plist" class="tests::Packs"/>
    </res>)");
    EXPECT_FALSE(builder->isBuildDone());
    ASSERT_TRUE(buildDone(h, *builder));

    auto created = builder->create();
    auto plist = std::any_cast<std::shared_ptr<OPlist>>(created);
    ASSERT_NE(plist, nullptr);
    // A second create returns the same list and does not make new providers.
    EXPECT_EQ(std::any_cast<std::shared_ptr<OPlist>>(builder->create()), plist);

    auto level = std::dynamic_pointer_cast<Provider>(plist->get("tests.Levels"));
    ASSERT_NE(level, nullptr);
    // The provider is asked to load once it has its document; nothing is saved during the build.
    EXPECT_EQ(level->loads, 1);
    EXPECT_EQ(level->saves, 0);
    const Value& d = level->document;
    EXPECT_EQ(d["name"].asString(), "Pack one");
    ASSERT_TRUE(d["levels"].isArray());
    // The cast selects access by index; a bare 0 could also convert to a null pointer.
    EXPECT_EQ(d["levels"][std::size_t(0)].asInt(), 3);
    EXPECT_EQ(d["levels"][std::size_t(1)].asInt(), -7);
    EXPECT_DOUBLE_EQ(d["levels"][std::size_t(2)].asDouble(), 2.5);
    EXPECT_TRUE(d["bonus"].asBool());
    EXPECT_FALSE(d["locked"].asBool());
    // Dates are held in milliseconds.
    EXPECT_DOUBLE_EQ(d["opened"].asDate(), 1365157230000.0);
    EXPECT_EQ(d["blob"].asByteArray(), (platform::amf::ByteArray{'H', 'i'}));
    // This is 2 to the power of 32, one more than a 32-bit unsigned integer can hold, so the value
    // must not be narrowed on the way.
    EXPECT_DOUBLE_EQ(d["nested"]["deep"].asNumber(), 4294967296.0);

    // A missing file and a damaged one are skipped; names that are not data providers are refused.
    EXPECT_EQ(plist->get("tests.Times"), nullptr);
    EXPECT_EQ(plist->get("tests.Window"), nullptr);
    EXPECT_TRUE(h.log.contains("Не удалось загрузить XML: plist/missing.plist"));
    EXPECT_TRUE(h.log.contains("[PLIST] Не удалось найти класс: tests.Nobody"));
    EXPECT_TRUE(h.log.contains("[PLIST] Не удалось найти класс: tests.Window"));
    EXPECT_TRUE(h.log.contains("[PLIST] Не удалось прочитать plist/broken.plist: <key>name</key> without a value"))
        << h.log.all();

    auto pack = std::dynamic_pointer_cast<Provider>(plist->get("tests.Packs"));
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->document[std::size_t(0)].asString(), "embedded");

    plist->dispose();
    // The list lets go of its providers on dispose; the level pointer held by this test stays
    // valid.
    EXPECT_EQ(plist->get("tests.Levels"), nullptr);
}

TEST(DataResources, PropertyListReaderRefusesWhatItDoesNotKnow) {
    // Number texts must match in full, so "1x" is not read as 1 and an empty <real> is not read as
    // 0. The month 13 is refused and not carried over into the next year.
    const struct {
        std::string xml;
        const char* error;
    } cases[] = {
        {"<plist><dict><key>a</key><integer>1x</integer></dict></plist>", "bad <integer> \"1x\""},
        {"<plist><dict><key>a</key><real></real></dict></plist>", "bad <real> \"\""},
        {"<plist><dict><string>a</string></dict></plist>", "<string> where a <key> was expected"},
        {"<plist><set/></plist>", "unknown element <set>"},
        {"<plist><date>2013-13-01T00:00:00Z</date></plist>", "bad <date> \"2013-13-01T00:00:00Z\""},
        {"<plist><data>S*k=</data></plist>", "bad <data> \"S*k=\""},
        {"<plist/>", "no value in the property list"},
        {"<plist>" + nested(129, "<array>", "</array>") + "</plist>", "nesting deeper than 128"},
    };
    for (const auto& c : cases) {
        pugi::xml_document doc;
        // The text must be well-formed XML, so that the refusal below comes from the property list
        // reader and not from the XML parser.
        ASSERT_TRUE(doc.load_string(c.xml.c_str())) << c.xml;
        std::string error;
        EXPECT_FALSE(OPlist::read(doc, &error)) << c.xml;
        EXPECT_EQ(error, c.error) << c.xml;
    }
    pugi::xml_document ok;
    // Exactly at the limit: 128 nested arrays are accepted where the 129 in the table are refused,
    // so the <plist> element itself does not count.
    ASSERT_TRUE(ok.load_string(("<plist>" + nested(128, "<array>", "</array>") + "</plist>").c_str()));
    EXPECT_TRUE(OPlist::read(ok));
}

}  // namespace
