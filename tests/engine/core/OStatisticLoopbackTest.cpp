#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/OStatisticCorvantis.h"
#include "engine/core/OStatisticHttpTransport.h"
#include "engine/core/StatisticFixture.h"
#include "engine/core/StatisticsServer.h"
#include "platform/net/HttpClient.h"

namespace {

class StatisticLoopbackTest : public StatisticTest {
protected:
    void SetUp() override {
        StatisticTest::SetUp();
        engine::core::OStatisticTransport::install(channel);
    }
    // Delivers replies until the channel is idle.
    void settle() {
        while (channel->poll()) {
        }
    }

    StatisticsServer server;
    std::shared_ptr<LoopbackStatisticTransport> channel = std::make_shared<LoopbackStatisticTransport>();
};

TEST_F(StatisticLoopbackTest, TheServerReadsEveryGroupAndItsAcksEmptyTheQueue) {
    auto* cvt = start(server.url());
    for (int i = 0; i < 20; ++i) OStatisticSystem::customEvent("event_" + std::to_string(i));
    cvt->Flush();
    settle();
    EXPECT_TRUE(cvt->sendingPacks().empty());
    EXPECT_EQ(server.rejected(), 0);
    const auto bodies = server.bodies();
    ASSERT_GE(bodies.size(), 2u);
    std::size_t packs = 0;
    std::uint32_t nextId = 0;
    for (const auto& b : bodies) {
        EXPECT_EQ(b.appId, "com.test.app");
        EXPECT_EQ(b.deviceId, "dev");
        for (const auto& p : b.packs) {
            EXPECT_EQ(p.packId, nextId++);
            ++packs;
        }
    }
    EXPECT_EQ(packs, 4u + 20u);
    EXPECT_EQ(bodies.front().packs.front().type, 0);
    EXPECT_EQ(bodies.back().packs.back().name, "event_19");
}

TEST_F(StatisticLoopbackTest, AnotherAnswerOrADroppedConnectionKeepsTheGroup) {
    auto* cvt = start(server.url());
    server.answer("busy");
    cvt->Flush();
    settle();
    ASSERT_EQ(cvt->sendingPacks().size(), 1u);
    EXPECT_EQ(server.bodies().size(), 1u);

    server.dropConnections();
    cvt->Flush();
    settle();
    ASSERT_EQ(cvt->sendingPacks().size(), 1u);
    EXPECT_EQ(server.bodies().size(), 2u);

    server.answer("OK");
    cvt->Flush();
    settle();
    EXPECT_TRUE(cvt->sendingPacks().empty());
    const auto bodies = server.bodies();
    ASSERT_EQ(bodies.size(), 3u);
    // The same group every time, checksum and all.
    EXPECT_EQ(bodies[0].packs.size(), bodies[2].packs.size());
    EXPECT_EQ(bodies[0].checksum, bodies[2].checksum);
}


// The same exchange over the program's own HTTP client.
class StatisticHttpTest : public StatisticTest {
protected:
    void SetUp() override {
        StatisticTest::SetUp();
        engine::core::OStatisticTransport::install(engine::core::OStatisticHttpTransport::create());
    }
    // Polls the client until nothing is pending.
    static void settle() {
        auto& client = platform::net::HttpClient::shared();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (client.pendingCount() > 0 && std::chrono::steady_clock::now() < until) {
            client.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    StatisticsServer server;
};

TEST_F(StatisticHttpTest, GroupsTravelOverTheHttpClientAndOnlyOkAcknowledges) {
    engine::develop::Developer::logStatisticEnabled = true;
    auto* cvt = start(server.url());
    server.answer("no");
    cvt->Flush();
    settle();
    EXPECT_EQ(cvt->sendingPacks().size(), 1u);
    EXPECT_EQ(log.count("Sending error: no"), 1);
    // A dropped connection fails on the network; the group stays all the same.
    server.dropConnections();
    cvt->Flush();
    settle();
    EXPECT_EQ(cvt->sendingPacks().size(), 1u);
    EXPECT_EQ(log.count("Sending error: "), 2);
    EXPECT_EQ(log.count("Sending error: no"), 1);
    server.answer("ok");
    cvt->Flush();
    settle();
    EXPECT_TRUE(cvt->sendingPacks().empty());
    ASSERT_EQ(server.bodies().size(), 3u);
    EXPECT_EQ(server.rejected(), 0);
    EXPECT_EQ(server.bodies()[2].packs.size(), 4u);

    // An address the client refuses keeps the group too.
    OStatisticSystem::reset();
    std::filesystem::remove(queueFile());
    installServices();
    engine::core::OStatisticTransport::install(engine::core::OStatisticHttpTransport::create());
    cvt = start("http://192.0.2.1/ev/dtOnline.php");
    cvt->Flush();
    settle();
    EXPECT_EQ(cvt->sendingPacks().size(), 1u);
    EXPECT_EQ(server.bodies().size(), 3u);
}

}  // namespace
