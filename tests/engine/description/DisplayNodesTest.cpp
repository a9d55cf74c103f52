/*
 * Feeds small XML snippets to the display node classes and checks the fields they end up with, the
 * resource keys built from them, and the text of the errors. Most tests read one element through
 * readNode(); those about capture and about hidden or skipped resources load a whole application
 * and call readScreens(). A DescriptionHost is declared first in each test because children are
 * resolved through its type table. Much of what is checked is inheritance: which attributes a
 * child takes from its parent element and which it does not.
 */
#include "DescriptionFixture.h"

using namespace descr_test;

namespace {

// A key is the type, an underscore, then the lower-cased source, with "/" and mc when there is
// one, and ":" and the frame when it is above zero. So popup.svg with mc star gives
// image_popup.svg/star:3 for frame 3, but plain image_popup.svg/star for frame 0.
TEST(ResourceKey, DisplayNodes) {
    DescriptionHost host;
    pugi::xml_document doc;
    // An image without url falls back to its id, while a text uses strId alone, so its id and url
    // leave the key at "text_". Shapes are keyed by w:h:r and the colour in decimal: ffffff
    // becomes 16777215 and #FF0000 becomes 16711680. Their url is ignored, a negative r counts as
    // 0, and a missing colour is 0.
    const struct {
        const char* xml;
        const char* key;
    } cases[] = {
        {R"(<res type="image" id="a" url="Popup.svg" mc="popup_BG_tl"/>)", "image_popup.svg/popup_bg_tl"},
        {R"(<res type="image" id="a" url="popup.svg" mc="star" frame="3"/>)", "image_popup.svg/star:3"},
        {R"(<res type="image" id="a" url="popup.svg" mc="star" frame="1"/>)", "image_popup.svg/star:1"},
        {R"(<res type="image" id="a" url="popup.svg" mc="star" frame="0"/>)", "image_popup.svg/star"},
        {R"(<res type="image" id="a" url="Icons/Star.PNG" frame="2"/>)", "image_icons/star.png:2"},
        {R"(<res type="image" id="Logo"/>)", "image_logo"},
        {R"(<res type="text" id="label" strId="strPlay"/>)", "text_strplay"},
        {R"(<res type="text" id="label" url="ignored.png"/>)", "text_"},
        {R"(<res type="movie" id="m" url="anim.svg" mc="Run"/>)", "movie_anim.svg/run"},
        {R"(<res type="rect" id="r" w="100" h="50" color="ffffff"/>)", "rect_100:50:0/16777215"},
        {R"(<res type="circle" id="c" r="20" color="#FF0000" url="Ignored.svg"/>)", "circle_0:0:20/16711680"},
        {R"(<res type="elipse" id="e" w="30" h="10" r="-4"/>)", "elipse_30:10:0/0"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(XmlLoader::load(doc, c.xml));
        const std::string type = doc.document_element().attribute("type").value();
        // The class comes from the host's table, as it would for a child element. The cast gives
        // null for a type that is not a NodeDisplay and the next line dereferences it, so cases
        // added here must be display types.
        auto node = std::dynamic_pointer_cast<NodeDisplay>(host.getNodeClass(type)());
        node->init(doc.document_element());
        EXPECT_EQ(node->url(), c.key) << c.xml;
    }
    // Keys differing only in case are one key.
    auto a = readNode<NodeImage>(doc, R"(<res type="image" id="a" url="Bg.png"/>)");
    auto b = readNode<NodeImage>(doc, R"(<res type="image" id="b" url="bg.PNG"/>)");
    EXPECT_EQ(a->url(), b->url());

    // The frame index is padded to at least five digits; 123456 shows that a longer one is kept
    // whole, not cut.
    EXPECT_EQ(NodeDisplay::frameUrl("movie_anim.svg/run", 0), "movie_anim.svg/run___00000");
    EXPECT_EQ(NodeDisplay::frameUrl("movie_anim.svg/run", 1), "movie_anim.svg/run___00001");
    EXPECT_EQ(NodeDisplay::frameUrl("k", 123456), "k___123456");
}

TEST(DisplayNodes, VectorDocumentsGoToTheCaptureList) {
    DescriptionHost host;
    host.load(R"(<application>
        <screen name="s" root="r">
            <res type="image" id="a" url="art/popup.svg" mc="x"/>
            <res type="image" id="b" url="photo.png"/>
            <res type="button" id="c" absolutePath="1"><up url="art/popup.svg" mc="btn"/></res>
        </screen>
    </application>)");
    host.readScreens();
    // Two of the three resources use an .svg; photo.png adds no record. The button has no url of
    // its own: its record comes from its up state. Both records name the same file, so repeats are
    // not merged at this point.
    ASSERT_EQ(host.capture.size(), 2u);
    EXPECT_EQ(host.capture[0].source, "art/popup.svg");
    // The resource sets no root, so this one comes from the screen element.
    EXPECT_EQ(host.capture[0].root, "r");
    EXPECT_FALSE(host.capture[0].absolutePath);
    EXPECT_EQ(host.capture[1].source, "art/popup.svg");
}

TEST(DisplayNodes, ButtonStatesAndLabel) {
    DescriptionHost host;
    pugi::xml_document doc;
    // The button's own values differ from those of its states on purpose, so that each check below
    // shows whether a value was inherited, overridden or left alone.
    auto b = readNode<NodeButton>(doc, R"(<res type="button" id="play" x="10" y="20" rotation="45" hitMargin="6"
            root="btnRoot" smoothing="none">
        <up url="ui.svg" mc="play_up" w="120" h="40"/>
        <down url="ui.svg" mc="play_down" x="3" rotation="10"/>
        <up url="ignored.svg"/>
        <text strId="strPlay" halign="left"/>
        <res type="image" id="icon" url="icon.png"/>
        <res type="xml" id="data" url="notShown.xml"/>
    </res>)");
    EXPECT_EQ(b->rotation, 45);
    EXPECT_EQ(b->hitMargin, 6);
    // Fatal, because the lines below dereference all three pointers.
    ASSERT_TRUE(b->up && b->down && b->text);
    EXPECT_EQ(b->up->type, "image");
    // Still the first up element; the second one, with ignored.svg, has no effect.
    EXPECT_EQ(b->up->mc, "play_up");
    // Position, smoothing and root pass from the button to a state that does not set them.
    // Rotation does not: the button has 45, the up state stays at 0, since the button applies its
    // own turn to the whole.
    EXPECT_EQ(b->up->x, 10);
    EXPECT_EQ(b->up->y, 20);
    EXPECT_EQ(b->up->rotation, 0);
    EXPECT_EQ(b->up->smoothing, "none");
    EXPECT_EQ(b->up->root(), "btnRoot");
    // The state's own x replaces the button's 10; the two are not added up to 13.
    EXPECT_EQ(b->down->x, 3);
    EXPECT_EQ(b->down->rotation, 10);
    // The label takes the up state's size and centres unless told otherwise.
    EXPECT_EQ(b->text->type, "text");
    EXPECT_EQ(b->text->source, "strPlay");
    EXPECT_EQ(b->text->w, 120);
    EXPECT_EQ(b->text->h, 40);
    EXPECT_EQ(b->text->halign, "left");
    EXPECT_EQ(b->text->valign, "center");
    // The label does not inherit the button's position, unlike the states and the icon.
    EXPECT_EQ(b->text->x, 0);
    // Only the icon is left: up, down and text have fields of their own, and the xml resource is
    // not a display type.
    ASSERT_EQ(b->items.size(), 1u);
    EXPECT_EQ(b->items[0]->name, "icon");
    EXPECT_EQ(b->items[0]->x, 10);

    // A button without an up state.
    try {
        // The error is thrown out of init(), so FAIL() is reached just when nothing was thrown. It
        // does not throw by default, so the catch below cannot swallow it.
        readNode<NodeButton>(doc, R"(<res type="button" id="broken"><down url="a.png"/></res>)");
        FAIL() << "no error";
    } catch (const engine::OError& e) {
        EXPECT_STREQ(e.what(),
                     "[engine::description::format::NodeButton] Укажите состояние <up> в ресурсе кнопки. ID = broken");
    }
    // A child without a type is a button of its own; an unknown type is an error.
    b = readNode<NodeButton>(doc, R"(<res type="button" id="outer"><up url="a.png"/>
        <res id="inner"><up url="b.png"/></res></res>)");
    ASSERT_EQ(b->items.size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<NodeButton>(b->items[0]), nullptr);
    // A button refuses a child of unknown type, whereas a sprite passes over one, as
    // SpritesMoviesShapesBones checks.
    EXPECT_THROW(readNode<NodeButton>(doc, R"(<res type="button" id="x"><up url="a.png"/><res type="nope"/></res>)"),
                 engine::OError);
}

TEST(DisplayNodes, ListsTranslateEachItemWithTheListFirst) {
    DescriptionHost host;
    pugi::xml_document doc;
    // Attributes of the list serve as defaults for its items: x, size and font reach the first
    // item, which sets none of them. The bold flag b is not handed down.
    auto list = readNode<NodeVector>(doc, R"(<res type="text/vector" id="labels" b="1" x="5" size="30" font="Big">
        <res id="one" strId="s1"/>
        <res id="two" strId="s2" b="1" x="7" font=" "/>
        <item id="ignored"/>
    </res>)");
    // The item element is passed over here because the list has res children; on its own it is an
    // error, as tested below.
    ASSERT_EQ(list->items.size(), 2u);
    auto one = std::static_pointer_cast<NodeText>(list->items[0]);
    auto two = std::static_pointer_cast<NodeText>(list->items[1]);
    // The items get the list's type without the "/vector" suffix.
    EXPECT_EQ(one->type, "text");
    EXPECT_FALSE(one->bold);
    EXPECT_EQ(one->x, 5);
    EXPECT_EQ(one->fontSize, 30);
    EXPECT_EQ(one->fontName, "Big");
    EXPECT_TRUE(two->bold);
    // The item's own 7 replaces the list's 5, it is not added to it.
    EXPECT_EQ(two->x, 7);
    // A blank font attribute counts as missing, so the list's font stands.
    EXPECT_EQ(two->fontName, "Big");

    try {
        readNode<NodeVector>(doc, R"(<res type="image/vector" id="v"><item url="a.png"/></res>)");
        FAIL() << "no error";
    } catch (const engine::OError& e) {
        EXPECT_STREQ(e.what(), "В ресурсах /vector вместо ноды item, используйте ноду res.");
    }
}

TEST(DisplayNodes, SpritesMoviesShapesBones) {
    DescriptionHost host;
    pugi::xml_document doc;
    auto sprite = readNode<NodeSprite>(doc, R"(<res type="sprite" id="idName" name="realName" isolated="1" x="4">
        <res type="image" id="a" url="a.png"/>
        <res id="noType"/>
        <res type="nope" id="unknown"/>
        <res type="text" id="t" isolated="0"/>
    </res>)");
    // The name attribute takes precedence over id.
    EXPECT_EQ(sprite->name, "realName");
    EXPECT_EQ(sprite->w, 0);
    // Of four children two remain: the one without a type and the one of unknown type are dropped
    // without an error.
    ASSERT_EQ(sprite->variables.size(), 2u);
    // The text says isolated="0" yet ends up isolated, as the sprite itself is.
    EXPECT_TRUE(sprite->variables[1]->isolated);
    // Not translated with the sprite's element.
    EXPECT_EQ(std::static_pointer_cast<NodeImage>(sprite->variables[0])->x, 0);

    auto movie = readNode<NodeMovie>(doc, R"(<res type="movie" id="m" fps="24" dur="-1" x="9">
        <frame url="f0.png"/><frame url="f1.png" x="2"/></res>)");
    // The negative dur in the element is read as 1.
    EXPECT_EQ(movie->fps, 24);
    EXPECT_EQ(movie->dur, 1);
    ASSERT_EQ(movie->frames.size(), 2u);
    // Frames carry the movie's own type rather than "image", and inherit its x of 9 unless they
    // set one, as the second does with 2.
    EXPECT_EQ(movie->frames[0]->type, "movie");
    EXPECT_EQ(movie->frames[0]->x, 9);
    EXPECT_EQ(movie->frames[1]->x, 2);
    EXPECT_EQ(movie->frames[1]->source, "f1.png");
    // A movie that names an mc instead of listing frame elements is valid and has no frames after
    // reading.
    EXPECT_TRUE(readNode<NodeMovie>(doc, R"(<res type="movie" id="m" url="a.svg" mc="run"/>)")->frames.empty());

    // Colours are accepted with 0x here, and with # or bare in the key table above.
    auto rect = readNode<NodeGraphics>(doc, R"(<res type="rect" id="r" w="10" h="20" r="4" color="0x00ff00"/>)");
    EXPECT_EQ(rect->r, 4);
    EXPECT_EQ(rect->color, 0x00FF00u);

    auto bones = readNode<NodeBones>(doc,
        R"(<res type="bones" id="b" fps="0" animation="hero.xml" atlas=" " url="hero.png"/>)");
    // An explicit fps of 0 is kept, not replaced by a default.
    EXPECT_EQ(bones->fps, 0);
    EXPECT_EQ(bones->animation, "hero.xml");
    // A blank attribute is read as an empty string.
    EXPECT_EQ(bones->atlas, "");
}

TEST(DisplayNodes, BitmapFonts) {
    DescriptionHost host;
    pugi::xml_document doc;
    auto f = readNode<NodeBitmapFont>(doc, R"(<res type="bitmap_font" id="f" fontFamily="Deja Vu" size="20.9"
            marginX="2" bold="1" case="upper" color="ff0000" language="en, ru,,">
        <characters>0123</characters><characters>abc</characters>
    </res>)");
    EXPECT_EQ(f->fontName, "Deja Vu");
    // The fraction is cut off, not rounded: 20.9 gives 20.
    EXPECT_EQ(f->size, 20);
    EXPECT_EQ(f->marginX, 2);
    EXPECT_TRUE(f->bold);
    EXPECT_FALSE(f->italic);
    // Several characters elements are joined in document order.
    EXPECT_EQ(f->characters, "0123abc");
    // Unset rather than empty, as there is no localized element.
    EXPECT_FALSE(f->charactersLocalizer);
    EXPECT_EQ(f->charCase, "upper");
    EXPECT_EQ(f->charColor, 0xFF0000u);
    // Split at commas with blanks trimmed and empty parts dropped, so "en, ru,," gives two
    // entries.
    EXPECT_EQ(f->language, (std::vector<std::string>{"en", "ru"}));

    f = readNode<NodeBitmapFont>(doc, R"(<res type="bitmap_font" id="f"><localized> strA, strB </localized></res>)");
    EXPECT_EQ(f->charactersLocalizer, (std::vector<std::string>{"strA", "strB"}));
    // This element sets neither size, colour nor language, so the next checks show the defaults:
    // 16, white, and no language list at all.
    EXPECT_EQ(f->size, 16);
    EXPECT_EQ(f->charColor, 0xFFFFFFu);
    EXPECT_FALSE(f->language);

    // The second case has both elements, but empty or blank ones count as no character set.
    for (const char* bad : {R"(<res type="bitmap_font" id="f"/>)",
                            R"(<res type="bitmap_font" id="f"><characters></characters><localized> </localized></res>)"}) {
        try {
            readNode<NodeBitmapFont>(doc, bad);
            // ADD_FAILURE, unlike FAIL, does not leave the test, so the remaining case still runs.
            ADD_FAILURE() << bad;
        } catch (const engine::OError& e) {
            EXPECT_STREQ(e.what(),
                         "[NodeBitmapFont] Не подан набор символов. Используйте ноду <characters> или <localized> "
                         "для их определения.");
        }
    }
}

TEST(DisplayNodes, HiddenAndSkippedAreRecorded) {
    DescriptionHost host;
    host.load(R"(<application>
        <screen name="s">
            <res type="image" id="shown"/>
            <res type="image" id="hidden" hidden="1"/>
            <res type="image" id="skipped" skip="true"/>
        </screen>
    </application>)");
    host.readScreens();
    const auto s = host.screen("s");
    // All three stay in the screen: the flags are stored on the node and do not remove it. "1" and
    // "true" both read as true, and setting one flag leaves the other false.
    ASSERT_EQ(s->variables.size(), 3u);
    auto shown = std::static_pointer_cast<NodeDisplay>(s->getResNode("shown"));
    auto hidden = std::static_pointer_cast<NodeDisplay>(s->getResNode("hidden"));
    auto skipped = std::static_pointer_cast<NodeDisplay>(s->getResNode("skipped"));
    EXPECT_FALSE(shown->hidden || shown->skip);
    EXPECT_TRUE(hidden->hidden);
    EXPECT_FALSE(hidden->skip);
    EXPECT_TRUE(skipped->skip);
    EXPECT_FALSE(skipped->hidden);
}

}  // namespace
