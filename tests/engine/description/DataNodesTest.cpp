/*
 * Reads XML descriptions into data nodes and checks the parsed fields, without building any
 * resource. Single nodes are read straight from a snippet, while whole screens go through the
 * description host, which keeps the variables read and the failure message for each screen. The
 * host also supplies the class names that count as known, so it is set up before the reading
 * starts.
 */
#include "DescriptionFixture.h"

using namespace descr_test;

namespace {

TEST(DataNodes, SoundGroup) {
    DescriptionHost host;
    // The one class name known here; "game.sounds.Missing" is left out so that its lookup fails.
    host.classes = {"game.sounds.Click"};
    LogLines log;
    pugi::xml_document doc;
    auto group = readNode<NodeSound>(doc, R"(<res type="sound" id="sounds" fadingTime="500" mode="Ambient">
        <snd id="music1" url="music/theme.ogg" type="music" loop="1" volume="0.4" panning="-0.5"/>
        <snd id="click" url="click.wav" class="game.sounds.Click"/>
        <snd id="generated" class="game.sounds.Click" volume=" "/>
        <snd id="lost" class="game.sounds.Missing"/>
    </res>)");
    EXPECT_EQ(group->fadingTime, 500);
    // The mode is lower-cased on reading.
    EXPECT_EQ(group->mode, "ambient");
    // The entry with the unknown class stays in the list with an empty class, unlike in a plist
    // node, where such an entry is dropped.
    ASSERT_EQ(group->sounds.size(), 4u);
    const auto& music = group->sounds[0];
    EXPECT_EQ(music->id, "music1");
    EXPECT_EQ(music->url, "music/theme.ogg");
    EXPECT_EQ(music->sndType, "music");
    EXPECT_TRUE(music->loop);
    EXPECT_DOUBLE_EQ(music->volume, 0.4);
    EXPECT_DOUBLE_EQ(music->panning, -0.5);
    // url wins over class; no type is an effect.
    EXPECT_EQ(group->sounds[1]->url, "click.wav");
    EXPECT_FALSE(group->sounds[1]->cl);
    EXPECT_EQ(group->sounds[1]->sndType, "sound");
    EXPECT_FALSE(group->sounds[1]->loop);
    EXPECT_EQ(group->sounds[2]->cl, "game.sounds.Click");
    // A blank attribute counts as absent and gives the default volume.
    EXPECT_EQ(group->sounds[2]->volume, 1);
    EXPECT_FALSE(group->sounds[3]->cl);
    EXPECT_TRUE(log.contains("Не удалось найти класс: game.sounds.Missing"));

    // A fading time of zero, a missing one and one that is not a number give 2000. "voice" is
    // accepted as a mode, while the unknown "loud" becomes "media".
    const struct {
        const char* xml;
        int fadingTime;
        const char* mode;
    } groups[] = {
        {R"(<res type="sound" fadingTime="0" mode="voice"/>)", 2000, "voice"},
        {R"(<res type="sound" mode="loud"/>)", 2000, "media"},
        {R"(<res type="sound" fadingTime="x" mode="MEDIA"/>)", 2000, "media"},
    };
    for (const auto& g : groups) {
        auto n = readNode<NodeSound>(doc, g.xml);
        EXPECT_EQ(n->fadingTime, g.fadingTime) << g.xml;
        EXPECT_EQ(n->mode, g.mode) << g.xml;
        EXPECT_TRUE(n->sounds.empty());
    }
}

TEST(DataNodes, SoundWithoutSourceStopsTheScreen) {
    DescriptionHost host;
    host.load(R"(<application>
        <screen name="s">
            <res type="image" id="before"/>
            <res type="sound" id="sounds"><snd id="ok" url="a.wav"/><snd id="bad"/></res>
            <res type="image" id="after"/>
        </screen>
    </application>)");
    // The broken sound does not end the whole read: its message is kept under the screen's name.
    host.readScreens();
    EXPECT_EQ(host.failures["s"], "[Sound] Укажите url или class в качестве ресурса звука (id=bad).");
    // Reading goes in document order and stops at the broken group, so "before" stays, "after" is
    // never reached, and the valid sound "ok" does not save its group.
    ASSERT_EQ(host.screen("s")->variables.size(), 1u);
    EXPECT_EQ(host.screen("s")->variables[0]->name, "before");
}

TEST(DataNodes, PlistLanguageAndFiles) {
    DescriptionHost host;
    host.classes = {"game.data.Levels"};
    LogLines log;
    pugi::xml_document doc;
    auto plist = readNode<NodePlist>(doc, R"(<res type="plist" id="p">
        <plist url="a.plist" class="game.data.Levels"/>
        <plist url="b.plist" class="game.data.Nothing"/>
        <plist url="c.plist" class="game.data.Levels"/>
    </res>)");
    // The entry with the unknown class is dropped, so "c.plist" moves up from the third place to
    // index 1.
    ASSERT_EQ(plist->plistInfo.size(), 2u);
    EXPECT_EQ(plist->plistInfo[0].url, "a.plist");
    EXPECT_EQ(plist->plistInfo[1].url, "c.plist");
    EXPECT_EQ(plist->plistInfo[1].cl, "game.data.Levels");
    EXPECT_TRUE(log.contains("[PLIST] Не удалось найти класс: game.data.Nothing"));

    auto lang = readNode<NodeLanguage>(doc, R"(<res type="language" id="localizer" fileName="text.xml"
            fileNameCommon="common.xml" default="en">
        <lang id="en" name="English"/><lang id="jp" name="Japanese" font="droid"/>
    </res>)");
    EXPECT_EQ(lang->fileName, "text.xml");
    EXPECT_EQ(lang->fileNameCommon, "common.xml");
    EXPECT_EQ(lang->def, "en");
    // Each language is a map of its attributes, so an optional one such as font is present just
    // where it was written.
    ASSERT_EQ(lang->lang.size(), 2u);
    EXPECT_EQ(lang->lang[1].at("id"), "jp");
    EXPECT_EQ(lang->lang[1].at("font"), "droid");
    EXPECT_TRUE(readNode<NodeLanguage>(doc, R"(<res type="language" id="l"/>)")->lang.empty());

    EXPECT_EQ(readNode<NodeBytes>(doc, R"(<res type="bytes" id="b" url="x.bin"/>)")->url, "x.bin");
    // A missing url reads as an empty string and is not an error at this stage.
    EXPECT_EQ(readNode<NodeXML>(doc, R"(<res type="xml" id="x"/>)")->url, "");
}

}  // namespace
