/*
 * Runs language and sound builders from XML descriptions and checks what they leave in the global
 * localiser and sound manager. Languages are loaded from files through the harness, while sounds
 * go through a fake audio backend that records which files were asked for and how. The builders
 * finish over several harness steps, except when they have nothing to load. Both managers are
 * shared by the whole process, so the tests dispose or reset them before building.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/description/ClassRegistry.h"
#include "engine/description/resourse/ResourseSound.h"
#include "engine/localize/OLocalizer.h"
#include "engine/media/OMusic.h"
#include "engine/media/OSound.h"
#include "engine/media/OSoundManager.h"
#include "fixtures/data/DataHarness.h"
#include "platform/audio/Audio.h"
#include "tests/engine/media/FakeAudio.h"

using namespace data_test;
using engine::description::ClassRegistry;
using engine::description::resourse::ResourseSound;
using engine::localize::OLocalizer;
using engine::media::OSoundManager;

namespace {

// Keeps the localiser's own order, so comparing the result checks the order of registration as
// well as the set.
std::vector<std::string> languageIds() {
    std::vector<std::string> ids;
    for (const auto& lang : OLocalizer::supportLanguages()) ids.push_back(lang->id());
    return ids;
}

TEST(DataMedia, LanguagesRegisterWhenEitherOfTheirFilesLoads) {
    // An empty initial language falls back to the description's default "en"; a registered one,
    // "de", takes precedence over it.
    const struct {
        const char* init;
        const char* current;
    } starts[] = {{"", "en"}, {"de", "de"}};
    for (const auto& start : starts) {
        Harness h;
        startWithFixtures(h);
        OLocalizer::dispose();
        // Set before the builder runs, because the current language is checked right after the
        // build is done.
        OLocalizer::setLanguageInit(start.init);
        auto builder = builderOf(R"(<res type="language" id="localizer" fileName="text.xml"
                                        fileNameCommon="common.xml" default="en">
            <lang id="en" name="English"/>
            <lang id="de" name="German"/>
            <lang id="ru" name="Russian"/>
            <lang id="en" name="Again"/>
        </res>)");
        EXPECT_TRUE(builder->INTERNAL);
        EXPECT_FALSE(builder->isBuildDone());
        EXPECT_FALSE(OLocalizer::isComplete());
        ASSERT_TRUE(buildDone(h, *builder));

        // ru has neither file; de only its common file; en once.
        EXPECT_EQ(languageIds(), (std::vector<std::string>{"en", "de"}));
        EXPECT_EQ(OLocalizer::getLanguage("en")->name(), "English");
        // The German text file does not load, so this string can only come from the common file.
        EXPECT_EQ(OLocalizer::getLanguage("de")->getString("strOk")->str(), "Gut");
        EXPECT_EQ(OLocalizer::getLanguage("en")->getString("strShared")->str(), "Shared");
        EXPECT_EQ(OLocalizer::getLanguage("en")->getString("strTwoLines")->str(), "Hello\nworld");
        EXPECT_EQ(OLocalizer::language(), start.current);
        EXPECT_TRUE(OLocalizer::isComplete());
        // Text files first, one after another, then the common files.
        std::vector<std::string> failed;
        // Cuts away whatever precedes the message in a log line, so that the list compares just
        // the messages and their order. The harness is new in each pass, so failures from the
        // previous start are not in its log.
        for (const auto& line : h.log.lines)
            if (auto at = line.find("Не удалось загрузить XML: "); at != std::string::npos)
                failed.push_back(line.substr(at));
        // Both English files and the German common file load and leave no entry. The repeated "en"
        // causes no failure either.
        EXPECT_EQ(failed, (std::vector<std::string>{"Не удалось загрузить XML: localized/de/text.xml",
                                                    "Не удалось загрузить XML: localized/ru/text.xml",
                                                    "Не удалось загрузить XML: localized/ru/common.xml"}))
            << h.log.all();
    }
}

TEST(DataMedia, LanguagesWithoutCommonFileOrWithoutAny) {
    Harness h;
    startWithFixtures(h);
    OLocalizer::dispose();
    auto builder = builderOf(R"(<res type="language" id="localizer" fileName="text.xml" default="en">
        <lang id="en" name="English"/>
        <lang id="ru" name="Russian"/>
    </res>)");
    ASSERT_TRUE(buildDone(h, *builder));
    EXPECT_EQ(languageIds(), (std::vector<std::string>{"en"}));
    // Only one file per language was asked for: the common texts of en stay out.
    EXPECT_EQ(h.log.count("Не удалось загрузить XML: "), 1);
    EXPECT_EQ(OLocalizer::getLanguage("en")->getString("strShared"), nullptr);

    // No language at all: the localiser still completes.
    OLocalizer::dispose();
    // Cleared so that the last check sees messages from the empty description alone.
    h.log.clear();
    auto empty = builderOf(R"(<res type="language" id="l2" fileName="text.xml" default="en"/>)");
    EXPECT_TRUE(empty->isBuildDone());
    EXPECT_TRUE(OLocalizer::isComplete());
    EXPECT_TRUE(languageIds().empty());
    // The default "en" was never registered, so it does not become the current language.
    EXPECT_EQ(OLocalizer::language(), "");
    EXPECT_FALSE(h.log.contains("[OLocalizer]")) << h.log.all();
}

// Sounds from the files that exist, and the order they were asked for.
struct FileAudio : fake::Audio {
    std::shared_ptr<platform::audio::Sound> load(const std::string& path) override {
        // Recorded before the existence check, so a request for a missing file is listed too.
        requested.push_back(std::filesystem::path(path).filename().string());
        if (!std::filesystem::exists(path)) return nullptr;
        // The file's contents are never read, which is why the tests can write a few letters in
        // place of real audio.
        return std::make_shared<fake::Sound>(1000);
    }
    // Relies on load adding its entry even when it returns null: the last entry is then there to
    // be marked, turning "theme.ogg" into "stream theme.ogg".
    std::shared_ptr<platform::audio::Sound> loadStream(const std::string& path) override {
        auto sound = load(path);
        requested.back() = "stream " + requested.back();
        return sound;
    }
    std::vector<std::string> requested;
};

// Gives each test the recording backend, an empty sound manager and two registered class names.
// The teardown reverses this, resetting the manager while the backend is still installed and
// dropping the backend last.
class SoundResources : public ::testing::Test {
protected:
    void SetUp() override {
        platform::audio::Audio::setBackend(audio);
        OSoundManager::reset();
        // The factory captures this fixture, so the name must be unregistered before the fixture
        // is gone. It returns the same object on every call, which lets a test compare pointers.
        ClassRegistry::registerClass("tests.Beep", ResourseSound::SoundFactory([this] { return beep; }));
        // Holds an int and not a SoundFactory: the name is known, but no sound can be made from
        // it.
        ClassRegistry::registerClass("tests.NotASound", std::any(1));
    }
    void TearDown() override {
        ClassRegistry::unregisterClass("tests.Beep");
        ClassRegistry::unregisterClass("tests.NotASound");
        OSoundManager::reset();
        platform::audio::Audio::setBackend(nullptr);
    }

    std::shared_ptr<FileAudio> audio = std::make_shared<FileAudio>();
    std::shared_ptr<platform::audio::Sound> beep = std::make_shared<fake::Sound>(50);
};

TEST_F(SoundResources, EntriesRegisterInOrderAsEffectsOrMusic) {
    Harness h;
    h.app.write("sounds/move.wav", "RIFF");
    h.app.write("sounds/theme.ogg", "OggS");
    ASSERT_TRUE(h.start(kApplication));
    auto builder = builderOf(R"(<res type="sound" id="sounds" fadingTime="500" mode="ambient">
        <snd id="move" url="move.wav" volume="0.5" panning="-0.25"/>
        <snd id="music" url="theme.ogg" type="music"/>
        <snd id="musicLoop" url="theme.ogg" type="music" loop="true"/>
        <snd id="beep" class="tests.Beep" loop="true"/>
        <snd id="ghost" class="tests.Unknown"/>
        <snd id="wrongClass" class="tests.NotASound"/>
        <snd id="voice" url="move.wav" type="voice"/>
        <snd id="missing" url="none.wav"/>
        <snd id="after" url="move.wav"/>
    </res>)");
    EXPECT_TRUE(builder->INTERNAL);
    // Already in force while the sounds are still loading.
    EXPECT_EQ(OSoundManager::fadingTime(), 500);
    EXPECT_FALSE(builder->isBuildDone());
    ASSERT_TRUE(buildDone(h, *builder));
    EXPECT_FALSE(builder->create().has_value());

    // Music is streamed, effects (and entries of an unknown type) decoded.
    EXPECT_EQ(audio->requested, (std::vector<std::string>{"move.wav", "stream theme.ogg", "stream theme.ogg",
                                                          "move.wav", "none.wav", "move.wav"}));
    auto move = OSoundManager::getSound("move");
    ASSERT_NE(move, nullptr);
    EXPECT_DOUBLE_EQ(move->volume(), 0.5);
    EXPECT_DOUBLE_EQ(move->panning(), -0.25);
    EXPECT_FALSE(move->loop());
    // Music even without loop; the flag passed on as written.
    ASSERT_NE(OSoundManager::getMusic("music"), nullptr);
    EXPECT_FALSE(OSoundManager::getMusic("music")->loop());
    EXPECT_TRUE(OSoundManager::getMusic("musicLoop")->loop());
    // Effects and music are looked up separately, so a music id is not found among the effects.
    EXPECT_EQ(OSoundManager::getSound("music"), nullptr);
    ASSERT_NE(OSoundManager::getSound("beep"), nullptr);
    EXPECT_EQ(OSoundManager::getSound("beep")->sound(), beep);
    EXPECT_TRUE(OSoundManager::getSound("beep")->loop());
    // This entry follows the missing file, so a failed load does not stop the rest of the list.
    EXPECT_NE(OSoundManager::getSound("after"), nullptr);
    // Covers an unknown class, a class of the wrong kind, an unknown type and a missing file; the
    // messages below tell them apart, except that both class cases share one wording.
    for (const char* id : {"ghost", "wrongClass", "voice", "missing"}) {
        EXPECT_EQ(OSoundManager::getSound(id), nullptr) << id;
        EXPECT_EQ(OSoundManager::getMusic(id), nullptr) << id;
    }
    EXPECT_TRUE(h.log.contains("Не удалось найти класс: tests.Unknown"));
    EXPECT_TRUE(h.log.contains("Не удалось найти класс: tests.NotASound"));
    EXPECT_TRUE(h.log.contains("Указали не известный тип звука: voice. Поддерживаются только: sound, music"));
    EXPECT_TRUE(h.log.contains("Не удалось загрузить звук: sounds/none.wav")) << h.log.all();

    auto none = builderOf(R"(<res type="sound" id="empty"/>)");
    EXPECT_TRUE(none->isBuildDone());
    // A description without fadingTime puts back the default and does not keep the 500 set before.
    EXPECT_EQ(OSoundManager::fadingTime(), 2000);
}

}  // namespace
