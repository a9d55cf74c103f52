#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/runtime/TimerQueue.h"

namespace engine::core {

// Probes one web address at a fixed interval with HEAD requests through the
// HTTP client; at most one probe is in flight. poll() drives the client and
// may be called from the loop (once per iteration); it never blocks.
class URLMonitor {
public:
    // Replies that count as available.
    static inline const std::vector<long> acceptableStatusCodes = {200, 202, 204, 205, 206};

    // method: "HEAD", "GET" or "POST"; any other is HEAD.
    explicit URLMonitor(std::string url, const std::string& method = "HEAD");
    ~URLMonitor();
    URLMonitor(const URLMonitor&) = delete;
    URLMonitor& operator=(const URLMonitor&) = delete;

    const std::string& url() const { return mUrl; }
    double pollInterval() const { return mInterval; }
    // Milliseconds between probes; takes effect at the next start.
    void setPollInterval(double ms);

    // Probes at once, then every interval, on the timer queue.
    void start(platform::runtime::TimerQueue& timers);
    // Stops probing and drops a probe in flight.
    void stop();
    bool running() const { return mTimers != nullptr; }

    // The last probe's answer; false before the first.
    bool available() const { return mAvailable; }
    bool probeInFlight() const { return mProbe != 0; }
    std::size_t probesStarted() const { return mStarted; }

    // Advances the client's transfers; a finished probe is reported.
    void poll();
    // Milliseconds until a probe in flight needs poll() again, or none.
    std::optional<double> msUntilWake() const;

    // Called with the availability after every finished probe.
    std::function<void(bool available)> onStatus;

private:
    void startProbe();
    void finish(bool ok);

    std::string mUrl;
    platform::net::Method mMethod;
    double mInterval = 3000;
    platform::runtime::TimerQueue* mTimers = nullptr;
    platform::runtime::TimerQueue::TimerId mTimer = 0;
    platform::net::HttpClient::RequestId mProbe = 0;
    bool mAvailable = false;
    std::size_t mStarted = 0;
};

}  // namespace engine::core
