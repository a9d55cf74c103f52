/*
 * Tests the editable text field, a native object that shrinks its font to fit, scales its box and
 * font, and follows the language. Its fixture registers an English and a German table, so that a
 * switch of language visibly replaces the text. Two font sizes matter throughout: format().size is
 * the one in use after fitting, while fontSize() is the one the constructor kept.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "HeadlessDisplay.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextFieldInput.h"
#include "engine/localize/OLocalizer.h"
#include "platform/display/NativeLayer.h"

namespace {

using namespace engine::display;
using engine::localize::OLocalizer;
using kestrune::test::HeadlessDisplay;

class OTextFieldInputTest : public HeadlessDisplay {
protected:
    void SetUp() override {
        // The base fixture comes first, then both languages, and the current language last, since
        // it has to be registered before it is chosen.
        HeadlessDisplay::SetUp();
        mEn.load_string(R"(<root><text id="strName">Name</text></root>)");
        mDe.load_string(R"(<root><text id="strName">Vorname</text></root>)");
        OLocalizer::addLanguage("en", "English", mEn.document_element());
        OLocalizer::addLanguage("de", "German", mDe.document_element());
        OLocalizer::setDafaultLanguage("en");
        OLocalizer::setApplicationHooks([] { return true; }, nullptr);
        OLocalizer::setLanguage("en");
    }

private:
    // Members, not locals of SetUp: the elements passed to the localizer are handles into these
    // documents and become invalid with them.
    pugi::xml_document mEn, mDe;
};

TEST_F(OTextFieldInputTest, TheFontStepsDownUntilTheTextFits) {
    // At 24 pixels this text is far wider than the 100 pixels a 110-pixel box leaves.
    const std::string text = "WWWWWWWWWWWW";
    // A field of 0 x 0 is not fitted, so it measures the text at its full size; without this the
    // test could pass on a text that fits anyway.
    OTextFieldInput probe(0, 0, text, "Verdana", 24);
    ASSERT_GT(probe.textWidth(), 100);

    OTextFieldInput field(110, 200, text, "Verdana", 24, 0, false, "", "", "normal", false);
    EXPECT_LE(field.textWidth(), 100);
    double fitted = field.format().size;
    ASSERT_LT(fitted, 24);
    // The step before did not fit.
    OTextFieldInput bigger(0, 0, text, "Verdana", fitted + 1);
    EXPECT_GT(bigger.textWidth(), 100);
    // The kept format still holds the constructor's size.
    EXPECT_DOUBLE_EQ(field.fontSize(), 24);

    // Shortening the text does not grow the font back; a long edit shrinks it.
    field.setText("W");
    field.shrinkToFit();
    EXPECT_DOUBLE_EQ(field.format().size, fitted);
    // An insert fits the text by itself, without a call to shrinkToFit(). 200 letters do not fit
    // at any size, so the font ends at the lower limit of 5.
    field.insertText(std::string(200, 'W'));
    EXPECT_DOUBLE_EQ(field.format().size, 5);
}

TEST_F(OTextFieldInputTest, ItIsScaledEditableAndRelabelled) {
    setScale(2);
    // Box and font are multiplied by the scale of 2: 150 x 30 becomes 300 x 60 and size 10 becomes
    // 20.
    auto field = std::make_shared<OTextFieldInput>(150, 30, "strName", "Verdana", 10, 0x112233, true, "center");
    EXPECT_TRUE(field->editable());
    EXPECT_DOUBLE_EQ(field->width(), 300);
    EXPECT_DOUBLE_EQ(field->height(), 60);
    EXPECT_DOUBLE_EQ(field->fontSize(), 20);
    EXPECT_EQ(field->format().align, "center");
    EXPECT_TRUE(field->bold());
    EXPECT_EQ(field->text(), "Name");

    field->insertText(" typed");
    // A change of language looks the id up again and overwrites what was typed, so "Name typed"
    // becomes "Vorname".
    OLocalizer::setLanguage("de");
    EXPECT_EQ(field->text(), "Vorname");

    // This size is taken as it is, 13 and not 26, and does not reach a clone, which is built from
    // the constructor's 20.
    field->setFontSize(13);
    EXPECT_DOUBLE_EQ(field->format().size, 13);
    EXPECT_EQ(field->clone()->fontSize(), 20);

    field->setPrRotation(30);
    EXPECT_DOUBLE_EQ(field->prRotation(), 30);
    field->setTouchable(false);
    EXPECT_FALSE(field->mouseEnabled());

    field->dispose();
    // After the dispose the field no longer listens for the language: it keeps the German text
    // although English is back.
    OLocalizer::setLanguage("en");
    EXPECT_EQ(field->text(), "Vorname");
    EXPECT_EQ(field->clone(), nullptr);
}

TEST_F(OTextFieldInputTest, PrYShiftsByTheVerticalAlignment) {
    struct Case {
        std::string valign;
        // With a height of 100 and a text height of 16, centre gives 42 - 2 = 40 and bottom gives
        // 100 - 16 - 4 = 80, so prY 10 lands at y 50 or 90. The result is cut to a whole number,
        // and an unknown name such as "middle" counts as top.
        int expected(double height, double textHeight) const {
            if (valign == "center") return int((height - textHeight) / 2 - 2);
            if (valign == "bottom") return int(height - textHeight - 4);
            return 0;
        }
    } cases[] = {{"top"}, {"center"}, {"bottom"}, {"middle"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.valign);
        OTextFieldInput field(200, 100, "Name", "Verdana", 12, 0, false, "", c.valign);
        field.setPrY(10);
        EXPECT_DOUBLE_EQ(field.y(), 10 + c.expected(field.height(), field.textHeight()));
        // The getter returns the value that was set, without the shift, so reading and writing it
        // back does not make the field drift.
        EXPECT_DOUBLE_EQ(field.prY(), 10);
    }
}

TEST_F(OTextFieldInputTest, AWindowPlacesItOnTheOverlay) {
    auto window = std::make_shared<OSprite>();
    auto field = std::make_shared<OTextFieldInput>(100, 30, "strName");
    // The field is native, so it goes to an overlay container, which is made for it and disappears
    // again with its removal.
    window->addChildInternal(field);
    EXPECT_TRUE(window->containsInternal(field.get()));
    EXPECT_EQ(framework->nativeOverlay().numChildren(), 1);
    window->removeChildInternal(field.get());
    EXPECT_EQ(framework->nativeOverlay().numChildren(), 0);
}

}  // namespace
