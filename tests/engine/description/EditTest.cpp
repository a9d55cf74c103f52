/*
 * Checks how nodes are changed by field name at run time through edit(), and how the changes are
 * undone. A refused edit returns false and writes to the log instead of throwing, which is why the
 * fixture captures log lines. isNeedUpdate() tells how much has to be redone: 0 nothing, 1 data
 * files, 2 textures; a screen reports the highest level among its resources. updated() clears the
 * levels but keeps the recorded old values, so restore() still works after it.
 */
#include "DescriptionFixture.h"

using namespace descr_test;
using Value = platform::amf::Value;

namespace {

// Every test gets a new fixture object, so edits made in one do not reach another.
class EditTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.load(R"(<application>
            <screen name="s">
                <res type="image" id="img" url="a.png" w="100"/>
                <res type="json" id="data" url="levels.json"/>
                <res type="text/vector" id="list"><res id="t0"/><res id="t1"/><res id="t2"/></res>
                <res type="xml/vector" id="docs"><res id="d0" url="a.xml"/></res>
                <res type="image/vector" id="empty"/>
                <res type="movie" id="movie"><frame url="f0.png"/><frame url="f1.png"/></res>
                <res type="language" id="localizer" fileName="text.xml"/>
            </screen>
        </application>)");
        // Screens become nodes here, so this has to follow load() and come before the lookup by
        // name.
        host.readScreens();
        screen = host.screen("s");
        // A fatal failure in SetUp() keeps the test body from running with a null screen.
        ASSERT_TRUE(screen);
    }
    template <class N>
    std::shared_ptr<N> node(const std::string& id) {
        // Gives null both for an unknown id and for a node of another class.
        return std::dynamic_pointer_cast<N>(screen->getResNode(id));
    }

    DescriptionHost host;
    LogLines log;
    std::shared_ptr<NodeScreen> screen;
};

TEST_F(EditTest, RefusedEdits) {
    auto img = node<NodeImage>("img");
    // Three kinds of refusal with a message each: fields that are locked, fields that are unknown
    // or get a value of the wrong type (the number 1 is not accepted for the boolean skip), and
    // url on an image, which fails with its own text. An image is pointed at another file through
    // source instead.
    const struct {
        const char* param;
        Value value;
        const char* message;
    } cases[] = {
        {"id", Value("x"), "Параметр id запрещено изменять."},
        {"type", Value("text"), "Параметр type запрещено изменять."},
        {"xml", Value("x"), "Параметр xml запрещено изменять."},
        {"screenName", Value("x"), "Параметр screenName запрещено изменять."},
        {"w", Value("wide"), "Параметр w не существует или имеет не правильный тип данных."},
        {"skip", Value(1), "Параметр skip не существует или имеет не правильный тип данных."},
        {"noSuchField", Value(1), "Параметр noSuchField не существует или имеет не правильный тип данных."},
        {"fullScr", Value(true), "Параметр fullScr не существует или имеет не правильный тип данных."},
        {"shader", Value("glow"), "Параметр shader не существует или имеет не правильный тип данных."},
        {"url", Value("b.png"), "Не удалось изменить параметр url: "},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that a message left by an earlier one cannot satisfy the
        // check.
        log.lines.clear();
        EXPECT_FALSE(img->edit(c.param, c.value)) << c.param;
        EXPECT_TRUE(log.contains(c.message)) << c.param << "\n" << log.all();
    }
    EXPECT_EQ(img->w, 100);
    EXPECT_EQ(img->name, "img");
    EXPECT_EQ(img->isNeedUpdate(), 0);
    // Refused edits leave nothing to restore.
    img->restore();
    EXPECT_EQ(img->w, 100);
}

TEST_F(EditTest, UpdateLevelsAndRestore) {
    auto img = node<NodeImage>("img");
    auto data = node<NodeJSON>("data");

    // Same values call for nothing.
    EXPECT_TRUE(img->edit("skip", Value(false)));
    // The field is an int, the value a double; 100.0 is still recognised as unchanged. The call
    // returns true, since true means accepted, not changed.
    EXPECT_TRUE(img->edit("w", Value(100.0)));
    EXPECT_TRUE(data->edit("url", Value("levels.json")));
    EXPECT_EQ(screen->isNeedUpdate(), 0);

    // A data file that changes is reloaded; unlisted display fields raise nothing.
    EXPECT_TRUE(data->edit("url", Value("other.json")));
    EXPECT_TRUE(img->edit("x", Value(30)));
    EXPECT_TRUE(img->edit("source", Value("b.png")));
    // Level 1 comes from the JSON node alone; moving the image or changing its source adds
    // nothing.
    EXPECT_EQ(screen->isNeedUpdate(), 1);
    EXPECT_EQ(data->url, "other.json");
    EXPECT_EQ(img->source, "b.png");

    // Display fields that change the raster rebuild the textures.
    EXPECT_TRUE(img->edit("skip", Value(true)));
    EXPECT_TRUE(img->edit("w", Value(12.7)));
    // The double is truncated to the int field.
    EXPECT_EQ(img->w, 12);
    EXPECT_EQ(img->isNeedUpdate(), 2);
    // The JSON node is still at 1 and the image at 2; the higher one is reported.
    EXPECT_EQ(screen->isNeedUpdate(), 2);
    // Called on the screen, it clears the resources as well.
    screen->updated();
    EXPECT_EQ(screen->isNeedUpdate(), 0);
    EXPECT_EQ(img->isNeedUpdate(), 0);
    // The screen's own level does not count.
    EXPECT_TRUE(screen->edit("w", Value(300)));
    EXPECT_EQ(screen->isNeedUpdate(), 0);

    // Restore gives back the values from before the first edit.
    EXPECT_TRUE(img->edit("w", Value(50)));
    // The width went 100, 12, 50. Restore gives 100, not 12: the old value is recorded at the
    // first edit, and neither later edits nor updated() replace it.
    screen->restore();
    EXPECT_EQ(img->w, 100);
    EXPECT_FALSE(img->skip);
    EXPECT_EQ(img->x, 0);
    EXPECT_EQ(img->source, "a.png");
    EXPECT_EQ(data->url, "levels.json");
    EXPECT_EQ(screen->w, 0);
    // The record is gone: a second restore changes nothing.
    img->w = 77;
    // The direct assignment above bypasses edit(), so nothing was recorded for it and 77 stays.
    img->restore();
    EXPECT_EQ(img->w, 77);
}

TEST_F(EditTest, ListsAndMovies) {
    auto list = node<NodeVector>("list");
    ASSERT_EQ(list->items.size(), 3u);
    // The list is of type text/vector, so the unchecked cast to NodeText holds for each item.
    auto item = [&](std::size_t i) { return std::static_pointer_cast<NodeText>(list->items[i]); };

    // An index past the end changes the last item only.
    EXPECT_TRUE(list->edit("w", Value(40), 7));
    // Index 7 with three items is clamped to 2. The first item and the list itself keep their
    // width of 0.
    EXPECT_EQ(item(2)->w, 40);
    EXPECT_EQ(item(0)->w, 0);
    EXPECT_EQ(list->w, 0);
    // The list reports the level of its changed item, and the screen in turn that of the list.
    EXPECT_EQ(list->isNeedUpdate(), 2);
    EXPECT_EQ(screen->isNeedUpdate(), 2);

    // Without an index: the list and every item.
    EXPECT_TRUE(list->edit("y", Value(9)));
    EXPECT_EQ(list->y, 9);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(item(i)->y, 9);

    screen->updated();
    EXPECT_EQ(list->isNeedUpdate(), 0);
    // Restoring reaches down into the list: both the item edited by index and those edited along
    // with the list return to 0.
    screen->restore();
    EXPECT_EQ(item(2)->w, 0);
    EXPECT_EQ(list->y, 0);
    EXPECT_EQ(item(1)->y, 0);

    // An item's data file, addressed through the list.
    auto docs = node<NodeVector>("docs");
    EXPECT_TRUE(docs->edit("url", Value("b.xml"), 0));
    EXPECT_EQ(std::static_pointer_cast<NodeXML>(docs->items[0])->url, "b.xml");
    // Level 1, because the item is a data file and not a display resource.
    EXPECT_EQ(docs->isNeedUpdate(), 1);

    // A list without items fails the edit.
    EXPECT_FALSE(node<NodeVector>("empty")->edit("w", Value(5), 0));
    EXPECT_TRUE(log.contains("Не удалось изменить параметр w: "));

    auto movie = node<NodeMovie>("movie");
    // A movie hands the edit on to its frames, much like a list without an index, and restore()
    // undoes it in both places.
    EXPECT_TRUE(movie->edit("alpha", Value(0.5)));
    EXPECT_EQ(movie->alpha, 0.5);
    EXPECT_EQ(movie->frames[0]->alpha, 0.5);
    EXPECT_EQ(movie->frames[1]->alpha, 0.5);
    movie->restore();
    EXPECT_EQ(movie->alpha, 1);
    EXPECT_EQ(movie->frames[1]->alpha, 1);
}

TEST_F(EditTest, AddedResources) {
    // The nodes taken below are handles into this document, so it has to outlive the addResNode()
    // calls.
    pugi::xml_document extra;
    ASSERT_TRUE(XmlLoader::load(extra, R"(<root>
        <res type="language" id="localizer" fileName="edition.xml"/>
        <res type="image" id="newImage" url="n.png"/>
        <res type="nope" id="unknown"/>
    </root>)"));
    // Iterates in document order, so the three handles below depend on the order of the elements
    // above.
    auto children = extra.document_element().children("res").begin();
    const pugi::xml_node language = *children++;
    const pugi::xml_node image = *children++;
    const pugi::xml_node unknown = *children;

    const std::size_t before = screen->variables.size();
    // A type missing from the host's table is passed over, and the screen does not count as
    // modified.
    screen->addResNode(unknown);
    EXPECT_EQ(screen->variables.size(), before);
    EXPECT_FALSE(screen->isModified);

    // The second argument names the resource to replace: the old one goes and the new one comes,
    // so the count stays at seven.
    screen->addResNode(language, "localizer");
    EXPECT_TRUE(screen->isModified);
    EXPECT_EQ(screen->variables.size(), before);
    EXPECT_EQ(screen->variables.back()->name, "localizer");
    EXPECT_EQ(std::static_pointer_cast<NodeLanguage>(screen->getResNode("localizer"))->fileName, "edition.xml");
    // The added element was not inside a screen; the name is given to the node when it is added.
    EXPECT_EQ(screen->variables.back()->screenName, "s");

    // When the id to replace is not found, this is logged and the new resource is added all the
    // same, so the count grows to eight.
    screen->addResNode(image, "missingId");
    EXPECT_TRUE(log.contains("При добавлении ресурса с id = missingId, он не был найден."));
    EXPECT_EQ(screen->variables.size(), before + 1);
    EXPECT_NE(screen->getResNode("newImage"), nullptr);

    // Restore drops the additions; a replaced node is not brought back.
    screen->restore();
    EXPECT_FALSE(screen->isModified);
    EXPECT_EQ(screen->getResNode("newImage"), nullptr);
    EXPECT_EQ(screen->getResNode("localizer"), nullptr);
    // Eight less the two added nodes leaves six, one fewer than at the start, because the original
    // localizer was removed by the replacement.
    EXPECT_EQ(screen->variables.size(), before - 1);
}

}  // namespace
