#include "engine/core/URLMonitor.h"

#include <curl/curl.h>

#include <algorithm>

namespace engine::core {

namespace {

void globalInit() {
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

std::size_t discard(char*, std::size_t size, std::size_t n, void*) { return size * n; }

}  // namespace

URLMonitor::URLMonitor(std::string url, std::string method) : mUrl(std::move(url)), mMethod(std::move(method)) {
    globalInit();
    mMulti = curl_multi_init();
}

URLMonitor::~URLMonitor() {
    stop();
    if (mMulti) curl_multi_cleanup(static_cast<CURLM*>(mMulti));
}

void URLMonitor::setPollInterval(double ms) {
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
    if (mEasy) {
        curl_multi_remove_handle(static_cast<CURLM*>(mMulti), static_cast<CURL*>(mEasy));
        curl_easy_cleanup(static_cast<CURL*>(mEasy));
        mEasy = nullptr;
    }
}

void URLMonitor::startProbe() {
    if (mEasy || !mMulti || mUrl.empty()) return;
    CURL* easy = curl_easy_init();
    if (!easy) return;
    curl_easy_setopt(easy, CURLOPT_URL, mUrl.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &discard);
    if (mMethod == "HEAD")
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    else
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, mMethod.c_str());
    const long timeout = static_cast<long>(std::max(1000.0, mInterval));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    if (curl_multi_add_handle(static_cast<CURLM*>(mMulti), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        return;
    }
    mEasy = easy;
    ++mStarted;
    poll();
}

void URLMonitor::poll() {
    if (!mEasy) return;
    auto* multi = static_cast<CURLM*>(mMulti);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE || msg->easy_handle != mEasy) continue;
        bool ok = false;
        if (msg->data.result == CURLE_OK) {
            long code = 0;
            curl_easy_getinfo(static_cast<CURL*>(mEasy), CURLINFO_RESPONSE_CODE, &code);
            ok = std::find(acceptableStatusCodes.begin(), acceptableStatusCodes.end(), code) !=
                 acceptableStatusCodes.end();
        }
        finish(ok);
        return;
    }
}

void URLMonitor::finish(bool ok) {
    curl_multi_remove_handle(static_cast<CURLM*>(mMulti), static_cast<CURL*>(mEasy));
    curl_easy_cleanup(static_cast<CURL*>(mEasy));
    mEasy = nullptr;
    mAvailable = ok;
    if (onStatus) onStatus(ok);
}

std::optional<double> URLMonitor::msUntilWake() const {
    if (!mEasy) return std::nullopt;
    long ms = -1;
    curl_multi_timeout(static_cast<CURLM*>(mMulti), &ms);
    // Without a timeout of its own the transfer waits on sockets: look again soon.
    return ms < 0 ? 10.0 : static_cast<double>(ms);
}

}  // namespace engine::core
