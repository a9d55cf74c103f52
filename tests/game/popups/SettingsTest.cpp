/*
 * Tests the settings and terms pop-ups: switches, language arrows, buttons, the answer given to
 * the terms, and the layout in several languages and sizes. A setting is followed from the tap
 * through the live game info and the sound manager to the save file and back into a newly opened
 * pop-up. Callbacks and opened addresses are recorded in lists and compared whole, so a repeated
 * call fails as surely as a missing one.
 */
#include "PopupsFixture.h"

#include "support/LayoutAssert.h"

#include "engine/media/OSoundManager.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWHelp.h"
#include "game/windows/OWSettings.h"
#include "game/windows/OWTerms.h"
#include "gui/OSlidingTougle.h"
#include "platform/runtime/DeviceInfo.h"

using namespace popups_test;
using engine::media::OSoundManager;
using game::windows::OWHelp;
using game::windows::OWSettings;
using game::windows::OWTerms;

// The music switch is tapped twice and the sound switch once, so the file must hold 1 for music
// and 0 for sound. Volumes are read from the global entries, the notification choice from the
// player's keys.
TEST(Settings, SwitchesApplyAtOnceAndAreInTheSaveFile) {
    Popups p;
    ASSERT_TRUE(p.game.booted);
    auto* w = p.open<OWSettings>();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->musicSwitch()->getState(), 1);  // the first-run volume is 0.3
    ASSERT_EQ(w->notificationSwitch()->getState(), 1);

    p.tap(w->musicSwitch());
    EXPECT_EQ(Popups::info().prMusicVolume(), 0);
    EXPECT_EQ(OSoundManager::musicVolume(), 0);
    p.tap(w->musicSwitch());
    EXPECT_EQ(Popups::info().prMusicVolume(), 1) << "on again is full volume, not the first-run 0.3";

    p.tap(w->soundSwitch());
    EXPECT_EQ(Popups::info().prSoundVolume(), 0);
    EXPECT_EQ(OSoundManager::soundVolume(), 0);
    p.tap(w->notificationSwitch());
    EXPECT_EQ(w->notificationSwitch()->getState(), 0);
    EXPECT_FALSE(Popups::info().prAllowNotification());

    p.tap(w->closeButton());
    EXPECT_FALSE(p.window<OWSettings>());
    // What the file holds.
    EXPECT_EQ(p.savedGlobal("Music Volume").asNumber(), 1);
    EXPECT_EQ(p.savedGlobal("Sound Volume").asNumber(), 0);
    // The type is checked first, so that a key missing from the file cannot pass for a stored
    // false.
    EXPECT_TRUE(p.savedKey("prAllowNotification").isBool());
    EXPECT_FALSE(p.savedKey("prAllowNotification").asBool());

    // Opened again, the switches show what was chosen.
    w = p.open<OWSettings>();
    EXPECT_EQ(w->musicSwitch()->getState(), 1);
    EXPECT_EQ(w->soundSwitch()->getState(), 0);
    EXPECT_EQ(w->notificationSwitch()->getState(), 0);
}

// One pop-up stays open through all the cases. English and Japanese are the two ends of the list:
// right from jp gives en, left from en gives jp. The language name is expected in English while
// the title is translated.
TEST(Settings, LanguageArrowsWrapAndRelabelTheTexts) {
    struct Case {
        std::string from;
        bool right;
        std::string to, name, title;
    };
    const std::vector<Case> cases = {
        {"en", true, "de", "German", "Einstellungen"},
        {"de", true, "ru", "Russian", "Настройки"},
        {"jp", true, "en", "English", "Settings"},
        {"en", false, "jp", "Japanese", "設定"},
        {"ru", false, "de", "German", "Einstellungen"},
    };
    Popups p;
    ASSERT_TRUE(p.game.booted);
    auto* w = p.open<OWSettings>();
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from + (c.right ? " right" : " left"));
        // Each case sets its own starting language, so it does not depend on where the one before
        // ended.
        engine::localize::OLocalizer::setLanguage(c.from);
        p.tap(c.right ? w->btnRight.get().get() : w->btnLeft.get().get());
        EXPECT_EQ(engine::localize::OLocalizer::language(), c.to);
        EXPECT_EQ(w->languegeText->text(), c.name);
        EXPECT_EQ(w->tittleStr->text(), c.title);
        // rfind with position 0 can match only at the start, so this tests for a prefix: the label
        // in the new language and a space, whatever version follows.
        EXPECT_EQ(w->versionText->text().rfind(text("strVersion") + " ", 0), 0u);
        EXPECT_EQ(Popups::info().prLanguage().value_or(""), c.to);
    }
}

TEST(Settings, SignedOutShowsTheGameNameAndOffersSignInAndTheButtonsReachTheirTargets) {
    Popups p;
    ASSERT_TRUE(p.game.booted);
    std::vector<std::string> opened;
    // The opener records the address instead of leaving the game. It refers to the local list, so
    // it is removed again at the end of the test.
    platform::runtime::DeviceInfo::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto* w = p.open<OWSettings>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->nameText->text(), "Brisvane");
    ASSERT_TRUE(w->picture());
    EXPECT_TRUE(w->loginMode());
    EXPECT_EQ(w->loginButton()->text(), text("strLoginFb"));
    EXPECT_FALSE(w->btnCredits->visible());
    EXPECT_FALSE(w->btnUnregistr->visible());

    // Signing in fails here (no network); the player cancels the request's
    // alert and the pop-up stays in login mode.
    p.tap(w->loginButton());
    p.game.frames(30);
    // The alert is optional here: if it is open it is cancelled, otherwise the test goes on.
    if (auto* alert = p.window<game::windows::OWAlerts>()) {
        alert->btnCancelHandler();
        p.game.frames(30);
    }
    // Fetched again, because the pointer from before the sign-in attempt may no longer be the open
    // window.
    w = p.window<OWSettings>();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->loginMode());

    p.tap(w->btnPrivacy.get().get());
    // Comparing the whole list also shows that the sign-in attempt opened no address.
    EXPECT_EQ(opened, std::vector<std::string>{OWSettings::PRIVACY_URL});

    p.tap(w->btnHelp.get().get());
    p.game.until([&] { return p.window<OWHelp>() && p.window<OWHelp>()->inited(); });
    EXPECT_TRUE(p.window<OWHelp>());
    platform::runtime::DeviceInfo::resetOverrides();
}

// Opens the terms twice with the same recorder: accepting must give a single true, the back key a
// single false. An answer on the button and a second one on closing would make the list too long.
TEST(Terms, AnswersOnceWhateverClosesIt) {
    Popups p;
    ASSERT_TRUE(p.game.booted);
    std::vector<bool> answers;
    engine::utils::Callback record = [&](bool accepted) { answers.push_back(accepted); };

    auto* w = p.open<OWTerms>(record);
    ASSERT_TRUE(w);
    p.game.frames(2);
    EXPECT_TRUE(w->viewAttached());
    ASSERT_TRUE(w->textField());
    EXPECT_NE(w->textField()->text().find("terms of use"), std::string::npos);
    // The text field must hold plain text, so no tag may be left in it.
    EXPECT_EQ(w->textField()->text().find('<'), std::string::npos);
    p.tap(w->acceptButton());
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(p.window<OWTerms>());

    // Emptied so that the second opening is judged by its own answer alone.
    answers.clear();
    w = p.open<OWTerms>(record);
    ASSERT_TRUE(w);
    EXPECT_TRUE(p.game.app()->onKeyDown(game::Kestrune::KEY_BACK));
    p.game.frames(2);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(p.window<OWTerms>());
}

TEST(Terms, EveryLanguageButKoreanReadsTheEnglishPage) {
    EXPECT_EQ(OWTerms::termsFile("de"), "localized/en/terms.ba");
    EXPECT_EQ(OWTerms::termsFile("jp"), "localized/en/terms.ba");
    EXPECT_EQ(OWTerms::termsFile("ko"), "localized/ko/terms.ba");
    // The title is dropped, the entity becomes a plain ampersand, a paragraph break becomes an
    // empty line and a br a single line break, with nothing after the last paragraph.
    EXPECT_EQ(OWTerms::pageText("<html><head><title>x</title></head><body><p>A &amp; B</p><p>C<br>D</p></body>"),
              "A & B\n\nC\nD");
}

namespace {
struct Shot {
    std::string lang;
    int w, h;
};
void PrintTo(const Shot& s, std::ostream* os) { *os << s.lang << " " << s.w << "x" << s.h; }
// Two sizes by four languages, eight cases.
std::vector<Shot> shots() {
    std::vector<Shot> out;
    for (auto [w, h] : {std::pair{640, 960}, std::pair{1080, 1920}})
        for (const char* lang : {"en", "de", "ru", "jp"}) out.push_back({lang, w, h});
    return out;
}
}  // namespace

class SettingsRender : public ::testing::TestWithParam<Shot> {};

TEST_P(SettingsRender, InEachLanguage) {
    const Shot& shot = GetParam();
    const std::string tag = std::to_string(shot.w) + "x" + std::to_string(shot.h);
    Popups p(shot.w, shot.h, shot.lang);
    ASSERT_TRUE(p.game.booted);
    // Set before the pop-up opens, so that its texts are built in this language whatever the
    // start-up chose.
    engine::localize::OLocalizer::setLanguage(shot.lang);
    auto* settings = p.open<OWSettings>();
    ASSERT_TRUE(settings);
    p.game.frames(4);
    EXPECT_TRUE(p.savePng("settings_" + shot.lang + "_" + tag));
    auto& stage = p.game.entry->engine()->framework()->stage();
    kestrune::test::expectLayout(stage, settings, "settings " + shot.lang + " " + tag);
    // A switch turned off shows the other label whole and nothing of the first.
    p.tap(settings->soundSwitch());
    // Gives the switch time to finish sliding; halfway, parts of both labels could be in view.
    p.game.frames(30);
    kestrune::test::expectLayout(stage, settings, "settings, sound off, " + shot.lang + " " + tag);
    // The layout with sound off is checked in each language, but one picture per size is enough.
    if (shot.lang == "en") EXPECT_TRUE(p.savePng("settings_sound_off_" + tag));
}
// Gives names such as en_640. The width alone separates the sizes because the two differ in it.
INSTANTIATE_TEST_SUITE_P(Shots, SettingsRender, ::testing::ValuesIn(shots()), [](const auto& info) {
    return info.param.lang + "_" + std::to_string(info.param.w);
});

class TermsRender : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(TermsRender, PassesTheLayoutCheck) {
    const auto [w, h] = GetParam();
    const std::string tag = std::to_string(w) + "x" + std::to_string(h);
    Popups p(w, h);
    ASSERT_TRUE(p.game.booted);
    // An empty callback will do, since the pop-up is not answered here.
    auto* terms = p.open<OWTerms>(engine::utils::Callback{});
    ASSERT_TRUE(terms);
    p.game.frames(4);
    EXPECT_TRUE(p.savePng("terms_" + tag));
    kestrune::test::expectLayout(p.game.entry->engine()->framework()->stage(), terms, "terms " + tag);
}
// Without a name function GoogleTest would number the cases; this one gives 640x960 and 1080x1920.
INSTANTIATE_TEST_SUITE_P(Sizes, TermsRender, ::testing::Values(std::pair{640, 960}, std::pair{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
