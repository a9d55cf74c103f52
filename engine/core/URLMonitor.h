#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/TimerQueue.h"

namespace engine::core {

// Probes one web address at a fixed interval with HEAD requests through
// libcurl's multi interface; at most one probe is in flight. poll() drives
// the transfer and must be called from the loop (once per iteration); it
// never blocks.
class URLMonitor {
public:
    // Replies that count as available.
    static inline const std::vector<long> acceptableStatusCodes = {200, 202, 204, 205, 206};

    explicit URLMonitor(std::string url, std::string method = "HEAD");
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
    bool probeInFlight() const { return mEasy != nullptr; }
    std::size_t probesStarted() const { return mStarted; }

    // Advances a probe in flight and reports it when done.
    void poll();
    // Milliseconds until the transfer needs poll() again, or none.
    std::optional<double> msUntilWake() const;

    // Called with the availability after every finished probe.
    std::function<void(bool available)> onStatus;

private:
    void startProbe();
    void finish(bool ok);

    std::string mUrl;
    std::string mMethod;
    double mInterval = 3000;
    platform::runtime::TimerQueue* mTimers = nullptr;
    platform::runtime::TimerQueue::TimerId mTimer = 0;
    void* mMulti = nullptr;
    void* mEasy = nullptr;
    bool mAvailable = false;
    std::size_t mStarted = 0;
};

}  // namespace engine::core
