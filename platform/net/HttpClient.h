#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/runtime/TimerQueue.h"

namespace platform::net {

using Header = std::pair<std::string, std::string>;

enum class Method { GET, POST, HEAD };

struct Request {
    Method method = Method::GET;
    std::string url;
    std::vector<Header> headers;
    // Sent with POST.
    std::string body;
    // The largest reply body taken; a longer one fails the transfer.
    std::size_t maxBytes = 8 * 1024 * 1024;
    // For the whole transfer, connection included.
    double timeoutMs = 30000;
};

enum class Failure {
    None,
    // The address or a header broke the rules; nothing was sent.
    Refused,
    TooLarge,
    TimedOut,
    // Anything else on the way: no connection, a broken reply, ...
    Transport,
};

struct Response {
    // Of the reply; 0 when none arrived.
    long status = 0;
    // Of the final reply, in the order received.
    std::vector<Header> headers;
    std::string body;
    Failure failure = Failure::None;
    // Why the transfer failed; empty when a whole reply arrived.
    std::string error;

    bool ok() const { return failure == Failure::None; }
    // The first header of that name, in any case.
    std::optional<std::string> header(std::string_view name) const;
};

// The process's one HTTP client: every transfer runs on one libcurl multi
// handle, driven by poll() from the loop, and never blocks. Addresses must be
// https; plain http to the loopback only when allowed (tests). Redirects are
// not followed.
//
// A completion callback always runs from a later poll(), never within send(),
// also when the request is refused. Callbacks may send and cancel.
class HttpClient {
public:
    using RequestId = std::uint64_t;  // 0 is never a request
    using Done = std::function<void(Response)>;

    static HttpClient& shared();

    // The address rule: https, and http to 127.0.0.1, localhost or [::1]
    // when loopback http is allowed; no user info in the address.
    static bool isAllowed(std::string_view url);
    static void setLoopbackHttpAllowed(bool allowed);
    static bool loopbackHttpAllowed();

    RequestId send(Request request, Done done);
    // The callback of a cancelled request never runs. False when the
    // request is not pending.
    bool cancel(RequestId id);
    bool isPending(RequestId id) const;
    // Requests sent and not yet answered or cancelled.
    std::size_t pendingCount() const { return mTransfers.size(); }

    // Advances the transfers and runs the callbacks of the finished ones;
    // from within a callback it does nothing.
    void poll();
    // Milliseconds until poll() is wanted, or none with nothing pending.
    std::optional<double> msUntilWake() const;

    // Polls from this queue's timers while anything is pending; null stops.
    // A queue given before is never touched again.
    void attach(runtime::TimerQueue* queue);

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    struct Transfer;

    HttpClient();
    ~HttpClient();

    // The transfer set, made with the library the first time a request needs it.
    bool ensureMulti();
    void finish(Transfer& t, int result);
    void arm();

    void* mMulti = nullptr;
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> mTransfers;
    // Finished, awaiting their callbacks, in order.
    std::deque<RequestId> mFinished;
    RequestId mLastId = 0;
    bool mPolling = false;

    runtime::TimerQueue* mQueue = nullptr;
    std::uint64_t mQueueGeneration = 0;
    std::uint64_t mArmedGeneration = 0;
    bool mArmed = false;
};

}  // namespace platform::net
