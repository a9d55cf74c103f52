/*
 * Exercises the localizer's static state: which languages register, how a text is looked up, who
 * is told of a language change and which characters the texts use. Tests load languages from
 * fixture files or inline XML, then call setLanguage(), which may pass through a language store
 * before labels are relabelled and the application hook runs. Labels and the hook write to one
 * shared journal, so its content shows both the calls and their order. Because the state is
 * static, the test class disposes it before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "engine/develop/Developer.h"
#include "engine/localize/ILocalizable.h"
#include "engine/localize/OLocalizer.h"
#include "support/TestEnvironment.h"

using engine::localize::ILocalizable;
using engine::localize::OLanguage;
using engine::localize::OLocalizer;

namespace {

const std::filesystem::path FIXTURES = std::filesystem::path(kestrune::test::sourceDir()) / "engine/localize/fixtures";

// Loads each language's text file from the fixtures and registers those that
// load, as the language resource does.
void loadLanguages(const std::vector<std::pair<std::string, std::string>>& list, const std::string& def = "en") {
    for (const auto& [id, name] : list) {
        pugi::xml_document doc;
        // A language whose file does not load is skipped without failing the test: "jp" is in the
        // list below but never gets registered.
        if (!doc.load_file((FIXTURES / id / "text.xml").c_str())) continue;
        OLocalizer::addLanguage(id, name, doc);
    }
    OLocalizer::setDafaultLanguage(def);
}

const std::vector<std::pair<std::string, std::string>> EDITION = {
    {"en", "English"}, {"de", "German"}, {"ru", "Russian"}, {"jp", "Japanese"}};

pugi::xml_document parse(const std::string& xml) {
    pugi::xml_document doc;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(doc.load_string(xml.c_str()));
    return doc;
}

// Records its relabels into a shared journal.
struct Label : ILocalizable {
    // Keeps a reference, so the journal must outlive the label.
    Label(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}
    void update() override {
        // The name is recorded before the hook runs, so whatever the hook does to other labels
        // comes after this entry.
        journal.push_back(name);
        if (onUpdate) onUpdate();
    }
    std::string name;
    std::vector<std::string>& journal;
    std::function<void()> onUpdate;
};

class LocalizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        OLocalizer::dispose();
        // Both hooks capture this test object, so TearDown must clear them before it is destroyed.
        OLocalizer::setApplicationHooks([this] { return ready; },
                                        [this](const std::string& id) { journal.push_back("app:" + id); });
        OLocalizer::setLanguageStore(nullptr);
        // The log lines that the tests compare arrive through the developer's screen log, which is
        // switched on here and off again in TearDown.
        engine::develop::Developer::enabled = true;
        engine::develop::Developer::setScreenLog(
            [this](const std::string& line, const std::optional<std::string>&) { log.push_back(line); });
    }
    void TearDown() override {
        OLocalizer::dispose();
        OLocalizer::setApplicationHooks(nullptr, nullptr);
        OLocalizer::setLanguageStore(nullptr);
        OLocalizer::setLogMissingTexts(false);
        engine::develop::Developer::setScreenLog(nullptr);
        engine::develop::Developer::enabled = false;
    }

    bool ready = true;
    std::vector<std::string> journal;
    std::vector<std::string> log;
};

TEST_F(LocalizerTest, OffersTheLanguagesWhoseFilesLoadInListOrder) {
    loadLanguages(EDITION);
    std::vector<std::string> ids;
    for (const auto& lang : OLocalizer::supportLanguages()) ids.push_back(lang->id());
    EXPECT_EQ(ids, (std::vector<std::string>{"en", "de", "ru"}));
    EXPECT_EQ(OLocalizer::getLanguageById("de")->name(), "German");
    EXPECT_EQ(OLocalizer::getLanguageById("jp"), nullptr);

    // The list is a copy; a second language of a registered id is ignored.
    OLocalizer::supportLanguages().clear();
    OLocalizer::addLanguage("de", "Other", parse("<root><text id='strOk'>x</text></root>"));
    EXPECT_EQ(OLocalizer::supportLanguages().size(), 3u);
    EXPECT_EQ(OLocalizer::getLanguageById("de")->name(), "German");
}

TEST_F(LocalizerTest, LooksUpTheCurrentLanguageThenTheDefault) {
    loadLanguages(EDITION);
    OLocalizer::setLanguage("de");
    ASSERT_EQ(OLocalizer::language(), "de");

    EXPECT_EQ(OLocalizer::getString("strCancel")->str(), "Abbrechen");
    // Missing from the German file, so the default language "en" supplies it.
    EXPECT_EQ(OLocalizer::getString("strOnlyEn")->str(), "English only");

    auto miss = OLocalizer::getString("strNowhere");
    EXPECT_EQ(miss->str(), "");
    EXPECT_EQ(miss->id(), "strNowhere");
    // One shared empty text, carrying the latest missed id.
    EXPECT_EQ(OLocalizer::getString("strElsewhere"), miss);
    // miss was not fetched again: the later lookup changed the object it points to, so an id read
    // from a missed text holds only until the next miss.
    EXPECT_EQ(miss->id(), "strElsewhere");

    struct Case {
        std::string id, charCase, shown;
    };
    // A missing text shows its id, and the case is applied to that id too. A case name that is not
    // known, such as "title", leaves the text unchanged.
    for (const Case& c : std::vector<Case>{{"strGreeting", "", "Grüße"},
                                           {"strGreeting", "upper", "GRÜßE"},
                                           {"strCancel", "lower", "abbrechen"},
                                           {"strNowhere", "", "strNowhere"},
                                           {"strNowhere", "upper", "STRNOWHERE"},
                                           {"strOnlyEn", "title", "English only"}})
        EXPECT_EQ(OLocalizer::getStringForDisplay(c.id, c.charCase), c.shown) << c.id << " " << c.charCase;
}

TEST_F(LocalizerTest, EveryLookupMissesBeforeALanguageIsCurrent) {
    loadLanguages(EDITION);
    // Setting a default does not make it current. "en" has a strOk, but the fallback to the
    // default does not apply until some language has been chosen.
    EXPECT_EQ(OLocalizer::language(), "");
    EXPECT_EQ(OLocalizer::getString("strOk")->str(), "");
    EXPECT_EQ(OLocalizer::getStringForDisplay("strOk"), "strOk");
}

TEST_F(LocalizerTest, MissingTextIsLoggedOnlyWithTheDeveloperSwitch) {
    loadLanguages(EDITION);
    OLocalizer::setLanguage("en");
    OLocalizer::getString("strNowhere");
    EXPECT_TRUE(log.empty());
    OLocalizer::setLogMissingTexts(true);
    // The same id as before the switch, so the single line in the log comes from this call.
    OLocalizer::getString("strNowhere");
    EXPECT_EQ(log, (std::vector<std::string>{"[Info] [OLocalizer] Не найдена строка с id=strNowhere"}));
}

TEST_F(LocalizerTest, ReadsTextFiles) {
    loadLanguages(EDITION);
    OLocalizer::setLanguage("en");
    EXPECT_EQ(OLocalizer::getString("strTwoLines")->str(), "first\nsecond");
    EXPECT_EQ(OLocalizer::getString("strDup")->str(), "new");
    EXPECT_EQ(OLocalizer::getString("strPadded")->str(), "padded");
    // The byte-order mark does not disturb the first text.
    EXPECT_EQ(OLocalizer::getString("strOk")->str(), "OK");
}

TEST_F(LocalizerTest, OwnFileWinsOverCommonFile) {
    auto own = parse("<root><text id='a'>own a</text><text id='b'>own b</text><other id='c'>no</other></root>");
    auto common = parse("<texts><text id='b'>common b</text><text id='c'>common c</text></texts>");
    OLanguage lang("xx", "Test", own, common);
    EXPECT_EQ(lang.getString("a")->str(), "own a");
    EXPECT_EQ(lang.getString("b")->str(), "own b");
    // The own file does have an id "c", but in an <other> element, which is not read as a text, so
    // the common file supplies it.
    EXPECT_EQ(lang.getString("c")->str(), "common c");
    EXPECT_EQ(lang.getString("d"), nullptr);
    auto ids = lang.getSupportedId();
    // "b" stands in both files but counts once: a and b from the own file, then c from the common
    // one.
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 2), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ids[2], "c");

    // Only a common file: its texts alone.
    OLanguage commonOnly("yy", "Test", pugi::xml_node(), common);
    EXPECT_EQ(commonOnly.getString("b")->str(), "common b");
}

TEST_F(LocalizerTest, UnknownLanguageFallsBackToTheDefaultThroughTheStore) {
    loadLanguages(EDITION);
    std::vector<std::string> stored;
    // With a store set, setLanguage() hands the id to the store, and the language changes when the
    // store calls setLanguageInternal().
    OLocalizer::setLanguageStore([&](const std::string& id) {
        stored.push_back(id);
        OLocalizer::setLanguageInternal(id);
    });

    OLocalizer::setLanguage("fr");
    // The store sees the replacement and never the unknown id "fr".
    EXPECT_EQ(stored, (std::vector<std::string>{"en"}));
    EXPECT_EQ(OLocalizer::language(), "en");
    EXPECT_EQ(log, (std::vector<std::string>{"[Error] [OLocalizer] Язык fr не был найден."}));

    // Without a default language nothing changes.
    OLocalizer::setLanguage("ru");
    // "jp" is not registered, so naming it as the default leaves no language to fall back to.
    OLocalizer::setDafaultLanguage("jp");
    log.clear();
    OLocalizer::setLanguage("fr");
    EXPECT_EQ(OLocalizer::language(), "ru");
    // "ru" comes from the valid change above; the second request for "fr" does not reach the
    // store.
    EXPECT_EQ(stored, (std::vector<std::string>{"en", "ru"}));
    EXPECT_EQ(log, (std::vector<std::string>{"[Error] [OLocalizer] Язык fr не был найден.",
                                             "[Error] [OLocalizer] Не был найден язык по умолчанию."}));

    // The store's hand-back ignores ids that are not registered.
    OLocalizer::setLanguageInternal("fr");
    EXPECT_EQ(OLocalizer::language(), "ru");
}

TEST_F(LocalizerTest, LanguageChangeRelabelsOnceInRegistrationOrderThenTellsTheApplication) {
    loadLanguages(EDITION);
    Label a("a", journal), b("b", journal), c("c", journal);
    OLocalizer::registerObject(&a);
    OLocalizer::registerObject(&b);
    OLocalizer::registerObject(&c);
    OLocalizer::registerObject(&a);  // the same object may stand twice
    std::vector<std::string> stored;
    OLocalizer::setLanguageStore([&](const std::string& id) {
        stored.push_back(id);
        OLocalizer::setLanguageInternal(id);
    });

    OLocalizer::setLanguage("ru");
    // The label registered twice is relabelled twice, once at each of its places, and the
    // application hears of the change after the last label.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c", "a", "app:ru"}));
    EXPECT_EQ(stored, (std::vector<std::string>{"ru"}));

    journal.clear();
    // From a, b, c, a this leaves b, c, a, so the remaining entry of a is now last.
    OLocalizer::unregisterObject(&a);  // the first entry only
    Label stranger("x", journal);
    OLocalizer::unregisterObject(&stranger);  // never registered: no change
    OLocalizer::setLanguage("de");
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "c", "a", "app:de"}));
}

TEST_F(LocalizerTest, ChangeBeforeTheApplicationIsReadyRelabelsNothing) {
    loadLanguages(EDITION);
    Label a("a", journal);
    OLocalizer::registerObject(&a);
    ready = false;
    OLocalizer::setLanguage("de");
    EXPECT_EQ(OLocalizer::language(), "de");
    // The hook adds "app:" entries to the same journal, so an empty journal also shows that the
    // application was not told.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(OLocalizer::getString("strCancel")->str(), "Abbrechen");
}

TEST_F(LocalizerTest, ObjectsThatGoAwayAreNotRelabelled) {
    loadLanguages(EDITION);
    auto a = std::make_unique<Label>("a", journal);
    auto b = std::make_unique<Label>("b", journal);
    auto c = std::make_unique<Label>("c", journal);
    OLocalizer::registerObject(a.get());
    OLocalizer::registerObject(b.get());
    OLocalizer::registerObject(c.get());
    OLocalizer::registerObject(b.get());

    // A relabel that destroys a later object, and one that registers a new one.
    auto late = std::make_unique<Label>("late", journal);
    // a is relabelled first, so both effects happen while the localizer is still going through the
    // list a, b, c, b.
    a->onUpdate = [&] {
        c.reset();
        OLocalizer::registerObject(late.get());
    };
    OLocalizer::setLanguage("de");
    // c is gone before its turn and is skipped, both entries of b are still reached, and late,
    // added during the pass, has to wait for the next change.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "b", "app:de"}));

    // Destroying an object drops every entry of it.
    journal.clear();
    // Otherwise the next relabel of a would register late a second time.
    a->onUpdate = nullptr;
    b.reset();
    OLocalizer::setLanguage("en");
    // late was registered during the previous change, and both entries of b went with the object.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "late", "app:en"}));
}

TEST_F(LocalizerTest, UniqueCharactersOfTheLanguages) {
    OLocalizer::addLanguage("one", "One", parse("<r><text id='t'>ab</text></r>"));
    OLocalizer::addLanguage("two", "Two", parse("<r><text id='t'>Ba</text></r>"));
    // "ab" and "Ba" become "AB" and "BA" before duplicates are dropped, so the two texts together
    // add just A and B after the merged digits.
    EXPECT_EQ(OLocalizer::getUniqueCharsFromLangs({"*"}, "0123", "upper"), "0123AB");

    // The doubled backslash puts a backslash and an n into the XML, which is read as a line break;
    // \t is a real tab. Neither appears in the expected characters.
    OLocalizer::addLanguage("ru", "Russian",
                            parse("<r><text id='t'>жЖ\\nя</text><text id='u'>x\ty</text><text id='v'>zz</text></r>"));
    struct Case {
        std::vector<std::string> localized;
        std::string merge, charCase;
        std::vector<std::string> languages;
        std::string result;
    };
    // Merged characters come first, then the texts language by language. In the third row "aa"
    // gives a, Russian adds жя and xy, and "ba" from "two" adds only b. Unknown languages and
    // missing ids add nothing.
    for (const Case& c : std::vector<Case>{
             {{"t"}, "", "", {"ru"}, "жЖя"},
             {{"t"}, "", "upper", {"ru"}, "ЖЯ"},
             {{"t", "u"}, "aa", "lower", {"ru", "two"}, "aжяxyb"},
             {{"*"}, "", "", {"ru", "unknown"}, "жЖяxyz"},
             {{}, "hello", "", {}, "helo"},
             {{"missing"}, "q", "", {}, "q"},
         })
        EXPECT_EQ(OLocalizer::getUniqueCharsFromLangs(c.localized, c.merge, c.charCase, c.languages), c.result)
            << c.result;

    OLocalizer::dispose();
    // With no language registered, "*" matches no text and just the merged characters remain, each
    // once.
    EXPECT_EQ(OLocalizer::getUniqueCharsFromLangs({"*"}, "abca", ""), "abc");
}

TEST_F(LocalizerTest, DisposeReturnsToTheEmptyState) {
    loadLanguages(EDITION);
    OLocalizer::setLanguageInit("de");
    OLocalizer::setLanguage("ru");
    OLocalizer::complete();
    Label a("a", journal);
    OLocalizer::registerObject(&a);

    OLocalizer::dispose();
    // Drops the "app:ru" entry of the earlier change, so the last check sees only what happens
    // after dispose().
    journal.clear();
    EXPECT_FALSE(OLocalizer::isComplete());
    EXPECT_EQ(OLocalizer::language(), "");
    EXPECT_EQ(OLocalizer::languageInit(), "");
    EXPECT_TRUE(OLocalizer::supportLanguages().empty());

    loadLanguages(EDITION);
    OLocalizer::setLanguage("en");
    // No "a": dispose() forgot the registered label. The application hook was kept, since it still
    // reports the change.
    EXPECT_EQ(journal, (std::vector<std::string>{"app:en"}));
}

TEST_F(LocalizerTest, PrintListsTheLanguages) {
    // With no language registered, the heading is followed by a line saying there are none. The
    // later listing follows registration order, prints ids and names in upper case, and has no
    // "jp".
    OLocalizer::print();
    loadLanguages(EDITION);
    OLocalizer::print();
    EXPECT_EQ(log, (std::vector<std::string>{"[System]  Поддерживаемые языки: ", "[System]    отсутствует",
                                             "[System]  Поддерживаемые языки: ", "[System]    EN - ENGLISH",
                                             "[System]    DE - GERMAN", "[System]    RU - RUSSIAN"}));
}

}  // namespace
