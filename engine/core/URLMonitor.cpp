/*
 * Sends small HTTP requests at an interval and turns each reply into a yes or no. start sets the
 * timer and probes at once; poll drives the transfer, whose completion stores the result and calls
 * onStatus. A non-zero mProbe marks a request in flight and holds back the next.
 */
#include "engine/core/URLMonitor.h"

#include <algorithm>

namespace engine::core {

using platform::net::HttpClient;
using platform::net::Method;

namespace {

Method methodOf(const std::string& name) {
    if (name == "GET") return Method::GET;
    if (name == "POST") return Method::POST;
    return Method::HEAD;
}

// A probe reads no more than an error page.
constexpr std::size_t kProbeBytes = 64 * 1024;

}  // namespace

URLMonitor::URLMonitor(std::string url, const std::string& method)
    : mUrl(std::move(url)), mMethod(methodOf(method)) {}

URLMonitor::~URLMonitor() { stop(); }

void URLMonitor::setPollInterval(double ms) {
    // Zero, negative and NaN values leave the old interval in force.
    if (ms > 0) mInterval = ms;
}

void URLMonitor::start(platform::runtime::TimerQueue& timers) {
    stop();
    mTimers = &timers;
    mTimer = timers.setInterval(mInterval, [this] { startProbe(); });
    startProbe();
}

void URLMonitor::stop() {
    if (mTimers && mTimer) mTimers->cancel(mTimer);
    mTimers = nullptr;
    mTimer = 0;
    // The completion callback captures this, so the request must not outlive the monitor.
    if (mProbe) HttpClient::shared().cancel(mProbe);
    mProbe = 0;
}

void URLMonitor::startProbe() {
    if (mProbe || mUrl.empty()) return;
    platform::net::Request request;
    request.method = mMethod;
    request.url = mUrl;
    request.maxBytes = kProbeBytes;
    // The timeout never drops below a second: an interval of 300 gives 1000, one of 3000 stays
    // 3000.
    request.timeoutMs = std::max(1000.0, mInterval);
    ++mStarted;
    mProbe = HttpClient::shared().send(std::move(request), [this](platform::net::Response r) {
        // Cleared before finish, so an onStatus handler already sees no probe in flight.
        mProbe = 0;
        finish(r.ok() && std::find(acceptableStatusCodes.begin(), acceptableStatusCodes.end(), r.status) !=
                             acceptableStatusCodes.end());
    });
}

void URLMonitor::poll() { HttpClient::shared().poll(); }

void URLMonitor::finish(bool ok) {
    mAvailable = ok;
    if (onStatus) onStatus(ok);
}

std::optional<double> URLMonitor::msUntilWake() const {
    if (!mProbe) return std::nullopt;
    return HttpClient::shared().msUntilWake();
}

}  // namespace engine::core
