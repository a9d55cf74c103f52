/*
 * Loads small SVG texts and checks what a Document makes of them: which elements count as symbols,
 * which units the measurements use, and which input is refused with a VectorError. Most tests
 * follow one path, from load through a symbol found by id to its bounds or to pixels read from a
 * bitmap. Expected values follow from the coordinates in the SVG text, and pixels are written as
 * 0xAARRGGBB.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Fixture.h"
#include "platform/display/Bitmap.h"
#include "platform/vector/Document.h"
#include "platform/vector/VectorError.h"

namespace {

using platform::display::Bitmap;
using platform::vector::Document;
using platform::vector::VectorError;

TEST(VectorDocument, FindsSymbolsByIdAmongDirectChildrenOfTheRoot) {
    auto doc = Document::load(kestrune::test::kTwoSymbols);
    EXPECT_EQ(doc->symbolNames(), (std::vector<std::string>{"light", "word"}));
    auto light = doc->symbol("light");
    ASSERT_TRUE(light);
    EXPECT_EQ(light->name(), "light");
    // Nested ids and non-drawn elements are not symbols.
    EXPECT_FALSE(doc->symbol("first"));
    // This id belongs to a filter inside defs. The last two lookups show that an empty name finds
    // nothing and that case matters.
    EXPECT_FALSE(doc->symbol("soft"));
    EXPECT_FALSE(doc->symbol(""));
    EXPECT_FALSE(doc->symbol("Light"));
}

TEST(VectorDocument, RootHoldsTheSymbolsInViewBoxUnits) {
    auto doc = Document::load(kestrune::test::kTwoSymbols);
    EXPECT_EQ(doc->viewBox(), (platform::display::Rectangle{0, 0, 200, 100}));
    auto root = doc->root();
    ASSERT_EQ(root.numChildren(), 2);
    // In root units light's first frame spans x 20 to 40 and y 10 to 30, and word spans x 10 to 70
    // and y 50 to 75. Together that is x 10 to 70 and y 10 to 75, so 60 by 65.
    EXPECT_EQ(root.childAt(1)->name(), "word");
    // The width and height attributes do not scale the art: light's first frame and word.
    EXPECT_EQ(root.inkBounds(), (platform::display::Rectangle{10, 10, 60, 65}));
}

TEST(VectorDocument, AnotherDocumentsRootOffsetAndSizeUnitsAreHonoured) {
    // No viewBox: the size gives the user space; with a viewBox its origin counts.
    auto sized = Document::load(R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="150">
        <rect id="r" x="5" y="6" width="7" height="8"/></svg>)SVG");
    EXPECT_EQ(sized->viewBox(), (platform::display::Rectangle{0, 0, 300, 150}));
    EXPECT_EQ(sized->symbol("r")->bounds(), (platform::display::Rectangle{5, 6, 7, 8}));

    auto shifted = Document::load(R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 -40 100 80">
        <rect id="r" x="-45" y="-30" width="10" height="10" fill="#0000ff"/></svg>)SVG");
    auto r = shifted->symbol("r");
    // Bounds stay in user units, negative origin included, while the raster starts at the art's
    // own corner. Pixel (5, 5) is therefore the middle of the 10 by 10 square.
    EXPECT_EQ(r->bounds(), (platform::display::Rectangle{-45, -30, 10, 10}));
    auto raster = r->rasterize(1);
    EXPECT_EQ(raster.bitmap.width(), 10);
    EXPECT_EQ(raster.bitmap.getPixel(5, 5), 0xFF0000FFu);
}

TEST(VectorDocument, SymbolsDrawWithWhatTheyUseFromElsewhere) {
    // A gradient kept inside another symbol, a shape reused from a third, a
    // length in percent of the viewBox.
    auto doc = Document::load(R"SVG(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"
        viewBox="0 0 200 100">
        <g id="palette"><linearGradient id="green"><stop offset="0" stop-color="#00ff00"/></linearGradient></g>
        <g id="parts"><rect id="block" x="0" y="0" width="10" height="10" fill="#0000ff"/></g>
        <g id="user">
          <rect x="0" y="20" width="10%" height="10" fill="url(#green)"/>
          <use xlink:href="#block" x="50" y="20"/>
        </g></svg>)SVG");
    auto user = doc->symbol("user");
    // The percent rectangle spans x 0 to 20 and the reused block x 50 to 60, both at y 20 to 30,
    // hence a width of 60 with a gap between them.
    EXPECT_EQ(user->bounds(), (platform::display::Rectangle{0, 20, 60, 10}));
    const auto raster = user->rasterize(1);
    EXPECT_EQ(raster.bitmap.width(), 60);
    EXPECT_EQ(raster.bitmap.getPixel(5, 5), 0xFF00FF00u);
    EXPECT_EQ(raster.bitmap.getPixel(19, 5), 0xFF00FF00u);  // 10% of 200
    // Between the two shapes, 20 to 50, the raster stays transparent.
    EXPECT_EQ(raster.bitmap.getPixel(25, 5), 0u);
    EXPECT_EQ(raster.bitmap.getPixel(55, 5), 0xFF0000FFu);
}

TEST(VectorDocument, DamagedInputIsRefused) {
    // The nesting is well formed, with as many closing tags as opening ones, so depth is the sole
    // reason to refuse it.
    std::string deep = "<svg xmlns=\"http://www.w3.org/2000/svg\">";
    for (int i = 0; i < 1000; ++i) deep += "<g>";
    for (int i = 0; i < 1000; ++i) deep += "</g>";
    deep += "</svg>";
    // The explicit length keeps the zero bytes; without it the string would end at the first of
    // them.
    const std::string binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not XML", "this is not a document"},
        {"cut short", R"SVG(<svg xmlns="http://www.w3.org/2000/svg"><g id="a"><rect width="1")SVG"},
        {"unclosed element", R"SVG(<svg xmlns="http://www.w3.org/2000/svg"><g id="a"></svg>)SVG"},
        {"not SVG", R"(<html><body/></html>)"},
        {"binary", binary},
        {"nested too deeply", deep},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(Document::load(c.bytes), VectorError) << c.what;
    }
    // A null pointer with a non-zero length must give the same error type instead of being read.
    EXPECT_THROW(Document::load(nullptr, 5), VectorError);
}

TEST(VectorDocument, NothingOutsideTheBytesIsLoaded) {
    const std::string png = (std::filesystem::temp_directory_path() / "kestrune-vector-outside.png").string();
    // An assertion, because without the file on disk the pictures would stay blank for the wrong
    // reason and the test would prove nothing.
    ASSERT_TRUE(Bitmap(4, 4, 0xFFFF0000).savePng(png));
    const std::string svg = R"SVG(<!DOCTYPE svg [<!ENTITY a "aaaaaaaaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;">]>
        <svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 20 20">
          <g id="pictures">
            <image x="0" y="0" width="10" height="10" href="file://)SVG" + png + R"SVG("/>
            <image x="10" y="0" width="10" height="10" xlink:href=")SVG" + png + R"SVG("/>
            <rect x="0" y="19" width="1" height="1" fill="#00ff00"/>
            <desc>&b;</desc>
          </g>
        </svg>)SVG";
    auto doc = Document::load(svg);
    Bitmap target(20, 20);
    // The two images name the same existing file, one through href and one through xlink:href, so
    // both spellings are covered.
    doc->symbol("pictures")->draw(target, {});
    EXPECT_EQ(target.getPixel(5, 5), 0u);
    EXPECT_EQ(target.getPixel(15, 5), 0u);
    // The green rectangle shows that the symbol was really drawn, which gives the two transparent
    // pixels above their meaning.
    EXPECT_EQ(target.getPixel(0, 19), 0xFF00FF00u);
    std::filesystem::remove(png);
}

TEST(VectorDocument, DuplicateIdsNameTheSymbol) {
    // A nested element that takes a symbol's id first must not capture it.
    auto doc = Document::load(R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 50 50">
        <g id="a"><rect id="b" x="0" y="0" width="5" height="5"/></g>
        <g id="b"><rect x="20" y="20" width="10" height="10"/></g>
        <g id="b"><rect x="40" y="40" width="1" height="1"/></g></svg>)SVG");
    // The repeated id is listed once, and the lookup gives the first direct child that has it. The
    // root still counts all three groups as children.
    EXPECT_EQ(doc->symbolNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(doc->symbol("b")->bounds(), (platform::display::Rectangle{20, 20, 10, 10}));
    EXPECT_EQ(doc->root().numChildren(), 3);
}

}  // namespace
