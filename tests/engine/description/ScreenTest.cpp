/*
 * Checks how screen and application nodes are read from XML: defaults, attributes, inheritance
 * between screens, nesting limits and root paths. A test loads a document into a DescriptionHost,
 * calls readScreens or readApplication, and then looks at the resulting nodes. Screens are read in
 * document order, which is why a parent must be declared before a screen that extends it. An error
 * inside one screen is recorded under that screen's name in host.failures and does not keep later
 * screens from being read.
 */
#include "DescriptionFixture.h"

using namespace descr_test;

namespace {

// Gives null both for an unknown id and for a resource that is not a text. Callers here
// dereference the result at once, so they have to pass the id of an existing text resource.
std::shared_ptr<NodeText> textOf(const std::shared_ptr<NodeScreen>& screen, const std::string& id) {
    return std::dynamic_pointer_cast<NodeText>(screen->getResNode(id));
}

// Keeps the order of the list, so comparisons with it check order as well as content. A resource
// without an id shows up as "undefined".
std::vector<std::string> idsOf(const std::shared_ptr<NodeScreen>& screen) {
    std::vector<std::string> ids;
    for (const auto& n : screen->variables) ids.push_back(n->name);
    return ids;
}

// A value is looked up on the element, then in the application's defaults, then in the screen's.
// The application comes before the screen, which is easy to get the wrong way round.
TEST(Defaults, OwnValueThenApplicationThenScreen) {
    DescriptionHost host;
    host.load(R"(<application w="640" h="960">
        <default><res type="text" size="14" font="Arial"/></default>
        <screen name="s">
            <default><res type="text" size="18" color="ff0000" b="1"/></default>
            <res type="text" id="own" size="20"/>
            <res type="text" id="none"/>
            <res type="text" id="iso" isolated="1"/>
        </screen>
        <screen name="isolatedScreen" isolated="1">
            <default><res type="text" size="18"/></default>
            <res type="text" id="t"/>
        </screen>
    </application>)");
    host.readScreens();
    const auto s = host.screen("s");
    EXPECT_EQ(textOf(s, "own")->fontSize, 20);
    // Both levels offer a size, 14 from the application and 18 from the screen, and 14 wins.
    // Colour and bold are missing from the application's default, so the screen's values fill them
    // in: defaults are merged by attribute and not taken as a whole.
    EXPECT_EQ(textOf(s, "none")->fontSize, 14);
    EXPECT_EQ(textOf(s, "none")->fontName, "Arial");
    EXPECT_EQ(textOf(s, "none")->color, 0xFF0000u);
    EXPECT_TRUE(textOf(s, "none")->bold);
    // An isolated element takes only the screen's defaults.
    EXPECT_EQ(textOf(s, "iso")->fontSize, 18);
    // The application's Arial is skipped for an isolated element and the screen names no font, so
    // the built-in "_sans" remains.
    EXPECT_EQ(textOf(s, "iso")->fontName, "_sans");

    const auto iso = host.screen("isolatedScreen");
    EXPECT_EQ(textOf(iso, "t")->fontSize, 18);
    EXPECT_EQ(textOf(iso, "t")->fontName, "_sans");
    // The element has no isolated attribute of its own; it takes the flag from its screen.
    EXPECT_TRUE(textOf(iso, "t")->isolated);
}

// The two image defaults do harm only when an image is read. The rectangle before it is kept, the
// image raises the error, and the rectangle after it is not reached.
TEST(Defaults, TwoOfOneTypeStopTheScreenThere) {
    DescriptionHost host;
    host.load(R"(<application>
        <screen name="s">
            <default><res type="image" w="1"/><res type="image" w="2"/></default>
            <res type="rect" id="first" w="5" h="5"/>
            <res type="image" id="img"/>
            <res type="rect" id="after" w="5" h="5"/>
        </screen>
    </application>)");
    host.readScreens();
    EXPECT_EQ(idsOf(host.screen("s")), std::vector<std::string>{"first"});
    EXPECT_EQ(host.failures["s"], "В дэфолтах нельзя иметь несколько нод с одинаковым типом: image(screenName: s)");
}

// Covers default values, conversion of numbers and cleaning of comma-separated lists.
TEST(Screens, Attributes) {
    DescriptionHost host;
    host.load(R"(<application>
        <screen name="plain"/>
        <screen name="a" cache="1" async="0" w="320.5" h="abc" abstract="true"
                dimensions="2x, 1x , 3x~hd,2x, x" sortTypes="side, diagonal"/>
        <screen name="b" cache="0" sortTypes="diagonal,,"/>
        <screen name="c" sortTypes=" width , height,side "/>
    </application>)");
    host.readScreens();
    const auto plain = host.screen("plain");
    EXPECT_EQ(plain->type, "screen");
    // Without a cache attribute a screen is not cached, and without an async attribute it is
    // asynchronous.
    EXPECT_TRUE(plain->nocache);
    EXPECT_TRUE(plain->async);
    EXPECT_FALSE(plain->abstract);
    EXPECT_FALSE(plain->sortTypes);
    EXPECT_EQ(plain->dimensions, std::vector<std::string>{"1x"});
    EXPECT_EQ(plain->w, 0);

    const auto a = host.screen("a");
    EXPECT_FALSE(a->nocache);
    EXPECT_FALSE(a->async);
    EXPECT_TRUE(a->abstract);
    // The fraction of 320.5 is cut off, and text that is not a number gives 0 instead of an error.
    EXPECT_EQ(a->w, 320);
    EXPECT_EQ(a->h, 0);
    // The list is trimmed, the second "2x" and the bare "x" are dropped, and the rest comes out in
    // ascending order although "2x" was written first.
    EXPECT_EQ(a->dimensions, (std::vector<std::string>{"1x", "2x", "3x~hd"}));
    // "diagonal" is not accepted as a sort type. In screen b nothing is left once it and the empty
    // parts are removed, so the list is unset and not empty.
    EXPECT_EQ(a->sortTypes, std::vector<std::string>{"side"});

    EXPECT_TRUE(host.screen("b")->nocache);
    EXPECT_FALSE(host.screen("b")->sortTypes);
    // Unlike dimensions, sort types keep the order in which they were written.
    EXPECT_EQ(host.screen("c")->sortTypes, (std::vector<std::string>{"width", "height", "side"}));
}

// Also shows what an element takes from its screen: isolation, root and absolutePath are inherited
// unless the element sets its own value.
TEST(Screens, ResourcesInOrderWithUnknownTypesSkipped) {
    DescriptionHost host;
    host.load(R"(<application>
        <screen name="s" isolated="1" root="app:/pack" absolutePath="1">
            <res type="image" id="a" screenName="other"/>
            <res id="noType"/>
            <res type="nonsense" id="unknown"/>
            <res type="image" id="b" root="own" isolated="0"/>
            <something type="image" id="notRes"/>
        </screen>
    </application>)");
    host.readScreens();
    const auto s = host.screen("s");
    EXPECT_EQ(idsOf(s), (std::vector<std::string>{"a", "b"}));
    const auto a = s->getResNode("a");
    // The name comes from the enclosing screen; the element's own screenName="other" has no
    // effect.
    EXPECT_EQ(a->screenName, "s");
    EXPECT_TRUE(a->isolated);
    EXPECT_TRUE(a->absolutePath);
    EXPECT_EQ(a->root(), "app:/pack");
    const auto b = s->getResNode("b");
    EXPECT_FALSE(b->isolated);
    EXPECT_EQ(b->root(), "own");
    EXPECT_EQ(s->getResNode("missing"), nullptr);
    // Skipped elements, whether without a type, of an unknown type or not named res, are not
    // counted as failures of the screen.
    EXPECT_TRUE(host.failures.empty());
}

// Three screens in a chain: a child takes over the attributes and resources it does not declare
// itself, and leaves its parent as it was.
TEST(Screens, ExtendsInheritsResourcesAndAttributes) {
    DescriptionHost host;
    host.load(R"(<application>
        <screen name="base" abstract="1" w="400" async="0">
            <default><res type="image" alpha="0.5"/></default>
            <res type="image" id="bg" url="base_bg.png"/>
            <res type="image" id="title" url="base_title.png"/>
            <res type="image" url="anonymous.png"/>
        </screen>
        <screen name="middle" extends="base" h="300">
            <res type="image" id="title" url="middle_title.png"/>
            <res type="image" id="extra" url="middle_extra.png"/>
        </screen>
        <screen name="leaf" extends="middle">
            <res type="image" id="own"/>
        </screen>
    </application>)");
    host.readScreens();
    const auto base = host.screen("base");
    EXPECT_TRUE(base->abstract);
    EXPECT_EQ(idsOf(base), (std::vector<std::string>{"bg", "title", "undefined"}));

    const auto middle = host.screen("middle");
    // The abstract flag is an exception to inheritance: base has it, middle does not, while width
    // 400 and async="0" are passed on.
    EXPECT_FALSE(middle->abstract);
    EXPECT_EQ(middle->w, 400);
    EXPECT_EQ(middle->h, 300);
    EXPECT_FALSE(middle->async);
    // The child's own resources come first and the parent's follow. The parent's title is left out
    // because the child declares that id, and the resource without an id is carried over.
    EXPECT_EQ(idsOf(middle), (std::vector<std::string>{"title", "extra", "bg", "undefined"}));
    auto title = std::static_pointer_cast<NodeImage>(middle->getResNode("title"));
    EXPECT_EQ(title->source, "middle_title.png");
    auto bg = std::static_pointer_cast<NodeImage>(middle->getResNode("bg"));
    // The inherited resource belongs to the child now, so its screen name is the child's and not
    // "base".
    EXPECT_EQ(bg->screenName, "middle");
    // The parent's screen default came along with its resource.
    EXPECT_EQ(bg->alpha, 0.5);

    // A chain of three passes the grandparent's resources down.
    const auto leaf = host.screen("leaf");
    EXPECT_EQ(idsOf(leaf), (std::vector<std::string>{"own", "title", "extra", "bg", "undefined"}));
    EXPECT_EQ(std::static_pointer_cast<NodeImage>(leaf->getResNode("title"))->source, "middle_title.png");
    EXPECT_EQ(leaf->h, 300);
    EXPECT_FALSE(leaf->abstract);

    // The parents' own elements are unchanged.
    EXPECT_EQ(idsOf(host.screen("base")).size(), 3u);
    // Inheriting must not write into the parent's XML. Three direct res children are left; the one
    // inside <default> is a level deeper and not counted.
    EXPECT_EQ(std::distance(base->initialXML().children("res").begin(), base->initialXML().children("res").end()), 3);
}

// The refused screen still has a node in the tree, but an untouched one: its name is "undefined"
// and its width 0 although the XML says 10. The same message goes to the log and to the host's
// failures.
TEST(Screens, ExtendsBeforeItsParentIsRefused) {
    DescriptionHost host;
    LogLines log;
    host.load(R"(<application>
        <screen name="child" extends="parent" w="10"><res type="image" id="a"/></screen>
        <screen name="parent"><res type="image" id="p"/></screen>
    </application>)");
    host.readScreens();
    const auto child = host.screen("child");
    EXPECT_TRUE(child->variables.empty());
    EXPECT_EQ(child->w, 0);
    EXPECT_EQ(child->name, "undefined");
    EXPECT_TRUE(log.contains("Объявляйте аргумент 'extends' ниже его родителя."));
    EXPECT_EQ(host.failures["child"], "Объявляйте аргумент 'extends' ниже его родителя.");
}

TEST(Screens, NestingIsBoundedAndKeepsOneCopyOfTheScreen) {
    // Sprites nested inside a screen: 60 levels read whole, 200 stop the screen.
    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += R"(<res type="sprite" id="s)" + std::to_string(i) + R"(">)";
        for (int i = 0; i < depth; ++i) s += "</res>";
        return s;
    };
    DescriptionHost host;
    host.load(R"(<application w="640" h="960"><screen name="ok">)" + nested(60) + R"(</screen><screen name="deep">)" +
              nested(200) + R"(</screen><screen name="after"><res type="rect" id="r" w="1" h="1"/></screen></application>)");
    host.readScreens();
    EXPECT_FALSE(host.failures.contains("ok"));
    int levels = 0;
    // Goes down through the first child of each sprite, adding one per level, and ends at the
    // sprite with no children.
    for (auto node = host.screen("ok")->getResNode("s0"); node; ++levels) {
        auto sprite = std::dynamic_pointer_cast<NodeSprite>(node);
        ASSERT_TRUE(sprite);
        // A resource keeps its own element, not its subtree.
        EXPECT_TRUE(sprite->initialXML());
        EXPECT_FALSE(sprite->initialXML().first_child());
        node = sprite->variables.empty() ? nullptr : sprite->variables.front();
    }
    EXPECT_EQ(levels, 60);
    // Ids start at 0, so s63 is the 64th sprite in the chain and the first one to be refused, well
    // before the 200 in the document are read.
    EXPECT_EQ(host.failures["deep"], "Слишком глубокая вложенность ресурсов. ID = s63");
    ASSERT_TRUE(host.screen("after"));
    EXPECT_TRUE(host.screen("after")->getResNode("r"));
}

// root() returns the attribute as written, while rootPath() turns it into a real directory.
TEST(Screens, RootPaths) {
    TempDir app, storage;
    TestFileSystem::install(app.path(), storage.path());
    DescriptionHost host;
    pugi::xml_document doc;

    const std::string appDir = app.path().string();
    const std::string storageDir = storage.path().string();
    const struct {
        const char* xml;
        std::string rootPath;
    } cases[] = {
        {R"(<res type="xml" root="app-storage:/folder\sub"/>)", storageDir + "/folder/sub"},
        {R"(<res type="xml" root="app:/data"/>)", appDir + "/data"},
        {R"(<res type="xml" root="app-storage:/folder" absolutePath="1"/>)", appDir},
        {R"(<res type="xml" root="plain/folder"/>)", appDir},
        {R"(<res type="xml"/>)", appDir},
    };
    for (const auto& c : cases) {
        auto n = readNode<NodeXML>(doc, c.xml);
        EXPECT_EQ(n->rootPath(), c.rootPath) << c.xml;
    }
    auto n = readNode<NodeXML>(doc, R"(<res type="xml" root="app:/x"/>)");
    EXPECT_EQ(n->root(), "app:/x");
    // The test file system was installed globally and points at the temporary directories, so it
    // is taken out before they go away at the end of the test.
    engine::core::OFileSystem::reset();
}

// The application node is read by itself here, without a call to readScreens.
TEST(Application, FoldersAndGlobalResources) {
    DescriptionHost host;
    host.load(R"(<application w="640" h="960" imgFolder="graphics" locFolder="localized" name="game.Kestrune"
                   dimensions="1x,2x~hd">
        <res type="xml" id="gameConfig.xml" url="global/gameConfig.xml"/>
        <res type="json/vector" id="levels"><res id="a" url="a.json"/><res id="b" url="b.json"/></res>
        <screen name="s"><res type="image" id="notGlobal"/></screen>
    </application>)");
    const auto app = host.readApplication();
    EXPECT_EQ(app->name, "game.Kestrune");
    EXPECT_EQ(app->imageURL, "graphics/");
    EXPECT_EQ(app->locURL, "localized/");
    // A slash is appended to the folder name even when the attribute is missing, so an absent
    // sndFolder gives "/" and not an empty string.
    EXPECT_EQ(app->sndURL, "/");
    EXPECT_EQ(app->w, 640);
    EXPECT_EQ(app->dimensions, (std::vector<std::string>{"1x", "2x~hd"}));
    // The image declared inside the screen stays with that screen and does not appear among the
    // global resources.
    EXPECT_EQ(idsOf(app), (std::vector<std::string>{"gameConfig.xml", "levels"}));
    auto levels = std::static_pointer_cast<NodeVector>(app->getResNode("levels"));
    ASSERT_EQ(levels->items.size(), 2u);
    // The inner elements carry no type; they get the part before the slash in "json/vector" and
    // are read as ordinary JSON nodes.
    EXPECT_EQ(levels->items[1]->type, "json");
    EXPECT_EQ(std::static_pointer_cast<NodeJSON>(levels->items[1])->url, "b.json");
}

}  // namespace
