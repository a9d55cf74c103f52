/*
 * Tests how text is placed, wrapped, shrunk, cached and drawn, with device fonts and with a bitmap
 * font. Most checks compare textBounds, which is relative to the field, with the box size or the
 * font's line height, so they do not depend on exact glyph sizes. The last tests use DeviceFonts
 * directly to check the fallback for characters and families that a font lacks. Registered bitmap
 * fonts and the fallback notice are static, so the tests that set them also clear them.
 */
#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/DeviceFonts.h"
#include "platform/display/TextField.h"

#include <string>
#include <vector>

using namespace platform::display;

namespace {

class TextFieldTest : public DisplayFixture {};

TEST_F(TextFieldTest, AlignsTheTextInItsBox) {
    struct Case {
        const char* h;
        const char* v;
        double x, y;  // expected text position as fractions of the free space
    };
    // "middle" and "default" are expected to place the text as "center" does.
    const Case cases[] = {{"left", "top", 0, 0},         {"center", "center", 0.5, 0.5}, {"right", "bottom", 1, 1},
                          {"left", "bottom", 0, 1},      {"right", "top", 1, 0},         {"middle", "default", 0.5, 0.5}};
    for (const Case& c : cases) {
        TextField field(200, 100, "Hi", "Verdana", 20);
        field.setHAlign(c.h);
        field.setVAlign(c.v);
        Rectangle b = field.textBounds();
        ASSERT_GT(b.width, 5) << c.h;
        // With text 20 wide, the free space is 180, so "right" starts at 180 and "center" at 90.
        // The tolerance leaves room for rounding to a whole pixel.
        EXPECT_NEAR(b.x, (200 - b.width) * c.x, 0.51) << c.h << " " << c.v;
        EXPECT_NEAR(b.y, (100 - b.height) * c.y, 0.51) << c.h << " " << c.v;
    }
}

TEST_F(TextFieldTest, WrapsWordsAndBreaksWordsTooLongForALine) {
    TextField field(80, 200, "one two three four five six", "Verdana", 14);
    field.setHAlign("left");
    field.setVAlign("top");
    Rectangle wrapped = field.textBounds();
    EXPECT_LE(wrapped.width, 80);
    // Line height of the same font and size, used as the unit for counting lines.
    double line = DeviceFonts::lineHeight(DeviceFonts::get("Verdana", 14, false, false));
    EXPECT_GE(wrapped.height, 3 * line);

    field.setWordWrap(false);
    Rectangle single = field.textBounds();
    // Without wrapping the bounds report the full line, even where it is wider than the box.
    EXPECT_GT(single.width, 80);
    EXPECT_LT(single.height, 1.5 * line);

    // There is no space to wrap at, so the word itself has to be broken.
    TextField word(40, 200, "Incomprehensibilities", "Verdana", 14);
    EXPECT_LE(word.textBounds().width, 40);
    EXPECT_GE(word.textBounds().height, 2 * line);

    TextField lines(300, 200, "a\nb\n\nc", "Verdana", 14);
    EXPECT_NEAR(lines.textBounds().height, 4 * line, 0.01) << "an empty line keeps its place";
}

TEST_F(TextFieldTest, AutoScaleShrinksTheFontUntilTheTextFits) {
    TextField field(120, 40, "A rather long caption for a small box", "Verdana", 30);
    Rectangle overflowing = field.textBounds();
    // At size 30 the wrapped caption is taller than its box, so the shrinking below has something
    // to do.
    EXPECT_GT(overflowing.height, 40);
    field.setAutoScale(true);
    Rectangle fitted = field.textBounds();
    EXPECT_LT(field.effectiveFontSize(), 30);
    EXPECT_GE(field.effectiveFontSize(), 4);
    EXPECT_LE(fitted.height, 40);
    EXPECT_LE(fitted.width, 120);
    EXPECT_DOUBLE_EQ(field.fontSize(), 30) << "the font size asked for is kept";

    // Text that already fits keeps its size; scaling never enlarges it here.
    TextField shortText(120, 40, "Ok", "Verdana", 20);
    shortText.setAutoScale(true);
    EXPECT_DOUBLE_EQ(shortText.effectiveFontSize(), 20);
}

TEST_F(TextFieldTest, LaysOutAgainOnlyAfterAChange) {
    auto field = std::make_shared<TextField>(100, 30, "Score", "Verdana", 16);
    stage().addChild(field);
    capture();
    capture();
    EXPECT_EQ(field->layoutCount(), 1);
    field->setText("Score");
    field->setColor(0xFF0000);
    field->setX(10);
    capture();
    EXPECT_EQ(field->layoutCount(), 1) << "same text, a colour and a move need no layout";
    field->setText("Score 2");
    capture();
    EXPECT_EQ(field->layoutCount(), 2);
    // The width changes the box and not the scale, so the text has to be laid out again. Asking
    // for the bounds is enough to do that, without drawing.
    field->setWidth(150);
    field->textBounds();
    EXPECT_EQ(field->layoutCount(), 3);
    EXPECT_DOUBLE_EQ(field->width(), 150) << "width sets the box";
    EXPECT_DOUBLE_EQ(field->scaleX(), 1);
}

TEST_F(TextFieldTest, BitmapFontGlyphsAreScaledKernedAndTinted) {
    auto atlas = Texture::fromBitmap(Bitmap(24, 8, 0xFFFFFFFF));
    auto font = std::make_shared<BitmapFont>("pix", 10, 12);
    // Cuts a 6 by 8 glyph out of the atlas at the given x. It is placed 2 below the top of the
    // line, and its advance of 8 leaves a gap of 2 after it.
    auto glyph = [&](std::uint32_t id, double advance, double x) {
        BitmapChar c;
        c.id = id;
        c.texture = Texture::fromTexture(atlas, {x, 0, 6, 8});
        c.xAdvance = advance;
        c.yOffset = 2;
        return c;
    };
    font->addChar(glyph('A', 8, 0));
    font->addChar(glyph('B', 8, 6));
    // The space has no texture, only an advance.
    BitmapChar space;
    space.id = ' ';
    space.xAdvance = 4;
    font->addChar(space);
    font->addKerning('A', 'B', -1);
    // Fields find the font by its name, "pix". The registration outlasts the field, so it is
    // removed at the end of the test.
    TextField::registerBitmapFont(font);

    auto field = std::make_shared<TextField>(100, 60, "AB", "pix", 20, 0x00FF00);
    field->setHAlign("left");
    field->setVAlign("top");
    Rectangle b = field->textBounds();
    // Size 20 is twice the font's own 10, so all measures double: advances of 8 and 8 less 1 of
    // kerning give 30, and the line height of 12 gives 24.
    EXPECT_DOUBLE_EQ(b.width, (8 - 1 + 8) * 2);
    EXPECT_DOUBLE_EQ(b.height, 24);
    field->setX(10);
    field->setY(10);
    stage().addChild(field);
    Bitmap shot = capture();
    EXPECT_TRUE(near(shot.getPixel(10 + 2, 10 + 6), 0xFF00FF00)) << "A, tinted, below its y offset";
    EXPECT_TRUE(near(shot.getPixel(10 + 2, 10 + 2), 0xFF000000)) << "above the y offset";
    // A covers x 0 to 12 in the field, and the kerned B starts at (8 - 1) * 2 = 14, so 13 is empty
    // and 15 is in B. Without kerning B would start at 16 and the next check would fail.
    EXPECT_TRUE(near(shot.getPixel(10 + 13, 10 + 6), 0xFF000000)) << "between A and the kerned B";
    EXPECT_TRUE(near(shot.getPixel(10 + 15, 10 + 6), 0xFF00FF00)) << "B";

    // One "AB" is 30 wide and two with a space between are 68, so a box of 40 holds one on each
    // line.
    field->setWidth(40);
    field->setText("AB AB AB");
    EXPECT_DOUBLE_EQ(field->textBounds().height, 3 * 24) << "wrapped into three lines";
    TextField::unregisterBitmapFont("pix");
    EXPECT_EQ(TextField::getBitmapFont("pix"), nullptr);
}

TEST_F(TextFieldTest, FamiliesResolveToTheInstalledFonts) {
    EXPECT_NE(DeviceFonts::resolvePath("Verdana").find("DejaVuSans"), std::string::npos);
    EXPECT_NE(DeviceFonts::resolvePath("Verdana", true).find("Bold"), std::string::npos);
    EXPECT_NE(DeviceFonts::resolvePath("Arial Unicode MS").find("DejaVuSans"), std::string::npos);
    EXPECT_FALSE(DeviceFonts::resolvePath("No Such Family At All").empty()) << "falls back to a sans font";
    TTF_Font* jp = DeviceFonts::get("Arial Unicode MS", 16, false, false);
    ASSERT_NE(jp, nullptr);
    EXPECT_GT(DeviceFonts::measure(jp, "\xE3\x81\x82\xE3\x82\x8A\xE3\x81\x8C\xE3\x81\xA8\xE3\x81\x86"), 40);
}

}  // namespace

// One character drawn alone, as white coverage.
static Bitmap drawnAlone(TTF_Font* font, const std::string& character) {
    // Starts fully transparent and draws at a fixed spot, so two results can be compared pixel by
    // pixel.
    Bitmap b(64, 64, 0);
    DeviceFonts::renderLine(font, character, b, 8, 8);
    return b;
}

// Exact comparison over the size of a; both bitmaps must have the same size, as those from
// drawnAlone do.
static bool sameCoverage(const Bitmap& a, const Bitmap& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.getPixel(x, y) != b.getPixel(x, y)) return false;
    return true;
}

TEST(DeviceFontsFallback, MixedScriptsDrawWithoutMissingGlyphBoxes) {
    const std::vector<std::string> characters = {"A", "B", "C", "Ð", "Ð¶", "æ¥", "æ¬"};
    for (const char* family : {"Arial Unicode MS", "Verdana", "Droid Sans Fallback", "No Such Family 43"}) {
        TTF_Font* font = DeviceFonts::get(family, 24, false, false);
        ASSERT_NE(font, nullptr) << family;
        // A character no installed font has draws the missing-glyph box.
        const Bitmap box = drawnAlone(font, "ï¿¿");
        for (const std::string& c : characters) {
            // A drawing equal to the box means that no font supplied the character.
            const Bitmap drawn = drawnAlone(font, c);
            EXPECT_FALSE(sameCoverage(drawn, box)) << family << ": " << c;
        }
        // Together on one line, each takes the width it takes alone.
        double alone = 0;
        for (const std::string& c : characters) alone += DeviceFonts::measure(font, c);
        EXPECT_NEAR(DeviceFonts::measure(font, "ABCÐÐ¶æ¥æ¬"), alone, 3) << family;
    }
}

TEST(DeviceFontsFallback, AMissingFamilyDrawsWithASansFontAndIsReportedOnce) {
    std::vector<std::string> heard;
    // The callback holds a reference to heard, so it must be removed before this test returns.
    DeviceFonts::setFallbackNotice(
        [&](const std::string& family, const std::string& used) { heard.push_back(family + "->" + used); });
    EXPECT_NE(DeviceFonts::get("No Such Family 42", 12, false, false), nullptr);
    // Another size of the same family must not be reported again.
    EXPECT_NE(DeviceFonts::get("No Such Family 42", 14, false, false), nullptr);
    EXPECT_NE(DeviceFonts::get("Verdana", 12, false, false), nullptr);  // mapped to an installed font
    ASSERT_EQ(heard.size(), 1u);
    // Checks only the start of the entry, since the font used in its place depends on the machine.
    EXPECT_EQ(heard[0].rfind("No Such Family 42->", 0), 0u);
    // A family first drawn before the notice was there is reported all the same.
    DeviceFonts::setFallbackNotice({});
    // Needs a name other than 42, which has already been reported. With no notice set, this lookup
    // must not use up the one report.
    EXPECT_NE(DeviceFonts::get("No Such Family 43", 12, false, false), nullptr);
    heard.clear();
    DeviceFonts::setFallbackNotice(
        [&](const std::string& family, const std::string& used) { heard.push_back(family + "->" + used); });
    EXPECT_NE(DeviceFonts::get("No Such Family 43", 12, false, false), nullptr);
    EXPECT_NE(DeviceFonts::get("No Such Family 43", 12, false, false), nullptr);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].rfind("No Such Family 43->", 0), 0u);
    DeviceFonts::setFallbackNotice({});
}
