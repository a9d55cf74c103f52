// Writes one folder of valid inputs per fuzz harness, made by the project's
// own writers where it has one:
//     fuzz_make_seeds <output folder> <source folder>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "../FuzzHost.h"
#include "engine/core/OCache.h"
#include "engine/description/AssetsPackWriter.h"
#include "engine/description/TreeCache.h"
#include "engine/description/format/XmlLoader.h"
#include "engine/textures/AtlasXML.h"
#include "platform/amf/Array.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Writer.h"
#include "platform/amf/Zlib.h"
#include "platform/display/Bitmap.h"
#include "platform/notification/LocalNotifications.h"

namespace fs = std::filesystem;
using platform::amf::ByteArray;
using platform::amf::Value;

namespace {

// Set by main from the first argument; put needs it before its first call.
fs::path gOut;

// Writes one seed to <output folder>/<harness>/<name>, making the folder on demand. A second seed
// with the same harness and name replaces the first.
void put(const std::string& harness, const std::string& name, std::span<const std::uint8_t> bytes) {
    fs::create_directories(gOut / harness);
    std::ofstream out(gOut / harness / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Passes the length along, so zero bytes inside the text are kept.
void put(const std::string& harness, const std::string& name, const std::string& text) {
    put(harness, name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Gives an empty string for a file that can't be opened; main relies on that to pass over a
// missing description.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies the files of a folder (when it is there) that end in the suffix.
void copyFiles(const std::string& harness, const fs::path& folder, const std::string& suffix, int most) {
    // With an error code a missing folder counts as no folder instead of throwing, so seeds from
    // absent sources are simply left out.
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    std::vector<fs::path> found;
    for (const auto& e : fs::recursive_directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().string().ends_with(suffix)) found.push_back(e.path());
    // Directory order is unspecified; sorting makes the limit below pick the same files on each
    // run over the same folder.
    std::sort(found.begin(), found.end());
    // Only the file name is kept, so of two chosen files with one name in different subfolders the
    // later in path order remains.
    for (int i = 0; i < most && i < static_cast<int>(found.size()); ++i)
        put(harness, found[static_cast<std::size_t>(i)].filename().string(), readText(found[static_cast<std::size_t>(i)]));
}

// An object with one member for each of many value kinds, from null and date to typed vectors. The
// text under "name" stands in "list" again, so it occurs twice in the encoded value.
Value sampleValue() {
    Value o = Value::object();
    o["name"] = "kestrune";
    o["level"] = 12;
    o["score"] = 1234.5;
    o["done"] = true;
    o["none"] = Value::null();
    o["when"] = Value::date(1.7e12);
    o["bytes"] = Value::byteArray({1, 2, 3, 4});
    o["xml"] = Value::xml("<a b=\"c\"/>");
    o["ints"] = Value::vectorInt({1, -2, 3});
    o["doubles"] = Value::vectorDouble({0.5, 1e300});
    Value list = Value::array({Value(1), Value("two"), o["name"]});
    o["list"] = list;
    return o;
}

// Objects, texts and traits that stand more than once: the reader's tables
// and their references.
Value sharedValue() {
    Value friendValue = Value::makeObject("SocialFriendClass");
    friendValue["user_id"] = "200";
    friendValue["friend_nickname"] = "Bob";
    // A separate object of the same class with the same nickname: class and text repeat, while the
    // object itself does not.
    Value other = Value::makeObject("SocialFriendClass");
    other["user_id"] = "300";
    other["friend_nickname"] = "Bob";
    Value me = Value::makeObject("SocialMeClass");
    me["user_id"] = "100";
    me["nickname"] = "Ann";
    me["best"] = friendValue;
    me["again"] = friendValue;
    // The order matters: sampleSocialCache takes element 0 as the player and elements 1 and 2 as
    // the friends. friendValue stands here twice and twice more inside me.
    return Value::array({me, friendValue, other, friendValue});
}

// A social cache as the social layer writes it: the player, friends and game.
engine::core::OCache sampleSocialCache() {
    engine::core::OCache cache;
    const Value shared = sharedValue();
    cache.SetItem("user", shared.asArray().dense[0]);
    cache.SetItem("friends", Value::vectorObject("SocialFriendClass",
                                                     {shared.asArray().dense[1], shared.asArray().dense[2]}));
    Value game = Value::makeObject("SocialGameInfoClass");
    game["heart_regen_interval"] = 1800;
    cache.SetItem("gameInfo", game);
    return cache;
}

// Covers three ways of storing: plain items, a category item holding a whole object, and array
// items at positions 0 and 1 under one name.
engine::core::OCache sampleSave() {
    engine::core::OCache save;
    save.SetItem("Current Player", "player");
    save.SetItem("Sound Volume", 0.8);
    save.SetCategoryItem("Players", "player", sampleValue());
    save.SetCategoryArrItem("Global", "Local Scores", 0, 100);
    save.SetCategoryArrItem("Global", "Local Scores", 1, 50);
    return save;
}

// Serves three seeds: the XML text itself, the res.xml inside the asset pack, and the tree written
// for tree_cache. The image default is at application level, so getAppDefaultXML("image") finds
// it, while getScreenDefaultXML finds none for this screen.
const char* kDescription = R"(<application name="kestrune.App" w="640" h="960" root="global/">
  <default type="image" smoothing="true"/>
  <screen name="game.windows.OWStart" cache="true">
    <res type="xml" id="settings" url="data/settings.xml"/>
    <res type="json" id="levels" url="data/levels.json"/>
    <res type="image" id="bg" url="bg.png" x="0" y="0"/>
    <res type="sprite" id="panel" x="10" y="20">
      <res type="text" id="title" text="strTitle" w="200" h="40"/>
      <res type="button" id="play" x="100" y="200"/>
    </res>
  </screen>
</application>
)";

// The svg delimiter is needed: the text holds a bracket followed by a quote, as in translate(10
// 10)", which would end a plain raw string.
const char* kDocument = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100" width="200" height="100">
  <defs>
    <filter id="shadow" x="-20%" y="-20%" width="140%" height="140%">
      <feDropShadow dx="2" dy="4" stdDeviation="3" flood-color="#000" flood-opacity="0.4"/>
    </filter>
  </defs>
  <g id="button" transform="translate(10 10)">
    <g class="frame"><rect width="80" height="40" rx="10" fill="#4FB443" filter="url(#shadow)"/></g>
    <g class="frame"><rect y="4" width="80" height="40" rx="10" fill="#2E7D32"/></g>
  </g>
  <g id="star" transform="translate(120 10) scale(2)">
    <path d="M10 0 L13 7 L20 7 L14 12 L16 20 L10 15 L4 20 L6 12 L0 7 L7 7 Z" fill="#FFC83D"/>
  </g>
</svg>
)svg";

}  // namespace

// Returns 2 for a wrong number of arguments. A pack or picture that can't be made only leaves its
// seed out, and the result is still 0.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output folder> <source folder>\n", argv[0]);
        return 2;
    }
    gOut = argv[1];
    const fs::path source = argv[2];
    engine::core::OCache::registerAlias();
    // These are the class names used by sharedValue and sampleSocialCache, registered before the
    // first of their objects is made or encoded.
    for (const char* alias : {"SocialMeClass", "SocialFriendClass", "SocialGameInfoClass"})
        platform::amf::ClassRegistry::global().registerClass(alias, {}, true);

    const Value value = sampleValue();
    put("amf3", "object.amf", platform::amf::encode(value));
    put("amf3", "save.amf", sampleSave().Pack());
    put("amf3", "shared.amf", platform::amf::encode(sharedValue()));
    put("social_cache", "cache.dat", sampleSocialCache().Pack());
    put("social_cache", "compressed.dat", platform::amf::compress(sampleSocialCache().Pack()));

    {
        // The process id in the name keeps runs at the same time out of each other's folder.
        const fs::path folder = fs::temp_directory_path() / ("kestrune-seeds-n-" + std::to_string(::getpid()));
        {
            // The inner block ends the scheduler's life before its file is read back.
            platform::notification::LocalNotifications n(folder);
            // The first two entries carry 1798502400, the same number the notifications harness
            // passes to its first takeDue; the third carries 1801396800, which is larger and below
            // the number in its second call.
            n.schedule("Lives are full", 1798502400, "Kestrune", 0, 1798502401);
            n.schedule("Every day", 1798502400, "Kestrune", platform::notification::LocalNotifications::RECURRENCE_DAILY, 7);
            n.schedule("Every month", 1801396800, "Kestrune", platform::notification::LocalNotifications::RECURRENCE_MONTH, 8);
        }
        put("notifications", "scheduled.json", readText(folder / platform::notification::LocalNotifications::FILE_NAME));
        fs::remove_all(folder);
    }

    const std::string text = "Kestrune Kestrune Kestrune: a bright, friendly island world.";
    put("zlib", "text.z", platform::amf::compress(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
    put("zlib", "amf.z", platform::amf::compress(platform::amf::encode(value)));

    {
        const fs::path folder = fs::temp_directory_path() / ("kestrune-seeds-" + std::to_string(::getpid()));
        fs::create_directories(folder / "in" / "global");
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete when writeFolder reads the folder.
        std::ofstream(folder / "in" / "global" / "res.xml") << kDescription;
        std::ofstream(folder / "in" / "global" / "a.json") << R"({"a": [1, 2, 3]})";
        std::string error;
        // Placed beside "in", not inside it, so the pack being written is not among its own input
        // files.
        const fs::path pack = folder / "assets1.dat";
        if (engine::description::AssetsPackWriter::writeFolder(folder / "in", pack, 1, error))
            put("asset_pack", "assets1.dat", readText(pack));
        else
            std::fprintf(stderr, "asset pack: %s\n", error.c_str());
        fs::remove_all(folder);
    }

    {
        using engine::textures::AtlasXML;
        pugi::xml_document doc;
        pugi::xml_node root = AtlasXML::start(doc, AtlasXML::ROOT, 256, 128, 2);
        // The two pictures lie side by side: the first spans x from 0 to 80 and the second starts
        // at 80, both within 256 by 128.
        AtlasXML::addSubTexture(root, "button", 0, 0, 80, 40);
        AtlasXML::addSubTexture(root, "star", 80, 0, 40, 40);
        put("atlas_xml", "atlas.xml", AtlasXML::toString(doc));
    }

    put("description_xml", "small.xml", kDescription);
    copyFiles("description_xml", source / "content" / "global", "res.xml", 1);

    for (const auto& [name, textOf] : {std::pair<std::string, std::string>{"small", kDescription},
                                       {"content", readText(source / "content" / "global" / "res.xml")}}) {
        // Empty when the source folder has no res.xml; that round is then skipped and the small
        // description still gives its seed.
        if (textOf.empty()) continue;
        // Declared before the reader, which keeps a handle to the root, so the document is
        // destroyed after it.
        pugi::xml_document doc;
        if (!engine::description::format::XmlLoader::load(doc, textOf)) continue;
        kestrune::fuzz::DescriptionReader reader;
        engine::description::ResourseTree tree;
        reader.read(doc.document_element(), tree);
        tree.vectorCapture.push_back({"graphics/map", "map", false});
        // Made from the very bytes the tree was parsed from, so the tree and the source written
        // with it belong together.
        const auto src = engine::description::TreeCache::sourceOf(
            std::span(reinterpret_cast<const std::uint8_t*>(textOf.data()), textOf.size()));
        put("tree_cache", name + ".dat", engine::description::TreeCache::write(tree, src));
    }

    // One save in both forms: the compressed one is decoded directly by the save_store harness,
    // the plain one after its NotZlib fallback.
    const ByteArray save = sampleSave().Pack();
    put("save_store", "plain.dat", save);
    put("save_store", "compressed.dat", platform::amf::compress(save));

    // A braced list whose elements are all pairs led by a text becomes an object, other lists
    // become arrays: {"a1", "b2"} is an array of two texts.
    nlohmann::json json = {{"levels", {{{"id", 1}, {"moves", {"a1", "b2"}}, {"time", 60.5}}}},
                           {"name", "kestrune"}, {"ok", true}, {"none", nullptr}};
    put("json_data", "levels.json", json.dump(2));
    // The shipped level files: layouts, steps, teleports and packs with their typed fields.
    copyFiles("json_data", source / "content" / "global" / "data", ".json", 8);
    copyFiles("level_data", source / "content" / "global" / "data", ".json", 8);
    copyFiles("shop_catalogue", source / "content" / "global", "shop.xml", 1);
    put("ad_list", "list.xml", R"(<list><last-updated>17</last-updated><games><game><id>2</id><game-id>5</game-id>)"
                               R"(<weight>3</weight><url>https://play.example/x</url><images><image update="1">icon_1</image>)"
                               R"(</images></game></games></list>)");

    {
        pugi::xml_document doc;
        pugi::xml_node shop = doc.append_child("shop");
        // Gives ids 0 to 2 with prices of about 0.99, 1.98 and 2.97.
        for (int i = 0; i < 3; ++i) {
            pugi::xml_node row = shop.append_child("item");
            row.append_attribute("id").set_value(i);
            row.append_attribute("price").set_value(0.99 * (i + 1));
            row.append_child(pugi::node_pcdata).set_value("offer");
        }
        std::ostringstream out;
        // Saving with the default flags puts an XML declaration in front, though none was added to
        // doc.
        doc.save(out);
        put("xml_data", "shop.xml", out.str());
    }
    copyFiles("xml_data", source / "content" / "global", ".xml", 4);

    copyFiles("plist_data", source / "tests" / "engine" / "description" / "fixtures" / "data" / "plist", "levels.plist", 1);
    copyFiles("skeleton_xml", source / "tests" / "engine" / "description" / "fixtures" / "data" / "bones", "chest.xml", 1);
    copyFiles("skeleton_xml", source / "content", "_skeleton.xml", 2);

    put("svg_document", "button.svg", kDocument);
    copyFiles("svg_document", source / "content" / "graphics", ".svg", 3);

    {
        platform::display::Bitmap bitmap(16, 8, 0xFF3FA9E0);
        // The remainder keeps y below the height of 8: x = 9 sets the pixel in row 1, so the line
        // runs down the picture twice.
        for (int x = 0; x < 16; ++x) bitmap.setPixel(x, x % 8, 0x80E8553D);
        // savePng writes to a path, so the picture goes to the output folder first, is copied to
        // its harness folder and then removed. The output folder already exists, as earlier puts
        // have made it.
        const fs::path png = gOut / "picture.png";
        if (bitmap.savePng(png.string())) {
            put("image", "picture.png", readText(png));
            fs::remove(png);
        }
    }
    return 0;
}
