/*
 * Turns strings into glyph records, packs a window's records into a font atlas and checks what
 * comes out: the records, the written XML and the bitmap fonts that text fields draw with. Glyphs
 * are filed per window by BitmapFontGenerator::fromString and can be read at once. Atlas, XML and
 * registered fonts are checked only after TextureLibrary::flush and some timer passes on the
 * virtual clock, which end in a completion or error callback counted by FlushResult. Fonts are
 * looked up by face name alone, without the window, so the tests give their faces distinct custom
 * ids.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../support/TestEnvironment.h"
#include "AtlasFixture.h"
#include "engine/shader/OShader.h"
#include "engine/shader/OShaderGlow.h"
#include "engine/textures/AtlasXML.h"
#include "engine/textures/BitmapFontGenerator.h"
#include "engine/textures/TextureAtlasFontCreator.h"
#include "engine/textures/TextureLibrary.h"
#include "engine/textures/WindowData.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/TextField.h"

namespace {

using engine::core::OConfiguration;
using engine::shader::BitmapDataInfo;
using engine::shader::OShader;
using engine::textures::BitmapFontGenerator;
using engine::textures::GlyphRecord;
using engine::textures::TextureAtlasFontCreator;
using engine::textures::TextureLibrary;
using kestrune::test::AtlasFixture;
using kestrune::test::FlushResult;
using kestrune::test::LogCapture;
using platform::display::Bitmap;
using platform::display::TextField;

const std::string kWindow = "test.windows.OWFonts";
// Also serves as the font id when no custom id is passed, so such records have keys ending in
// "_DejaVu Sans".
const std::string kFamily = "DejaVu Sans";

// Gives a 20-pixel-wide bitmap whose content starts at (-3, -3), whatever it is given.
class PadShader : public OShader {
public:
    // The width is fixed so that tests can expect exact numbers whatever the glyph measures in the
    // installed font. The height follows the source, with 3 rows added above and 3 below.
    BitmapDataInfo apply(const std::shared_ptr<Bitmap>& source, const OShader&,
                         const std::optional<platform::display::Rectangle>&) const override {
        auto out = std::make_shared<Bitmap>(20, source->height() + 6, 0);
        out->drawBitmap(*source, 3, 3);
        // Source pixel (0, 0) now lies at (3, 3) of the output, so the output's own corner is at
        // (-3, -3) in source coordinates. The glyph record takes its offsets from this corner.
        return BitmapDataInfo(out, platform::display::Rectangle{-3, -3, 20, double(source->height() + 6)});
    }
};

class BitmapFontTest : public AtlasFixture {
protected:
    // Tests call this after filing their glyphs, so it relies on initWindow keeping the records
    // the window already holds.
    void flushWindow(FlushResult& result, bool async = false) {
        TextureLibrary::initWindow(kWindow, async);
        TextureLibrary::flush(kWindow, result.onComplete(), result.onError());
        // Stops at the first answer of either kind. The cap of 20 passes lets a flush that never
        // answers end in a failed expectation instead of an endless loop.
        runFrames(20, [&] { return result.completed + result.failed > 0; });
    }
    // Gives null when the window has no data, so callers first assert that the flush completed and
    // only then dereference the result.
    std::shared_ptr<TextureAtlasFontCreator> fontCreator() {
        auto data = TextureLibrary::getWindowData(kWindow);
        return data ? data->fontCreator() : nullptr;
    }
};

TEST_F(BitmapFontTest, OneRecordPerDistinctUnitAndAlwaysASpace) {
    // "ABA" holds two distinct units and the space is added unasked, which makes the three records
    // expected below.
    BitmapFontGenerator::fromString(kWindow, "ABA", kFamily, 20);
    // A second face of the same family keeps the records filed first.
    BitmapFontGenerator::fromString(kWindow, "A", kFamily, 40, false, false, 0, "", "", 0xFF0000);
    const auto& records = TextureLibrary::getWindowData(kWindow)->getFontList();
    ASSERT_EQ(records.size(), 3u);
    // A key is the character's text, an underscore and the font id.
    for (const char* key : {"A_DejaVu Sans", "B_DejaVu Sans", " _DejaVu Sans"}) {
        SCOPED_TRACE(key);
        const GlyphRecord* r = TextureLibrary::getFontData(kWindow, key);
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(r->bd);
        EXPECT_GT(r->bd->width(), 0);
        EXPECT_EQ(r->fontCustomID, kFamily);
        // Size 20 and an unset ignoreColor show that the record of the first call survived: the
        // second call asked for size 40 and passed a colour.
        EXPECT_DOUBLE_EQ(r->fontSize, 20);
        EXPECT_FALSE(r->ignoreColor);
        EXPECT_GT(r->lineHeight, 0);
        EXPECT_EQ(r->xOffset, 0);
    }
    EXPECT_EQ(TextureLibrary::getFontData(kWindow, "A_DejaVu Sans")->character, u'A');

    // Colour and custom id; a character outside the basic plane gives two units.
    BitmapFontGenerator::fromString(kWindow, "\xF0\x9F\x98\x80 ", kFamily, 16, false, false, 0, "", "red", 0xFF0000);
    EXPECT_TRUE(TextureLibrary::getFontData(kWindow, " _red")->ignoreColor);
    // U+1F600 splits into the surrogates 0xD83D and 0xDE00, and each is filed under its own key.
    const GlyphRecord* high = TextureLibrary::getFontData(kWindow, BitmapFontGenerator::unitText(0xD83D) + "_red");
    const GlyphRecord* low = TextureLibrary::getFontData(kWindow, BitmapFontGenerator::unitText(0xDE00) + "_red");
    ASSERT_TRUE(high && low);
    EXPECT_EQ(high->character, 0xD83D);
    EXPECT_EQ(low->character, 0xDE00);
    // The three earlier records plus two surrogates and one space under "red". The space in the
    // string itself does not add a second one.
    EXPECT_EQ(TextureLibrary::getWindowData(kWindow)->getFontList().size(), 6u);
}

TEST_F(BitmapFontTest, MixedScriptsDrawWithoutMissingGlyphBoxes) {
    // U+FFFF is in no installed font: it draws the missing-glyph box.
    BitmapFontGenerator::fromString(kWindow, "ABC \xD0\x96\xD0\xB6 \xE6\x97\xA5\xE6\x9C\xAC\xEF\xBF\xBF",
                                    "Arial Unicode MS", 24, false, false, 0, "", "mixed");
    const GlyphRecord* box = TextureLibrary::getFontData(kWindow, "\xEF\xBF\xBF_mixed");
    ASSERT_TRUE(box && box->bd);
    // Bitmaps of different size count as different at once, so the pixel loops run only when both
    // have the same bounds.
    const auto same = [](const Bitmap& a, const Bitmap& b) {
        if (a.width() != b.width() || a.height() != b.height()) return false;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.getPixel(x, y) != b.getPixel(x, y)) return false;
        return true;
    };
    // Latin letters, then U+0416, U+0436, U+65E5 and U+672C as UTF-8 bytes, the form in which the
    // record keys hold them.
    for (const char* c : {"A", "B", "C", "\xD0\x96", "\xD0\xB6", "\xE6\x97\xA5", "\xE6\x9C\xAC"}) {
        const GlyphRecord* record = TextureLibrary::getFontData(kWindow, std::string(c) + "_mixed");
        ASSERT_TRUE(record && record->bd) << c;
        EXPECT_FALSE(same(*record->bd, *box->bd)) << c;
    }
}

TEST_F(BitmapFontTest, GlyphMetricsWithAnEffectAndAMargin) {
    // The type must be registered before fromString names it, because the effect is applied while
    // the glyph is made: the padded size and offsets are checked before the flush.
    OShader::registerType("testPad3", std::make_shared<PadShader>());
    BitmapFontGenerator::fromString(kWindow, "A", kFamily, 12, false, false, 1, "testPad3", "pad");
    BitmapFontGenerator::fromString(kWindow, "A", kFamily, 12, false, false, 2, "", "plain");
    const GlyphRecord* padded = TextureLibrary::getFontData(kWindow, "A_pad");
    ASSERT_TRUE(padded && padded->bd);
    EXPECT_EQ(padded->bd->width(), 20);
    EXPECT_EQ(padded->xOffset, -3);
    EXPECT_EQ(padded->yOffset, -3);
    // The plain glyph's width depends on the installed font, so it is measured here instead of
    // being written as a number.
    const int plainWidth = TextureLibrary::getFontData(kWindow, "A_plain")->bd->width();

    FlushResult result;
    flushWindow(result);
    ASSERT_EQ(result.completed, 1);

    // In the written XML: 20 - 6 + 2.
    pugi::xml_node root = engine::textures::AtlasXML::root(*fontCreator()->currentXML());
    // Stays an empty node if no face is called "pad", which the assertion after the loop catches.
    // The first char element is taken, so the check for id 65 also requires that A is written
    // ahead of the added space.
    pugi::xml_node padChar;
    for (pugi::xml_node face : root.children("font"))
        if (std::string(face.child("info").attribute("face").value()) == "pad") padChar = face.child("chars").child("char");
    ASSERT_TRUE(padChar);
    EXPECT_EQ(padChar.attribute("id").as_int(), 65);
    EXPECT_EQ(padChar.attribute("width").as_int(), 20);
    EXPECT_EQ(padChar.attribute("xadvance").as_int(), 16);
    EXPECT_EQ(padChar.attribute("xoffset").as_int(), -3);
    EXPECT_EQ(padChar.attribute("yoffset").as_int(), -3);

    // And in the fonts the text fields draw with.
    auto pad = TextField::getBitmapFont("pad");
    ASSERT_TRUE(pad && pad->getChar('A'));
    EXPECT_DOUBLE_EQ(pad->getChar('A')->xAdvance, 16);
    EXPECT_DOUBLE_EQ(pad->getChar('A')->xOffset, -3);
    EXPECT_DOUBLE_EQ(pad->getChar('A')->yOffset, -3);
    // The margin of 1 widens the advance but not the texture, which keeps the 20 pixels of the
    // bitmap.
    EXPECT_DOUBLE_EQ(pad->getChar('A')->texture->width(), 20);
    auto plain = TextField::getBitmapFont("plain");
    ASSERT_TRUE(plain && plain->getChar('A'));
    // No effect means no offset, so only the margin of 2 on both sides is added to the width.
    EXPECT_DOUBLE_EQ(plain->getChar('A')->xAdvance, plainWidth + 4);
    EXPECT_DOUBLE_EQ(plain->size(), 12);
}

TEST_F(BitmapFontTest, TwoFacesShareOneAtlasAndOneXml) {
    BitmapFontGenerator::fromString(kWindow, "ab", kFamily, 14, false, false, 0, "", "small");
    BitmapFontGenerator::fromString(kWindow, "ab", kFamily, 28, true, false, 0, "", "big", 0x3366FF);
    FlushResult result;
    flushWindow(result);
    ASSERT_EQ(result.completed, 1);
    EXPECT_EQ(TextureLibrary::getWindowData(kWindow)->fontTextures().size(), 1u);

    const auto& xml = *fontCreator()->currentXML();
    pugi::xml_node root = engine::textures::AtlasXML::root(xml);
    EXPECT_STREQ(root.name(), "font");
    std::vector<std::string> attrs;
    for (auto a : root.attributes()) attrs.push_back(a.name());
    EXPECT_EQ(attrs, (std::vector<std::string>{"imagePath", "width", "height", "scale"}));
    EXPECT_STREQ(root.attribute("imagePath").value(), "atlas.png");
    // The nodes are handles into the creator's XML document, so the map is usable only while that
    // document lives.
    std::map<std::string, pugi::xml_node> faces;
    for (pugi::xml_node face : root.children("font")) {
        std::vector<std::string> children;
        for (auto c : face.children()) children.push_back(c.name());
        EXPECT_EQ(children, (std::vector<std::string>{"info", "common", "pages", "chars"}));
        faces[face.child("info").attribute("face").value()] = face;
        // The letters a and b plus the added space.
        EXPECT_EQ(std::distance(face.child("chars").children("char").begin(), face.child("chars").children("char").end()), 3);
        EXPECT_STREQ(face.child("pages").child("page").attribute("file").value(), "texture.png");
    }
    // Must hold before the lookups below, since operator[] on a missing name would insert an empty
    // node rather than fail.
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_STREQ(faces["small"].child("info").attribute("ignoreColor").value(), "false");
    EXPECT_STREQ(faces["big"].child("info").attribute("ignoreColor").value(), "true");
    EXPECT_STREQ(faces["big"].child("info").attribute("size").value(), "28");
    std::vector<std::string> charAttrs;
    for (auto a : faces["big"].child("chars").child("char").attributes()) charAttrs.push_back(a.name());
    EXPECT_EQ(charAttrs, (std::vector<std::string>{"page", "id", "x", "y", "width", "height", "xadvance", "xoffset",
                                                   "yoffset"}));

    auto small = TextField::getBitmapFont("small");
    auto big = TextField::getBitmapFont("big");
    ASSERT_TRUE(small && big && small->getChar('a') && big->getChar('b'));
    // An equal base shows that both glyphs are regions of the same atlas texture, though they
    // belong to different faces.
    EXPECT_EQ(small->getChar('a')->texture->base(), big->getChar('b')->texture->base());
    EXPECT_GT(big->lineHeight(), small->lineHeight());
    EXPECT_EQ(fontCreator()->registeredFaces().size(), 2u);
}

TEST_F(BitmapFontTest, GlyphsThatDoNotFitOneAtlasFailThroughTheErrorPath) {
    // Three glyphs of size 40 cannot share a 32-pixel atlas, while the 8x8 picture fits, so the
    // failure comes from the font side. The limit is global and stays until TearDown resets it.
    OConfiguration::setMaxTextureSize(32);
    LogCapture log;
    TextureLibrary::initWindow(kWindow, false);
    TextureLibrary::addData(kWindow, bitmap(8, 8, 0xFFFFFFFF), "image_ok");
    BitmapFontGenerator::fromString(kWindow, "WMQ", kFamily, 40);
    FlushResult result;
    flushWindow(result);
    // The predicate never holds, so all five passes run after the first answer. A second error or
    // a late completion would show in the counts below.
    runFrames(5, [] { return false; });
    EXPECT_EQ(result.failed, 1);
    EXPECT_EQ(result.completed, 0);
    EXPECT_TRUE(log.contains("[FontTextureAtlasCreator] Шрифты для окна " + kWindow + " не вместились в один атлас."));
    // No custom id was passed, so the font would have been registered under the family name.
    EXPECT_FALSE(TextField::getBitmapFont(kFamily));
}

// Runs the four combinations of pictures and async loading on one window name, so each round must
// leave nothing behind for the next.
TEST_F(BitmapFontTest, TheWindowAnswersOnceBothCreatorsAreDone) {
    struct Case {
        bool pictures;
        bool async;
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pictures) + std::to_string(c.async));
        TextureLibrary::initWindow(kWindow, c.async);
        if (c.pictures)
            for (int i = 0; i < 3; ++i) TextureLibrary::addData(kWindow, bitmap(30, 30, 0xFF00FF00), "image_" + std::to_string(i));
        BitmapFontGenerator::fromString(kWindow, "xyz", kFamily, 18, false, false, 0, "", "both");
        FlushResult result;
        // Flushes directly instead of through flushWindow, so that the creators can be inspected
        // before any timer pass runs.
        TextureLibrary::flush(kWindow, result.onComplete(), result.onError());
        auto data = TextureLibrary::getWindowData(kWindow);
        // The picture creator exists only if pictures were added, whereas the font creator is
        // there in all four cases.
        EXPECT_EQ(static_cast<bool>(data->creator()), c.pictures);
        ASSERT_TRUE(data->fontCreator());
        runFrames(20, [&] { return result.completed > 0; });
        EXPECT_EQ(result.completed, 1);
        EXPECT_EQ(result.failed, 0);
        EXPECT_TRUE(TextField::getBitmapFont("both"));
        if (c.pictures) {
            EXPECT_TRUE(TextureLibrary::getTextureInternal(kWindow, "image_2"));
            EXPECT_FALSE(data->creator()->isDisposed());
        }
        // Glyphs never enter the window's key map.
        EXPECT_FALSE(TextureLibrary::getTextureInternal(kWindow, "x_both"));
        // Only an async window reports progress: it ends at 1, while a sync window stays at 0 even
        // after completing.
        EXPECT_DOUBLE_EQ(TextureLibrary::getPercentLoaded(kWindow), c.async ? 1 : 0);
        // Disposing also unregisters the font. Otherwise the "both" left from this round would
        // satisfy the next round's lookup even if its flush registered nothing.
        TextureLibrary::disposeWindowTextures(kWindow);
        EXPECT_FALSE(TextField::getBitmapFont("both"));
    }
}

TEST_F(BitmapFontTest, ATextFieldDrawsInAGeneratedFontWithAGlow) {
    OShader::registerType("testGlow", std::make_shared<engine::shader::OShaderGlow>(0x00FF00, 1, 6, 6, 3));
    BitmapFontGenerator::fromString(kWindow, "HI", kFamily, 48, true, false, 0, "testGlow", "glowFace");
    FlushResult result;
    flushWindow(result);
    ASSERT_EQ(result.completed, 1);
    auto font = TextField::getBitmapFont("glowFace");
    ASSERT_TRUE(font && font->getChar('H'));
    // The glow spreads to the left of the letter, so the bitmap starts before the glyph's origin.
    EXPECT_LT(font->getChar('H')->xOffset, 0);

    auto field = std::make_shared<TextField>(300, 120, "HI", "glowFace", 48, 0xFFFFFF);
    field->setX(20);
    field->setY(20);
    root->addChild(field);
    Bitmap shot = framework->stage().capture();
    shot.savePng(kestrune::test::outputDir() + "/bitmap_font_glow.png");

    // White letters inside the box, green glow beside them, black far away.
    int white = 0, green = 0, outside = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const std::uint32_t c = shot.getPixel(x, y);
            const unsigned r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            // Pixels with all channels at 40 or below count as background, so faint traces of the
            // glow do not enter the counts.
            const bool lit = r > 40 || g > 40 || b > 40;
            if (!lit) continue;
            // The field covers x from 20 to 319 and y from 20 to 139: its position of 20 plus its
            // size of 300 by 120.
            if (x < 20 || y < 20 || x >= 320 || y >= 140) ++outside;
            if (r > 220 && g > 220 && b > 220) ++white;
            // The low limits on red and blue leave out the pixels where the glow blends into the
            // white letter edge.
            if (g > 100 && r < 60 && b < 60) ++green;
        }
    EXPECT_GT(white, 200);
    EXPECT_GT(green, 100);
    EXPECT_EQ(outside, 0);
}

TEST_F(BitmapFontTest, AppendCharWritesTheAttributesInOrder) {
    pugi::xml_document doc;
    GlyphRecord record;
    record.character = u'Ж';
    record.xOffset = -3;
    record.yOffset = -3;
    record.charMarginX = 1;
    // The record has no bitmap, so the size comes from the arguments alone. The advance is the
    // width 20, less 3 twice for the offset, plus the margin 1 twice, giving 16, and the id is the
    // decimal code of U+0416.
    TextureAtlasFontCreator::appendChar(doc.append_child("chars"), record, 5, 6, 20, 30);
    std::string out = engine::textures::AtlasXML::toString(doc);
    EXPECT_NE(out.find(R"(<char page="0" id="1046" x="5" y="6" width="20" height="30" xadvance="16" xoffset="-3" yoffset="-3" />)"),
              std::string::npos)
        << out;
}

}  // namespace
