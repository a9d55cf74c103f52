/*
 * Checks the cache tree: named items, arrays under a name, and categories, which hold items and
 * arrays of their own. Reads of missing names give null or false, while setters build the arrays
 * and categories they need. The last tests cover the order of names and the round trip through AMF
 * bytes.
 */
#include <gtest/gtest.h>

#include "engine/core/OCache.h"
#include "platform/amf/Array.h"
#include "platform/amf/Object.h"
#include "platform/amf/Reader.h"

using engine::core::OCache;
using platform::amf::Value;

namespace {

TEST(OCacheTest, ItemsAndMissingValues) {
    OCache c;
    c.SetItem("a", 1);
    c.SetItem("n", nullptr);
    EXPECT_EQ(c.GetItem("a"), Value(1));
    EXPECT_TRUE(c.IsItem("a"));
    // Stored null and absent both read as missing.
    EXPECT_FALSE(c.IsItem("n"));
    EXPECT_TRUE(c.GetItem("n").isNull());
    EXPECT_TRUE(c.GetItem("absent").isNull());
    c.DeleteItem("a");
    EXPECT_FALSE(c.IsItem("a"));
    c.Clear();
    // With no names left the result tests false instead of being an empty list.
    EXPECT_FALSE(c.GetNames());
}

TEST(OCacheTest, ArrayItems) {
    OCache c;
    c.SetArrItem("list", 2, "c");  // creates the array, grows it
    c.SetArrItem("list", 0, "a");
    c.SetArrItem("list", 1, "b");
    EXPECT_EQ(c.GetArrItem("list", 1), Value("b"));
    EXPECT_TRUE(c.IsArrItem("list", 2));
    EXPECT_FALSE(c.IsArrItem("list", 3));
    EXPECT_FALSE(c.IsArrItem("nothing", 0));
    // Deleting closes the gap: [a, b, c] becomes [b, c], so index 2 is gone.
    c.DeleteArrItem("list", 0);
    EXPECT_EQ(c.GetArrItem("list", 0), Value("b"));
    EXPECT_EQ(c.GetArrItem("list", 1), Value("c"));
    EXPECT_FALSE(c.IsArrItem("list", 2));
    // Adding an array under a used name replaces the old one with an empty one.
    Value fresh = c.AddArr("list");
    EXPECT_TRUE(fresh.isArray());
    EXPECT_FALSE(c.IsArrItem("list", 0));
}

TEST(OCacheTest, CategoriesAreSeparateFromTopLevelItems) {
    OCache c;
    c.SetItem("scores", Value::array({Value("top")}));
    c.SetCategoryArrItem("Global", "scores", 0, "inside");
    EXPECT_EQ(c.GetCategoryArrItem("Global", "scores", 0), Value("inside"));
    EXPECT_EQ(c.GetArrItem("scores", 0), Value("top"));

    c.SetCategoryItem("Global", "x", 5);
    EXPECT_TRUE(c.IsCategoryItem("Global", "x"));
    EXPECT_FALSE(c.IsCategoryItem("Missing", "x"));
    EXPECT_TRUE(c.GetCategoryItem("Missing", "x").isNull());
    // Only the setters create a category.
    c.DeleteCategoryItem("Other", "x");
    c.DeleteCategoryArrItem("Other", "x", 0);
    EXPECT_FALSE(c.IsItem("Other"));
    EXPECT_FALSE(c.GetCategoryNames("Other"));

    auto global = c.GetCategory("Global");
    ASSERT_TRUE(global);
    global->SetItem("viaView", true);  // a view shares the node
    EXPECT_EQ(c.GetCategoryItem("Global", "viaView"), Value(true));
    EXPECT_TRUE(c.AddCategoryArr("New", "arr").isArray());
    // A category is itself an item at the top level, and AddCategoryArr creates it when missing.
    EXPECT_TRUE(c.IsItem("New"));
}

TEST(OCacheTest, NamesInCodeUnitOrder) {
    OCache c;
    for (const char* n : {"b", "B", "a", "é", "\xF0\x9F\x98\x80" /* U+1F600 */, "\xEF\xBD\x81" /* U+FF41 */})
        c.SetItem(n, 1);
    // UTF-16 order: a supplementary character (surrogates D83D...) sorts before U+FF41.
    const std::vector<std::string> expected = {"B", "a", "b", "é", "\xF0\x9F\x98\x80", "\xEF\xBD\x81"};
    // Sorting by UTF-8 bytes would swap the last two, since EF comes before F0; in UTF-16 units
    // D83D comes before FF41.
    EXPECT_EQ(c.GetNames(), expected);
}

TEST(OCacheTest, PackIsOneTypedAmfValue) {
    // Registered before packing, since the decoded object must carry the class name for
    // OCache::from to take it back; a plain object and a number are refused below.
    OCache::registerAlias();
    OCache c;
    c.SetCategoryItem("Global", "Language", "ru");
    const auto bytes = c.Pack();
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0], 0x0A);  // object marker
    const Value back = platform::amf::decode(bytes);
    auto tree = OCache::from(back);
    ASSERT_TRUE(tree);
    EXPECT_EQ(back.asObject().className(), "OCacheClass");
    EXPECT_EQ(tree->GetCategoryItem("Global", "Language"), Value("ru"));
    EXPECT_FALSE(OCache::from(Value::object()));
    EXPECT_FALSE(OCache::from(Value(3)));
}

}  // namespace
