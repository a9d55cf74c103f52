// The shipped description against the game's code: every window class the
// game opens has a screen of its own at the top level, where the resource
// manager reads screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "support/TestEnvironment.h"

namespace {

// The window classes that game code opens, by qualified name.
std::set<std::string> openedWindowClasses() {
    const std::regex opened(R"((?:openWindow|WindowClass::of)<\s*(?:game::)?(?:windows::)?(OW\w+)\s*>)");
    std::set<std::string> names;
    const std::filesystem::path root = std::filesystem::path(kestrune::test::sourceDir()) / "..";
    for (const char* folder : {"game", "gui", "net", "service", "app"}) {
        if (!std::filesystem::exists(root / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string code = text.str();
            for (std::sregex_iterator m(code.begin(), code.end(), opened), end; m != end; ++m)
                names.insert("game.windows." + (*m)[1].str());
        }
    }
    return names;
}

TEST(ShippedDescription, EveryOpenedWindowClassHasATopLevelScreenAndNoScreenIsNested) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((std::string(KESTRUNE_TEST_APP_DIR_SOURCES) + "/global/res.xml").c_str()));
    const pugi::xml_node application = doc.child("application");
    ASSERT_TRUE(application);
    std::set<std::string> topLevel;
    for (pugi::xml_node screen : application.children("screen")) topLevel.insert(screen.attribute("name").value());

    const std::set<std::string> opened = openedWindowClasses();
    ASSERT_FALSE(opened.empty());
    for (const std::string& name : opened) EXPECT_TRUE(topLevel.count(name)) << name << " has no top-level screen";

    // A screen anywhere else is never read.
    for (const pugi::xpath_node& found : doc.select_nodes("//screen"))
        EXPECT_EQ(found.node().parent(), application)
            << found.node().attribute("name").value() << " lies inside <" << found.node().parent().name() << ">";
}

}  // namespace
