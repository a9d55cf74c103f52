/*
 * Checks that a space is put between a closing attribute quote and a name that follows it at once,
 * and that a document with such attributes then loads through pugixml.
 */
#include "DescriptionFixture.h"

using namespace descr_test;

namespace {

TEST(XmlLoader, SeparatesAttributesOnlyInsideTags) {
    // Rows whose in and out are equal must come back unchanged, byte for byte. In the x'y row the
    // apostrophe must not close a value that a double quote opened, and one row starts a name with
    // a non-ASCII UTF-8 byte.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {R"(<a b="1"c="2"/>)", R"(<a b="1" c="2"/>)"},
        {R"(<a b='1'c='2'd="3"e='4'/>)", R"(<a b='1' c='2' d="3" e='4'/>)"},
        {R"(<a b="x'y"c="2">)", R"(<a b="x'y" c="2">)"},
        {R"(<a b="1" c="2"/>)", R"(<a b="1" c="2"/>)"},
        {R"(<a b="1"/><c d="2">)", R"(<a b="1"/><c d="2">)"},
        {R"(<a>He said "hi"there</a>)", R"(<a>He said "hi"there</a>)"},
        {R"(<!-- <a b="1"c="2"> -->)", R"(<!-- <a b="1"c="2"> -->)"},
        {R"(<a><![CDATA[<b c="1"d="2">]]></a>)", R"(<a><![CDATA[<b c="1"d="2">]]></a>)"},
        {R"(<?xml version="1.0"encoding="utf-8"?>)", R"(<?xml version="1.0" encoding="utf-8"?>)"},
        {"<a b=\"1\"\xD0\xB8=\"2\"/>", "<a b=\"1\" \xD0\xB8=\"2\"/>"},
        {R"(<a b="unterminated)", R"(<a b="unterminated)"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(XmlLoader::separateAttributes(c.in), c.out) << c.in;
}

TEST(XmlLoader, ParsesCatalogueRows) {
    pugi::xml_document doc;
    // Both price and count follow a closing quote directly, which pugixml rejects on its own.
    ASSERT_TRUE(XmlLoader::load(doc, R"(<shop><item id="coins1"price="10"count="100"/></shop>)"));
    const pugi::xml_node item = doc.document_element().child("item");
    EXPECT_STREQ(item.attribute("price").value(), "10");
    EXPECT_STREQ(item.attribute("count").value(), "100");

    pugi::xml_document bad;
    EXPECT_FALSE(XmlLoader::load(bad, "<a><b></a>"));
}

}  // namespace
