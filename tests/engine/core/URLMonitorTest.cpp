/*
 * Runs a URLMonitor against a real loopback server while its timers follow a virtual clock, and
 * checks when probes go out and what they report. The fixture owns the clock and the timer queue:
 * advance() moves virtual time, while pumpUntil() waits in real time for the network and leaves
 * the virtual clock where it stands. A test starts the monitor, pumps until the reply is in, then
 * advances to bring on the next probe.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/core/LoopbackServer.h"
#include "engine/core/URLMonitor.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/runtime/VirtualClock.h"

using engine::core::URLMonitor;
using platform::runtime::TimerQueue;
using platform::runtime::VirtualClock;

namespace {

class URLMonitorTest : public ::testing::Test {
protected:
    // Runs the loop's share (timers, then the transfer) until cond holds or 5 s pass.
    bool pumpUntil(URLMonitor& m, const std::function<bool()>& cond) {
        // The limit is measured on the real clock because the reply crosses a real socket; a stuck
        // probe then fails the assertion instead of hanging the run.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!cond()) {
            if (std::chrono::steady_clock::now() > end) return false;
            timers.runDue();
            m.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void advance(double ms) {
        clock->advance(ms);
        timers.runDue();
    }

    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
    TimerQueue timers{clock};
};

TEST_F(URLMonitorTest, ProbesWithHeadAtStartThenEveryInterval) {
    LoopbackServer server(200, 150);
    URLMonitor m(server.url("/home"));
    m.setPollInterval(3000);
    std::vector<bool> reports;
    m.onStatus = [&](bool ok) { reports.push_back(ok); };
    m.start(timers);
    EXPECT_TRUE(m.probeInFlight());
    EXPECT_FALSE(m.available());

    // The slow reply keeps the probe in flight; due polls start no second one.
    advance(3000);
    advance(3000);
    EXPECT_EQ(m.probesStarted(), 1u);

    ASSERT_TRUE(pumpUntil(m, [&] { return !reports.empty(); }));
    EXPECT_TRUE(m.available());
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"HEAD /home HTTP/1.1"}));

    // Virtual time stands at 6000, where a poll was skipped, so the next is due at 9000: 2999 more
    // reaches 8999, and the last 1 starts the probe.
    advance(2999);
    EXPECT_FALSE(m.probeInFlight());
    advance(1);
    EXPECT_TRUE(m.probeInFlight());
    ASSERT_TRUE(pumpUntil(m, [&] { return reports.size() == 2; }));
    EXPECT_EQ(server.requests().size(), 2u);

    m.stop();
    advance(10000);
    EXPECT_EQ(m.probesStarted(), 2u);
}

TEST_F(URLMonitorTest, ErrorRepliesAndUnreachableAddressesAreUnavailable) {
    LoopbackServer server(503);
    URLMonitor m(server.url());
    int reports = 0;
    m.onStatus = [&](bool) { ++reports; };
    m.start(timers);
    ASSERT_TRUE(pumpUntil(m, [&] { return reports == 1; }));
    EXPECT_FALSE(m.available());

    server.setStatus(204);
    // No interval was set in this test, so this step relies on the monitor's default being no
    // longer than 3000 ms.
    advance(3000);
    ASSERT_TRUE(pumpUntil(m, [&] { return reports == 2; }));
    EXPECT_TRUE(m.available());

    std::string closed;
    {
        // The server is destroyed at the end of the block, which leaves a well-formed address
        // where nothing answers.
        LoopbackServer gone;
        closed = gone.url();
    }
    URLMonitor nowhere(closed);
    bool done = false;
    nowhere.onStatus = [&](bool) { done = true; };
    nowhere.start(timers);
    ASSERT_TRUE(pumpUntil(nowhere, [&] { return done; }));
    EXPECT_FALSE(nowhere.available());
}

TEST_F(URLMonitorTest, OnlyWebAddressesAreProbed) {
    URLMonitor m("file:///etc/passwd");
    bool done = false;
    m.onStatus = [&](bool) { done = true; };
    m.start(timers);
    // Either outcome ends the wait, so the test does not depend on whether a refused address is
    // reported through onStatus.
    ASSERT_TRUE(pumpUntil(m, [&] { return done || !m.probeInFlight(); }));
    EXPECT_FALSE(m.available());
}

}  // namespace
