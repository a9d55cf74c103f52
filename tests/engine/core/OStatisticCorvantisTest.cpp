#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/OStatisticCorvantis.h"
#include "engine/core/StatisticFixture.h"
#include "platform/amf/Array.h"
#include "platform/amf/Object.h"
#include "platform/amf/Reader.h"
#include "platform/amf/Writer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"

using platform::amf::Value;
using Strings = std::vector<std::string>;

namespace {

class CorvantisTest : public StatisticTest {
protected:
    // A logged event of about `bytes` bytes.
    static void bigEvent(std::size_t bytes) { OStatisticSystem::customEvent(std::string(bytes - 60, 'e')); }
};

TEST_F(CorvantisTest, FirstRunQueuesInstallSessionAndEventsInOrder) {
    auto* cvt = start();
    ASSERT_FALSE(cvt->isBlocked());
    auto packs = packsOf(cvt->waitingPacks());
    ASSERT_EQ(namesOf(packs), (Strings{"type 0", "type 1", "install", "startSession"}));
    for (std::size_t i = 0; i < packs.size(); ++i) EXPECT_EQ(packs[i].packId, i);

    const auto& install = packs[0];
    EXPECT_EQ(install.kind, 0);
    EXPECT_EQ(install.id1, install.id2);  // the update id is the install id
    EXPECT_EQ(install.time, kStartUtc);
    EXPECT_EQ(install.version, 1002003u);
    EXPECT_EQ(install.platform, "ANDROID");
    EXPECT_EQ(install.osVersion, "Linux 6.1.0-test");
    EXPECT_EQ(install.model, "Linux 6.1.0-test");
    EXPECT_EQ(install.locale, "en_US");
    EXPECT_EQ(install.store, "android");
    EXPECT_EQ(install.jailbroken, 0);
    // The session pack and the events carry the update id and the session id.
    const auto id = cvt->sessionId();
    ASSERT_TRUE(id);
    const kestrune::test::Bytes session(id->begin(), id->end());
    for (std::size_t i = 1; i < packs.size(); ++i) EXPECT_EQ(packs[i].id2, session);
    EXPECT_EQ(packs[2].params.at("version"), 1002003);
    EXPECT_EQ(packs[3].params.at("first"), 1);

    // The next session of the run is not the first; no second install event.
    OStatisticSystem::pauseSession();
    OStatisticSystem::resumeSession();
    packs = packsOf(cvt->waitingPacks());
    ASSERT_EQ(namesOf(packs), (Strings{"type 0", "type 1", "install", "startSession", "closeSession", "type 2",
                                       "type 1", "startSession"}));
    EXPECT_EQ(packs.back().params.at("first"), 0);
}

TEST_F(CorvantisTest, ANewVersionIsAnUpdateOfTheSameInstall) {
    auto* cvt = start();
    const auto install = cvt->installId();
    OStatisticSystem::pauseSession();
    OStatisticSystem::reset();
    installServices();

    ScriptedSystemInfo::version = "1.3.0";
    cvt = start();
    EXPECT_EQ(cvt->installId(), install);
    EXPECT_NE(cvt->updateId(), install);
    const auto packs = packsOf(cvt->waitingPacks());
    std::vector<kestrune::test::StatPack> fresh(packs.end() - 4, packs.end());
    ASSERT_EQ(namesOf(fresh), (Strings{"type 0", "type 1", "update", "startSession"}));
    EXPECT_EQ(fresh[0].kind, 1);
    EXPECT_EQ(fresh[0].id1, kestrune::test::Bytes(cvt->updateId().begin(), cvt->updateId().end()));
    EXPECT_EQ(fresh[0].id2, kestrune::test::Bytes(install.begin(), install.end()));
    EXPECT_EQ(fresh[0].version, 1003000u);
    EXPECT_EQ(fresh[2].params.at("version"), 1003000);
    // The same version again is neither.
    OStatisticSystem::pauseSession();
    OStatisticSystem::reset();
    installServices();
    cvt = start();
    EXPECT_EQ(namesOf(packsOf(cvt->waitingPacks())).back(), "startSession");
    EXPECT_EQ(packsOf(cvt->waitingPacks()).size(), packs.size() + 2 + 2);
}

TEST_F(CorvantisTest, SessionsOpenAndCloseAsTheApplicationDoes) {
    auto* cvt = start();
    const auto before = packsOf(cvt->waitingPacks()).size();
    wall->advance(42500);
    OStatisticSystem::pauseSession();
    ASSERT_TRUE(std::filesystem::exists(queueFile()));
    auto packs = packsOf(cvt->waitingPacks());
    EXPECT_EQ(packs.back().type, 2);
    EXPECT_EQ(packs.back().length, 42u);
    EXPECT_FALSE(cvt->sessionId());

    // Closed: events are dropped, a split is still queued; a second close does nothing at all.
    OStatisticSystem::customEvent("dropped");
    OStatisticSystem::clickHelpButton();
    OStatisticSystem::setSplitter("B");
    std::filesystem::remove(queueFile());
    OStatisticSystem::pauseSession();
    EXPECT_FALSE(std::filesystem::exists(queueFile()));
    packs = packsOf(cvt->waitingPacks());
    ASSERT_EQ(packs.size(), before + 3);
    EXPECT_EQ(packs.back().type, 3);
    EXPECT_EQ(packs.back().name, "B");

    // Two opens without a close: only the second session gets its end.
    OStatisticSystem::resumeSession();
    OStatisticSystem::resumeSession();
    const auto second = *cvt->sessionId();
    OStatisticSystem::pauseSession();
    packs = packsOf(cvt->waitingPacks());
    int opens = 0, closes = 0;
    for (const auto& p : packs) {
        opens += p.type == 1;
        closes += p.type == 2;
    }
    EXPECT_EQ(opens, 3);
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(packs.back().id2, kestrune::test::Bytes(second.begin(), second.end()));
}

TEST_F(CorvantisTest, ActiveTimeCountsOnlyInsideSessionsAndFlushesEveryThreeMinutes) {
    auto* cvt = start();
    cvt->advanceTime(100);
    OStatisticSystem::pauseSession();
    cvt->advanceTime(1000);  // in the background: nothing counts
    EXPECT_EQ(cvt->sessionTime(), 100);
    OStatisticSystem::resumeSession();
    cvt->advanceTime(20.5);
    EXPECT_EQ(cvt->sessionTime(), 120.5);
    OStatisticSystem::customEvent("e");
    EXPECT_EQ(packsOf(cvt->waitingPacks()).back().activeTime, 120u);
    EXPECT_EQ(packsOf(cvt->waitingPacks()).back().params.at("t_log_play"), 120);

    // The session opened 20.5 s ago restarted the countdown: 180 s in all flush.
    EXPECT_TRUE(transport->posts.empty());
    cvt->advanceTime(159.4);
    EXPECT_TRUE(transport->posts.empty());
    cvt->advanceTime(0.1);
    EXPECT_EQ(transport->posts.size(), 1u);
    EXPECT_TRUE(cvt->waitingPacks().empty());

    // Play time goes on across runs; the calendar count from the install date.
    OStatisticSystem::pauseSession();
    kill();
    wall->advance(3600 * 1000);
    cvt = start();
    OStatisticSystem::customEvent("later");
    const auto later = packsOf(cvt->waitingPacks()).back();
    EXPECT_EQ(later.params.at("t_log_play"), 280);
    EXPECT_EQ(later.params.at("t_log_cal"), 3600);
    EXPECT_EQ(later.activeTime, 0u);
}

TEST_F(CorvantisTest, GroupsHoldAtMost1024BytesAndAFifthGroupFlushesTheFour) {
    auto* cvt = start();
    const auto sizeOf = [](const OStatisticCorvantis::Group& g) {
        std::size_t n = 0;
        for (const auto& p : g) n += p.size();
        return n;
    };
    while (cvt->waitingPacks().size() < 4 || sizeOf(cvt->waitingPacks().back()) + 300 <= 1024) bigEvent(300);
    for (const auto& g : cvt->waitingPacks()) EXPECT_LE(sizeOf(g), 1024u);
    EXPECT_TRUE(cvt->sendingPacks().empty());
    const auto firstGroup = cvt->waitingPacks().front();

    bigEvent(300);
    EXPECT_EQ(cvt->sendingPacks().size(), 4u);
    ASSERT_EQ(cvt->waitingPacks().size(), 1u);
    EXPECT_EQ(cvt->waitingPacks()[0].size(), 1u);
    // The oldest group is posted first, as one body.
    ASSERT_EQ(transport->posts.size(), 1u);
    EXPECT_EQ(kestrune::test::readBody(transport->posts[0].body).packs.size(), firstGroup.size());

    // A pack longer than the limit travels alone.
    bigEvent(1500);
    bigEvent(100);
    const auto& waiting = cvt->waitingPacks();
    ASSERT_EQ(waiting.size(), 3u);
    EXPECT_EQ(waiting[1].size(), 1u);
    EXPECT_GT(sizeOf(waiting[1]), 1024u);
}

TEST_F(CorvantisTest, OnlyAnOkInAnyCaseAcknowledgesAGroup) {
    struct Case {
        const char* reply;
        bool acknowledged;
    } cases[] = {{"ok", true}, {"OK", true}, {"oK", true}, {"", false}, {" ok", false}, {"ok\n", false},
                 {"error", false}};
    for (const auto& c : cases) {
        OStatisticSystem::reset();
        installServices();
        std::filesystem::remove(queueFile());
        transport->posts.clear();
        auto* cvt = start();
        OStatisticSystem::setSplitter("x");
        cvt->Flush();
        ASSERT_EQ(transport->posts.size(), 1u) << c.reply;
        transport->answer(c.reply);
        EXPECT_EQ(cvt->sendingPacks().empty(), c.acknowledged) << c.reply;
        // An answer that is not an ack posts nothing more until the next flush.
        EXPECT_EQ(transport->posts.size(), 1u) << c.reply;
    }
}

TEST_F(CorvantisTest, AckedGroupsLeaveOneByOneAndFailuresKeepThemForTheNextFlush) {
    auto* cvt = start();
    cvt->Flush();
    OStatisticSystem::customEvent("second");
    cvt->Flush();
    // The second flush abandoned the post in flight and posted the first group again.
    ASSERT_EQ(transport->posts.size(), 2u);
    EXPECT_EQ(transport->cancels, 1);
    EXPECT_EQ(transport->posts[0].body, transport->posts[1].body);
    ASSERT_EQ(cvt->sendingPacks().size(), 2u);

    // Offline: the post fails on the network and every group stays.
    transport->fail("Couldn't connect to server");
    EXPECT_EQ(cvt->sendingPacks().size(), 2u);
    EXPECT_EQ(transport->posts.size(), 2u);
    EXPECT_FALSE(cvt->isSending());

    // Back online: the next flush sends them all, oldest first.
    cvt->Flush();
    transport->answer("ok");
    ASSERT_EQ(transport->posts.size(), 4u);
    EXPECT_EQ(cvt->sendingPacks().size(), 1u);
    EXPECT_EQ(namesOf(kestrune::test::readBody(transport->posts[3].body).packs), (Strings{"second"}));
    transport->answer("ok");
    EXPECT_TRUE(cvt->sendingPacks().empty());
    EXPECT_FALSE(cvt->isSending());

    // No address, no channel, or a post that cannot start: nothing goes, nothing is lost.
    OStatisticSystem::customEvent("kept");
    transport->refuse = true;
    cvt->Flush();
    EXPECT_EQ(cvt->sendingPacks().size(), 1u);
    engine::core::OStatisticTransport::install(nullptr);
    cvt->Flush();
    EXPECT_EQ(cvt->sendingPacks().size(), 1u);
}

TEST_F(CorvantisTest, TheQueueFileKeepsUnsentGroupsAcrossRuns) {
    auto* cvt = start();
    cvt->Flush();
    transport->fail();
    OStatisticSystem::customEvent("waiting");
    OStatisticSystem::pauseSession();
    const auto sending = cvt->sendingPacks();
    const auto waiting = cvt->waitingPacks();
    kill();
    transport->posts.clear();

    cvt = start();
    // The sending list is posted at once; the waiting groups wait for a flush.
    EXPECT_EQ(cvt->sendingPacks(), sending);
    ASSERT_EQ(transport->posts.size(), 1u);
    EXPECT_EQ(kestrune::test::readBody(transport->posts[0].body).packs.size(), sending.front().size());
    ASSERT_GE(cvt->waitingPacks().size(), 1u);
    EXPECT_EQ(cvt->waitingPacks()[0].front(), waiting[0].front());
    EXPECT_EQ(log.count("Founded packages in sending store -> Send"), 0);  // statistics channel off
}

TEST_F(CorvantisTest, AnAcknowledgedGroupIsNotSentAgainAfterAKill) {
    auto* cvt = start();
    cvt->Flush();
    OStatisticSystem::customEvent("second");
    cvt->Flush();  // two groups; the first is posted again
    transport->answer("ok");
    ASSERT_EQ(cvt->sendingPacks().size(), 1u);
    const auto left = cvt->sendingPacks();
    kill();  // before any other write of the file
    transport->posts.clear();
    cvt = start();
    EXPECT_EQ(cvt->sendingPacks(), left);
    ASSERT_EQ(transport->posts.size(), 1u);
    EXPECT_EQ(namesOf(kestrune::test::readBody(transport->posts[0].body).packs), (Strings{"second"}));
}

TEST_F(CorvantisTest, QuittingClosesTheSessionAndWritesTheQueue) {
    platform::runtime::RuntimeOptions options;
    options.headless = true;
    options.clock = std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::Runtime runtime(options);
    OStatisticSystem::attachRuntime(&runtime);
    auto* cvt = start();
    OStatisticSystem::customEvent("played");
    runtime.requestQuit();
    EXPECT_FALSE(cvt->sessionId());
    OStatisticSystem::attachRuntime(nullptr);
    kill();
    cvt = start();
    EXPECT_EQ(namesOf(packsOf(cvt->waitingPacks())),
              (Strings{"type 0", "type 1", "install", "startSession", "played", "closeSession", "type 2", "type 1",
                       "startSession"}));
}

TEST_F(CorvantisTest, PackIdsAreNeverHandedOutTwiceAfterAKill) {
    auto* cvt = start();
    for (int i = 0; i < 100; ++i) OStatisticSystem::customEvent("e");
    const auto handedOut = cvt->nextPackId();
    kill();  // no close: the last write was not at a close
    cvt = start();
    const auto packs = packsOf(cvt->waitingPacks());
    std::uint32_t lowest = UINT32_MAX;
    for (const auto& p : packs)
        if (p.type == 1) lowest = std::min(lowest, p.packId);
    EXPECT_GE(lowest, handedOut);
    // The install pack reached the file before the kill: no second install.
    int installs = 0;
    for (const auto& p : packs) installs += p.type == 0;
    for (const auto& p : packsOf(cvt->sendingPacks())) installs += p.type == 0;
    EXPECT_EQ(installs, 1);

    // After a clean close the ids go on without a gap.
    OStatisticSystem::pauseSession();
    const auto next = cvt->nextPackId();
    kill();
    cvt = start();
    std::uint32_t first = UINT32_MAX;
    for (const auto& p : packsOf(cvt->waitingPacks()))
        if (p.packId >= next) first = std::min(first, p.packId);
    EXPECT_EQ(first, next);
}

TEST_F(CorvantisTest, TheQueueIsCappedOldestGroupsFirst) {
    auto* cvt = start();
    transport->refuse = true;
    const std::size_t groups = OStatisticCorvantis::QUEUE_LIMIT + 3;
    for (std::size_t i = 0; i < groups; ++i) {
        OStatisticSystem::customEvent("g" + std::to_string(i));
        cvt->Flush();
    }
    ASSERT_EQ(cvt->sendingPacks().size(), OStatisticCorvantis::QUEUE_LIMIT);
    EXPECT_EQ(kestrune::test::readPack(cvt->sendingPacks().back().back()).name, "g" + std::to_string(groups - 1));
    EXPECT_EQ(kestrune::test::readPack(cvt->sendingPacks().front().back()).name, "g3");
    EXPECT_EQ(log.count("удалено старых групп: 1."), 3);
}

TEST_F(CorvantisTest, AnUnreadableQueueFileIsMovedAsideAndANewStateBegins) {
    TestHome::write(queueFile(), std::string("\x0a\x0b\x01garbage", 10));
    auto* cvt = start();
    EXPECT_TRUE(std::filesystem::exists(queueFile().string() + ".damaged"));
    EXPECT_TRUE(log.contains("Brisvane_stats.dat"));
    // New ids, and no install pack: the file said this was no install.
    EXPECT_EQ(namesOf(packsOf(cvt->waitingPacks())), (Strings{"type 1", "startSession"}));

    // A state whose ids are not ids is as unreadable.
    OStatisticSystem::pauseSession();
    kill();
    Value bad = Value::object();
    bad["idInstall"] = Value("x");
    const auto bytes = platform::amf::encode(bad);
    TestHome::write(queueFile(), std::string(bytes.begin(), bytes.end()));
    cvt = start();
    EXPECT_EQ(namesOf(packsOf(cvt->waitingPacks())), (Strings{"type 1", "startSession"}));
}

TEST_F(CorvantisTest, ButtonsWindowsAndLevelsBecomeEvents) {
    timerMs = 1000;
    auto* cvt = start();
    OStatisticSystem::clickShareButton();
    OStatisticSystem::clickPlayButton();
    OStatisticSystem::clickPlayButton();
    OStatisticSystem::clickBannerInMoregames(17, 3);
    OStatisticSystem::clickRateInRateWindow();  // no level yet: the save's level, 0
    OStatisticSystem::showedRateWindow();
    OStatisticSystem::endLevel(true);  // no level running
    OStatisticSystem::startLevel(12, 7, true);
    timerMs += 75900;
    OStatisticSystem::endLevel(true, true);
    OStatisticSystem::endLevel(false);
    OStatisticSystem::gameLoaded("en");
    OStatisticSystem::languageChanged("en");
    OStatisticSystem::languageChanged("de");

    auto packs = packsOf(cvt->waitingPacks());
    packs.erase(packs.begin(), packs.begin() + 4);
    ASSERT_EQ(namesOf(packs), (Strings{"btn_click", "play_started", "click_moregames", "click_rate", "ad_showed",
                                       "level_started", "level_complete", "game_loaded", "language_changed"}));
    EXPECT_EQ(packs[0].params.at("type"), 4);
    EXPECT_EQ(packs[2].params.at("id"), 17);
    EXPECT_EQ(packs[2].params.at("position"), 3);
    EXPECT_EQ(packs[3].params.at("type"), 1);
    EXPECT_EQ(packs[3].params.at("level"), 0);
    EXPECT_EQ(packs[4].params.at("type"), 4);
    EXPECT_EQ(packs[5].params.at("level"), 12);
    EXPECT_EQ(packs[5].params.at("opponent"), 1);
    EXPECT_EQ(packs[6].params.at("level"), 12);
    EXPECT_EQ(packs[6].params.at("time"), 75);
    EXPECT_EQ(packs[6].params.at("status"), 0);

    // The bonus counts only with an opponent; a loss is 2.
    struct Case {
        bool opponent, win, bonus;
        int status;
    } cases[] = {{false, true, true, 1}, {true, true, false, 1}, {true, false, true, 2}};
    for (const auto& c : cases) {
        OStatisticSystem::startLevel(1, 1, c.opponent);
        OStatisticSystem::endLevel(c.win, c.bonus);
        EXPECT_EQ(packsOf(cvt->waitingPacks()).back().params.at("status"), c.status);
    }
}

TEST_F(CorvantisTest, WithoutADeviceIdItStaysOffAndTouchesNothing) {
    ScriptedSystemInfo::deviceId = std::nullopt;
    auto* cvt = start();
    EXPECT_TRUE(cvt->isBlocked());
    EXPECT_TRUE(log.contains("не возможно получить System.uniqueDeviceId"));
    OStatisticSystem::customEvent("e");
    OStatisticSystem::setSplitter("s");
    OStatisticSystem::pauseSession();
    cvt->advanceTime(500);
    cvt->Flush();
    EXPECT_TRUE(cvt->waitingPacks().empty());
    EXPECT_FALSE(std::filesystem::exists(queueFile()));
    EXPECT_TRUE(transport->posts.empty());
}

TEST_F(CorvantisTest, TheDeveloperDumpDropsAGroupItCannotRead) {
    engine::develop::Developer::logStatisticEnabled = true;
    auto* cvt = start();
    OStatisticSystem::pauseSession();
    kill();
    // Cut the last pack of the stored group short.
    auto bytes = TestHome::read(queueFile());
    auto state = platform::amf::decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    Value groups = state["waitingPacks"];
    auto& last = groups[0].asArray().dense.back().asByteArray();
    last.resize(last.size() - 3);
    state["sendingPacks"] = groups;
    state["waitingPacks"] = Value::array();
    const auto encoded = platform::amf::encode(state);
    TestHome::write(queueFile(), std::string(encoded.begin(), encoded.end()));

    cvt = start();
    EXPECT_TRUE(log.contains("Founded packages in sending store -> Send"));
    EXPECT_TRUE(log.contains("Error in package -> Send"));
    EXPECT_TRUE(cvt->sendingPacks().empty());
    EXPECT_TRUE(transport->posts.empty());

    // A good group is dumped field by field before it is posted.
    log.clear();
    cvt->Flush();
    EXPECT_TRUE(log.contains(std::string(60, '=')));
    EXPECT_TRUE(log.contains("protocol: 6"));
    EXPECT_TRUE(log.contains("event: startSession"));
    EXPECT_TRUE(log.contains("time: 0 b0 80 f6 45 1 0 0 "));
    // Ids stay out of the log.
    EXPECT_TRUE(log.contains("device: [скрыт]"));
    EXPECT_FALSE(log.contains("device: dev"));
    EXPECT_FALSE(log.contains("1 2 3 4 5 6 7 8"));
    ASSERT_EQ(transport->posts.size(), 1u);
}

}  // namespace
