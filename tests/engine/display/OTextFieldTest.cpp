/*
 * Tests the drawn text field: scaling, alignment names, the lookup of text ids, letter case,
 * cloning and disposal. A text given to the constructor is treated as an id and looked up in the
 * current language, then in the default one, and is shown as it stands if neither has it. The
 * fixture's German table lacks one English entry to reach the middle step. Changes of language go
 * through the localizer, which updates the fields still registered with it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "HeadlessDisplay.h"
#include "engine/display/CharactersCase.h"
#include "engine/display/OTextField.h"
#include "engine/localize/OLocalizer.h"

namespace {

using namespace engine::display;
using engine::localize::OLocalizer;
using kestrune::test::HeadlessDisplay;

class OTextFieldTest : public HeadlessDisplay {
protected:
    void SetUp() override {
        HeadlessDisplay::SetUp();
        mEn.load_string(R"(<root><text id="strPlay">Play</text><text id="strOnlyEn">Only English</text></root>)");
        mDe.load_string(R"(<root><text id="strPlay">Spielen</text></root>)");
        OLocalizer::addLanguage("en", "English", mEn.document_element());
        OLocalizer::addLanguage("de", "German", mDe.document_element());
        OLocalizer::setDafaultLanguage("en");
        OLocalizer::setApplicationHooks([] { return true; }, nullptr);
        OLocalizer::setLanguage("en");
    }

private:
    // They have to live as long as the localizer may look up texts, because the elements it was
    // given point into them.
    pugi::xml_document mEn, mDe;
};

TEST_F(OTextFieldTest, BoxAndFontAreScaledAndAutoScaleNeedsBothSides) {
    // All three sizes are multiplied: 200 x 40 becomes 300 x 60 and font size 20 becomes 30.
    setScale(1.5);
    OTextField field(200, 40, "strPlay", "Verdana", 20);
    EXPECT_DOUBLE_EQ(field.width(), 300);
    EXPECT_DOUBLE_EQ(field.height(), 60);
    EXPECT_DOUBLE_EQ(field.fontSize(), 30);
    EXPECT_TRUE(field.autoScale());
    // A side of 0 leaves nothing to fit the text into in that direction, so automatic scaling
    // stays off when either one is missing.
    EXPECT_FALSE(OTextField(200, 0, "a").autoScale());
    EXPECT_FALSE(OTextField(0, 40, "a").autoScale());
}

TEST_F(OTextFieldTest, AlignmentsFallBackToTopAndLeft) {
    struct Case {
        std::string halign, valign, shownH, shownV;
    } cases[] = {
        {"center", "bottom", "center", "bottom"},
        {"right", "center", "right", "center"},
        {"middle", "middle", "left", "top"},
        {"default", "default", "left", "top"},
        {"", "", "left", "top"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.halign + "/" + c.valign);
        OTextField field(100, 20, "a", "Verdana", 12, 0, false, c.halign, c.valign);
        EXPECT_EQ(field.hAlign(), c.shownH);
        EXPECT_EQ(field.vAlign(), c.shownV);
    }
}

TEST_F(OTextFieldTest, TextIdsAreLookedUpWithFallbackAndCase) {
    OTextField upper(100, 20, "strPlay", "Verdana", 12, 0, false, "", "", CharactersCase::UPPER);
    OTextField missing(100, 20, "strNowhere", "Verdana", 12, 0, false, "", "", CharactersCase::UPPER);
    OTextField english(100, 20, "strOnlyEn");
    EXPECT_EQ(upper.text(), "PLAY");
    // No table has this id, so the id itself becomes the text, and the letter case is applied to
    // it like to any other.
    EXPECT_EQ(missing.text(), "STRNOWHERE");

    OLocalizer::setLanguage("de");
    EXPECT_EQ(upper.text(), "SPIELEN");
    // German has no entry, so the default language supplies it and the field does not fall back to
    // showing the raw id.
    EXPECT_EQ(english.text(), "Only English");

    // Texts set directly are shown as given, in the kept case.
    upper.setText("weiter");
    EXPECT_EQ(upper.text(), "WEITER");
    OTextField lower(100, 20, "x", "Verdana", 12, 0, false, "", "", CharactersCase::LOWER);
    lower.setText("MiXeD");
    EXPECT_EQ(lower.text(), "mixed");
    EXPECT_TRUE(CharactersCase::isValid("normal"));
    // Case names are compared exactly, capitals included.
    EXPECT_FALSE(CharactersCase::isValid("Upper"));
}

TEST_F(OTextFieldTest, AChangeOfLanguageKeepsWhatTheFieldShows) {
    // Made without a text id: a number set later stays.
    OTextField number(100, 20, "");
    // The field has no id to look up again, so a switch of language must leave the number alone
    // and not blank it.
    number.setText("12");
    // A label whose action changed shows the new action's text in the new language.
    OTextField label(100, 20, "strOnlyEn");
    // Replaces the stored id as well as the text shown. With setText() alone, the next change of
    // language would bring the old "strOnlyEn" text back.
    label.setTextId("strPlay");
    EXPECT_EQ(label.text(), "Play");
    OLocalizer::setLanguage("de");
    EXPECT_EQ(number.text(), "12");
    EXPECT_EQ(label.text(), "Spielen");
    OLocalizer::setLanguage("en");
    EXPECT_EQ(number.text(), "12");
    EXPECT_EQ(label.text(), "Play");
}

TEST_F(OTextFieldTest, CloneShowsTheConstructorsText) {
    auto field = std::make_shared<OTextField>(100, 20, "strPlay", "Verdana", 14, 0xFF0000, true, "center");
    // Text and position set here are not cloned, while the border is: the copy is built from the
    // constructor's arguments, then given the border.
    field->setText("Later");
    field->setBorder(true);
    field->setPrX(30);
    auto copy = field->clone();
    EXPECT_EQ(copy->text(), "Play");
    EXPECT_TRUE(copy->border());
    EXPECT_EQ(copy->color(), 0xFF0000u);
    EXPECT_TRUE(copy->bold());
    EXPECT_EQ(copy->hAlign(), "center");
    EXPECT_DOUBLE_EQ(copy->x(), 0);
}

TEST_F(OTextFieldTest, DisposeUnregistersAndIgnoresLaterTexts) {
    auto field = std::make_shared<OTextField>(100, 20, "strPlay");
    root->addChild(field);
    field->dispose();
    EXPECT_EQ(field->parent(), nullptr);
    EXPECT_EQ(field->clone(), nullptr);
    // Both ways of changing the text are tried after the dispose, a direct call and a change of
    // language, and the field keeps the last text it had.
    field->setText("ignored");
    OLocalizer::setLanguage("de");
    EXPECT_EQ(field->text(), "Play");
}

}  // namespace
