/*
 * Connects callers to an extension's native side and carries its status events back through one
 * queue shared by all contexts. create looks up the factory, builds the side and points its sink
 * at the queue. Calls go straight to the side, while events wait until pollEvents hands them to
 * the listeners. A context without a side is disposed: it refuses calls and receives no more
 * events.
 */
#include "platform/native/Context.h"

#include <deque>
#include <exception>

#include "platform/native/ExtensionError.h"
#include "platform/native/NativeSide.h"
#include "platform/native/Registry.h"

namespace platform::native {

namespace {

struct Queued {
    // Weak, so a waiting event does not keep its context alive; pollEvents skips it once the
    // context is gone.
    std::weak_ptr<Context> context;
    StatusEvent event;
};

std::deque<Queued>& queue() {
    static std::deque<Queued> q;
    return q;
}

}  // namespace

Context::Context(std::string extensionId, std::string contextType, std::shared_ptr<NativeSide> side)
    : mExtensionId(std::move(extensionId)), mContextType(std::move(contextType)), mSide(std::move(side)) {}

Context::~Context() {
    if (mSide) {
        // Detached before the side shuts down, so events it raises then have no way into the
        // queue.
        mSide->mSink = nullptr;
        mSide->dispose();
    }
}

std::shared_ptr<Context> Context::create(const std::string& extensionId, const std::string& contextType) {
    auto factory = Registry::find(extensionId);
    if (!factory) return nullptr;
    std::shared_ptr<NativeSide> side;
    try {
        side = factory(contextType);
    } catch (const std::exception&) {
        return nullptr;
    }
    if (!side) return nullptr;
    std::shared_ptr<Context> ctx(new Context(extensionId, contextType, std::move(side)));
    std::weak_ptr<Context> weak = ctx;
    // A strong pointer here would form a cycle from context to side to sink, and the context would
    // never be destroyed.
    ctx->mSide->mSink = [weak](StatusEvent e) { queue().push_back({weak, std::move(e)}); };
    return ctx;
}

amf::Value Context::call(const std::string& functionName, const std::vector<amf::Value>& args) {
    if (!mSide) throw ExtensionError("the extension context is disposed");
    // The call may dispose this context; the side lives until it returns.
    auto side = mSide;
    try {
        return side->call(functionName, args);
    } catch (const ExtensionError&) {
        throw;
    } catch (const std::exception& e) {
        // Puts the function's name in front, so a failure "no device" in "open" reads "open: no
        // device".
        throw ExtensionError(functionName + ": " + e.what());
    }
}

Context::ListenerId Context::addStatusListener(StatusListener listener) {
    mListeners.emplace_back(++mLastId, std::move(listener));
    return mLastId;
}

void Context::removeStatusListener(ListenerId id) {
    for (auto it = mListeners.begin(); it != mListeners.end(); ++it) {
        if (it->first == id) {
            mListeners.erase(it);
            return;
        }
    }
}

void Context::dispose() {
    if (!mSide) return;
    // Emptying mSide first makes the context count as disposed already, so a nested dispose call
    // returns at once.
    auto side = std::move(mSide);
    side->mSink = nullptr;
    side->dispose();
    mListeners.clear();
}

void Context::deliver(const StatusEvent& event) {
    // Listeners may add or remove listeners, or dispose the context.
    const auto listeners = mListeners;
    for (const auto& [id, fn] : listeners) {
        if (!mSide) return;
        bool still = false;
        for (const auto& l : mListeners)
            if (l.first == id) still = true;
        // A listener removed by an earlier one is not called, and one added now waits for the next
        // event.
        if (still && fn) fn(event);
    }
}

std::size_t Context::pollEvents() {
    auto& q = queue();
    std::deque<Queued> batch;
    // Takes the whole queue, so events queued by listeners land in the empty one and cannot
    // prolong this loop.
    batch.swap(q);
    std::size_t n = 0;
    for (auto& item : batch) {
        // The lock also keeps the context alive while its listeners run.
        auto ctx = item.context.lock();
        if (!ctx || ctx->isDisposed()) continue;
        ctx->deliver(item.event);
        ++n;
    }
    return n;
}

std::size_t Context::pendingEvents() { return queue().size(); }

}  // namespace platform::native
