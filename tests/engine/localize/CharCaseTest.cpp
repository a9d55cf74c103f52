/*
 * Checks case conversion in both directions across several scripts, and how UTF-8 is decoded into
 * code points and appended back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localize/CharCase.h"

using engine::localize::CharCase;

TEST(CharCaseTest, ConvertsTheScriptsOfTheEdition) {
    struct Case {
        std::string lower, upper;
    };
    // Each pair must convert both ways. ß stays as it is in upper case, since turning it into SS
    // could not be undone.
    for (const Case& c : std::vector<Case>{
             {"play 10 levels!", "PLAY 10 LEVELS!"},
             {"über größe", "ÜBER GRÖßE"},
             {"ещё уровень", "ЕЩЁ УРОВЕНЬ"},
             {"ѣ ґ ӂ ә", "Ѣ Ґ Ӂ Ә"},
             {"łódź žluťoučký", "ŁÓDŹ ŽLUŤOUČKÝ"},
             {"αβγ έ ώ", "ΑΒΓ Έ Ώ"},
             {"ｓｔａｒｔ", "ＳＴＡＲＴ"},
             {"レベル 完了", "レベル 完了"},
         }) {
        EXPECT_EQ(CharCase::upper(c.lower), c.upper);
        EXPECT_EQ(CharCase::lower(c.upper), c.lower);
    }
    // One way only: Σ in lower case gives σ, not the final form ς.
    EXPECT_EQ(CharCase::upper("ς ÿ"), "Σ Ÿ");
    EXPECT_EQ(CharCase::apply("Mixed", "upper"), "MIXED");
    EXPECT_EQ(CharCase::apply("Mixed", "lower"), "mixed");
    EXPECT_EQ(CharCase::apply("Mixed", "normal"), "Mixed");
}

TEST(CharCaseTest, MalformedBytesBecomeReplacementCharacters) {
    // The literal is split because b is a hex digit and would join the \xff escape. The closing
    // \xd0 opens a two-byte sequence that never ends.
    EXPECT_EQ(CharCase::decode("a\xff" "b\xd0"), (std::vector<char32_t>{U'a', 0xFFFD, U'b', 0xFFFD}));
    EXPECT_EQ(CharCase::decode("\xc0\xaf"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));  // overlong
    EXPECT_EQ(CharCase::decode("😀"), (std::vector<char32_t>{0x1F600}));
    std::string out;
    CharCase::append(out, 0x1F600);
    EXPECT_EQ(out, "😀");
}
