/*
 * Runs HTTP transfers on libcurl's multi interface without blocking, driven by timers on an
 * attached queue. Each request becomes a Transfer owned by mTransfers; it stays there until it is
 * cancelled or its callback is due. Refused and completed transfers both put their id into
 * mFinished, and poll delivers them from there, so send itself runs no callback. While transfers
 * remain, arm keeps one timer pending on the current queue, and that timer calls poll again. The
 * library is opened by the first request that passes the address check.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "platform/runtime/LateLibrary.h"

namespace platform::net {

namespace {

// libcurl's entry points, opened with the library the first time a transfer
// needs them: a start that sends nothing loads neither it nor its TLS stack.
#define KESTRUNE_CURL_ENTRIES(X, P)                                                                \
    X(P, global_init) X(P, multi_init) X(P, multi_setopt) X(P, multi_cleanup) X(P, multi_add_handle)       \
    X(P, multi_remove_handle) X(P, multi_perform) X(P, multi_info_read) X(P, multi_timeout) X(P, easy_init) \
    X(P, easy_setopt) X(P, easy_getinfo) X(P, easy_cleanup) X(P, easy_strerror) X(P, slist_append)         \
    X(P, slist_free_all)

struct Curl {
    KESTRUNE_CURL_ENTRIES(KESTRUNE_LATE_FIELD, curl_)
};

// The entry points once the library is open and initialised, or null.
const Curl* curl() {
    // The outcome is kept for the whole run: after a failed load, later calls get null without
    // another try.
    static const Curl* const loaded = [] () -> const Curl* {
        const Curl* c = KESTRUNE_LATE_LOAD(Curl, KESTRUNE_CURL_ENTRIES, curl_, "libcurl.so.4");
        return c && c->global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK ? c : nullptr;
    }();
    return loaded;
}

// Waiting on sockets cannot wake the loop: look again this often.
constexpr double kPollMs = 5;
// Transfers to one host beyond this wait for a free connection, as browsers
// do: a list of pictures does not open dozens of sockets at once.
constexpr long kMaxHostConnections = 6;
// The reply's header block is capped apart from the body.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

// One switch for the whole process, read by isAllowed at each check.
bool loopbackAllowed = false;

// The cast matters because std::tolower is undefined for negative char values other than EOF.
char lowerChar(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerChar(x) == lowerChar(y);
           });
}

bool startsNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && equalsNoCase(s.substr(0, prefix.size()), prefix);
}

bool isLoopbackHost(std::string_view host) {
    return equalsNoCase(host, "localhost") || host == "127.0.0.1" || host == "[::1]";
}

// A header name or value that could not end its line early.
bool cleanHeaderPart(std::string_view s, bool name) {
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        // Carriage return and line feed fall in this range, while a tab is allowed in values.
        // Names also refuse colons and blanks, and may not be empty.
        if (u < 0x20 && c != '\t') return false;
        if (u == 0x7f) return false;
        if (name && (c == ':' || c == ' ' || c == '\t')) return false;
    }
    return !name || !s.empty();
}

std::string trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

long clampMs(double ms) {
    // A libcurl timeout of 0 would mean no limit or the default one, so NaN and anything below 1
    // become 1. The cap of one day, 86400000 ms, fits a 32-bit long.
    if (std::isnan(ms) || ms < 1) return 1;
    return static_cast<long>(std::min(ms, 24.0 * 3600 * 1000));
}

}  // namespace

// With repeated headers the first in order of arrival is returned.
std::optional<std::string> Response::header(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (equalsNoCase(n, name)) return v;
    return std::nullopt;
}

struct HttpClient::Transfer {
    RequestId id = 0;
    Request request;
    Done done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    Response response;
    std::size_t headerBytes = 0;
    bool tooLarge = false;

    // Frees what libcurl holds for this transfer; the cleared pointers make a second call
    // harmless. The easy handle leaves the multi handle before its cleanup, and the header list
    // goes last because the handle refers to it. With both pointers null the library is not
    // touched, so this also works before it is loaded.
    void release(CURLM* multi) {
        if (easy) {
            curl()->multi_remove_handle(multi, easy);
            curl()->easy_cleanup(easy);
            easy = nullptr;
        }
        if (headers) curl()->slist_free_all(headers);
        headers = nullptr;
    }

    static std::size_t onBody(char* data, std::size_t size, std::size_t n, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const std::size_t bytes = size * n;
        // The body does not grow past maxBytes, so the subtraction cannot wrap. With a limit of
        // 100 and 90 bytes held, a piece of 10 fits and one of 11 does not. Returning 0 makes
        // libcurl abort, and the flag tells finish why.
        if (bytes > t->request.maxBytes - t->response.body.size()) {
            t->tooLarge = true;
            return 0;
        }
        t->response.body.append(data, bytes);
        return bytes;
    }

    static std::size_t onHeader(char* data, std::size_t size, std::size_t n, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const std::size_t bytes = size * n;
        // The count runs on across several replies of one transfer; a new status line does not
        // reset it.
        t->headerBytes += bytes;
        if (t->headerBytes > kMaxHeaderBytes) {
            t->tooLarge = true;
            return 0;
        }
        const std::string_view line(data, bytes);
        if (startsNoCase(line, "HTTP/")) {
            // A new reply (after 100 Continue, say): only the last one counts.
            t->response.headers.clear();
            return bytes;
        }
        // The blank line that ends the block has no colon and is dropped here.
        const auto colon = line.find(':');
        if (colon != std::string_view::npos && colon > 0)
            t->response.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
        return bytes;
    }
};

HttpClient& HttpClient::shared() {
    // Never destroyed: transfers may be dropped by other statics at exit.
    static HttpClient* client = new HttpClient;
    return *client;
}

HttpClient::HttpClient() = default;

// Creates the multi handle on first need. If only multi_init failed, the next request tries again.
bool HttpClient::ensureMulti() {
    if (mMulti) return true;
    const Curl* c = curl();
    if (c) mMulti = c->multi_init();
    if (mMulti) c->multi_setopt(static_cast<CURLM*>(mMulti), CURLMOPT_MAX_HOST_CONNECTIONS, kMaxHostConnections);
    return mMulti != nullptr;
}

HttpClient::~HttpClient() {
    // Dropped transfers get no callback. Easy handles must be gone before the multi handle is
    // cleaned up.
    for (auto& [id, t] : mTransfers) t->release(static_cast<CURLM*>(mMulti));
    if (mMulti) curl()->multi_cleanup(static_cast<CURLM*>(mMulti));
}

// Accepts https addresses, and http only for a loopback host while the switch is on. Blanks and
// control characters are refused anywhere in the address.
bool HttpClient::isAllowed(std::string_view url) {
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    bool secure = false;
    std::string_view rest;
    if (startsNoCase(url, "https://")) {
        secure = true;
        rest = url.substr(8);
    } else if (startsNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // Text before an '@' is user information, so cutting at the first ':' would take "localhost"
    // from "localhost:80@other" as the host.
    if (authority.empty() || authority.find('@') != std::string_view::npos) return false;

    std::string_view host = authority;
    std::string_view port;
    // An IPv6 host has colons of its own, so the port is looked for after the bracket:
    // "[::1]:8080" splits into "[::1]" and ":8080".
    if (host.front() == '[') {
        const auto close = host.find(']');
        if (close == std::string_view::npos) return false;
        port = host.substr(close + 1);
        host = host.substr(0, close + 1);
    } else if (const auto colon = host.find(':'); colon != std::string_view::npos) {
        port = host.substr(colon);
        host = host.substr(0, colon);
    }
    if (host.empty()) return false;
    if (!port.empty()) {
        // The colon is still part of the text, so six characters allow five digits; a colon with
        // nothing after it is refused.
        if (port.front() != ':' || port.size() == 1 || port.size() > 6) return false;
        if (!std::all_of(port.begin() + 1, port.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    }
    return secure || (loopbackAllowed && isLoopbackHost(host));
}

void HttpClient::setLoopbackHttpAllowed(bool allowed) { loopbackAllowed = allowed; }

bool HttpClient::loopbackHttpAllowed() { return loopbackAllowed; }

HttpClient::RequestId HttpClient::send(Request request, Done done) {
    auto owned = std::make_unique<Transfer>();
    Transfer& t = *owned;
    t.id = ++mLastId;
    t.request = std::move(request);
    t.done = std::move(done);
    // Registered before the checks, so a refusal also has an id that can be cancelled and is
    // reported through the callback. The Transfer lives on the heap, so t stays valid when the map
    // changes.
    mTransfers.emplace(t.id, std::move(owned));

    auto refuse = [&](std::string why) {
        t.release(static_cast<CURLM*>(mMulti));
        t.response.failure = Failure::Refused;
        t.response.error = std::move(why);
        mFinished.push_back(t.id);
        arm();
        return t.id;
    };

    const Request& r = t.request;
    if (!isAllowed(r.url)) return refuse("address not allowed");
    if (!ensureMulti()) return refuse("no transfer");
    for (const auto& [name, value] : r.headers) {
        if (!cleanHeaderPart(name, true) || !cleanHeaderPart(value, false)) return refuse("bad header");
        // libcurl takes "Name;" as a header with an empty value, whereas "Name:" would leave the
        // header out.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        // On failure the old list is still held in t.headers, and refuse frees it.
        curl_slist* grown = curl()->slist_append(t.headers, line.c_str());
        if (!grown) return refuse("out of memory");
        t.headers = grown;
    }
    if (!(t.easy = curl()->easy_init())) return refuse("no transfer");

    CURL* e = t.easy;
    const bool secure = startsNoCase(r.url, "https://");
    curl()->easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl()->easy_setopt(e, CURLOPT_PROTOCOLS_STR, secure ? "https" : "http");
    // A redirect comes back as the reply itself, so no address is fetched that isAllowed has not
    // seen.
    curl()->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl()->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    const long timeout = clampMs(r.timeoutMs);
    curl()->easy_setopt(e, CURLOPT_TIMEOUT_MS, timeout);
    curl()->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    // A HEAD reply announces the size of a body that never comes.
    if (r.method != Method::HEAD && r.maxBytes > 0 && r.maxBytes < static_cast<std::size_t>(INT64_MAX))
        curl()->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
    curl()->easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl()->easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl()->easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl()->easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl()->easy_setopt(e, CURLOPT_PRIVATE, &t);
    if (t.headers) curl()->easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    switch (r.method) {
        case Method::GET:
            curl()->easy_setopt(e, CURLOPT_HTTPGET, 1L);
            break;
        case Method::HEAD:
            curl()->easy_setopt(e, CURLOPT_NOBODY, 1L);
            break;
        case Method::POST:
            curl()->easy_setopt(e, CURLOPT_POST, 1L);
            curl()->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            // libcurl does not copy these bytes; they stay in place because the Transfer owns the
            // request until after release. The explicit size lets the body contain zero bytes.
            curl()->easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
            break;
    }
    if (curl()->multi_add_handle(static_cast<CURLM*>(mMulti), e) != CURLM_OK) {
        // The handle did not join the multi handle, so it is cleaned up directly, and refuse then
        // frees only the headers.
        curl()->easy_cleanup(e);
        t.easy = nullptr;
        return refuse("no transfer");
    }
    arm();
    return t.id;
}

// No callback follows. If the id is already waiting in mFinished, poll finds no transfer for it
// and skips it.
bool HttpClient::cancel(RequestId id) {
    auto it = mTransfers.find(id);
    if (it == mTransfers.end()) return false;
    it->second->release(static_cast<CURLM*>(mMulti));
    mTransfers.erase(it);
    return true;
}

bool HttpClient::isPending(RequestId id) const { return mTransfers.count(id) != 0; }

void HttpClient::finish(Transfer& t, int result) {
    const auto code = static_cast<CURLcode>(result);
    long status = 0;
    curl()->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    t.response.status = status;
    // The flag is tested first, because an abort from a callback would otherwise look like a
    // transport error. The second code arises when the reply announces too large a size.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        t.response.failure = Failure::TooLarge;
        t.response.error = "reply larger than allowed";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        t.response.failure = Failure::TimedOut;
        t.response.error = curl()->easy_strerror(code);
    } else if (code != CURLE_OK) {
        t.response.failure = Failure::Transport;
        t.response.error = curl()->easy_strerror(code);
    }
    // A failed transfer hands over no partial body, while its status and headers remain.
    if (!t.response.ok()) t.response.body.clear();
    t.release(static_cast<CURLM*>(mMulti));
    mFinished.push_back(t.id);
}

void HttpClient::poll() {
    // A callback that calls poll again returns here, so deliveries do not nest.
    if (mPolling) return;
    mPolling = true;
    if (mMulti) {
        auto* multi = static_cast<CURLM*>(mMulti);
        int running = 0;
        curl()->multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl()->multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl()->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            // The result is passed by value, because the message is no longer valid once finish
            // has removed the handle.
            if (t) finish(*t, msg->data.result);
        }
    }
    // One at a time: a callback may cancel the others or send more.
    while (!mFinished.empty()) {
        const RequestId id = mFinished.front();
        mFinished.pop_front();
        auto it = mTransfers.find(id);
        if (it == mTransfers.end()) continue;
        // Taken out of the map before the callback runs, so isPending and cancel both answer false
        // for this id inside it. Requests refused during a callback are delivered by this same
        // loop.
        std::unique_ptr<Transfer> t = std::move(it->second);
        mTransfers.erase(it);
        if (t->done) t->done(std::move(t->response));
    }
    mPolling = false;
    // arm does nothing while mPolling is set, so the next timer is requested only now.
    arm();
}

// Nothing when idle, 0 when a result is waiting, otherwise at most kPollMs: a libcurl timeout of 2
// gives 2, while 300 or none (-1) gives 5.
std::optional<double> HttpClient::msUntilWake() const {
    if (mTransfers.empty()) return std::nullopt;
    if (!mFinished.empty()) return 0.0;
    long ms = -1;
    if (mMulti) curl()->multi_timeout(static_cast<CURLM*>(mMulti), &ms);
    return ms < 0 ? kPollMs : std::min(static_cast<double>(ms), kPollMs);
}

void HttpClient::attach(runtime::TimerQueue* queue) {
    if (queue == mQueue) return;
    mQueue = queue;
    // A timer still pending on the former queue no longer counts as armed, so arm may set one on
    // the new queue.
    ++mQueueGeneration;
    arm();
}

void HttpClient::arm() {
    if (!mQueue || mPolling || mTransfers.empty()) return;
    if (mArmed && mArmedGeneration == mQueueGeneration) return;
    mArmed = true;
    mArmedGeneration = mQueueGeneration;
    mQueue->setTimeout(msUntilWake().value_or(kPollMs), [this, generation = mQueueGeneration] {
        // A late timer from a former queue must not clear the mark of the current one, though it
        // still polls.
        if (generation == mArmedGeneration) mArmed = false;
        poll();
    });
}

}  // namespace platform::net
