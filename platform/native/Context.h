#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/amf/Value.h"
#include "platform/native/StatusEvent.h"

namespace platform::native {

class NativeSide;

// An extension context: named calls into a native side, and its status
// events, queued and delivered from the loop (pollEvents, once per frame).
class Context : public std::enable_shared_from_this<Context> {
public:
    using ListenerId = std::uint64_t;
    using StatusListener = std::function<void(const StatusEvent&)>;

    // A context of the extension's native side; null when no side is installed
    // for the id, the side does not serve the context type or fails to start.
    static std::shared_ptr<Context> create(const std::string& extensionId, const std::string& contextType);

    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    const std::string& extensionId() const { return mExtensionId; }
    const std::string& contextType() const { return mContextType; }

    // Calls the named function. Throws ExtensionError after dispose, for an
    // unknown function, or when the native side fails.
    amf::Value call(const std::string& functionName, const std::vector<amf::Value>& args = {});

    ListenerId addStatusListener(StatusListener listener);
    void removeStatusListener(ListenerId id);

    // Releases the native side; queued events of this context are dropped.
    void dispose();
    bool isDisposed() const { return !mSide; }

    // Delivers the status events queued so far, in order; events queued while
    // delivering wait for the next call. Returns how many were delivered.
    static std::size_t pollEvents();
    // Events waiting for delivery.
    static std::size_t pendingEvents();

private:
    Context(std::string extensionId, std::string contextType, std::shared_ptr<NativeSide> side);
    void deliver(const StatusEvent& event);

    std::string mExtensionId;
    std::string mContextType;
    std::shared_ptr<NativeSide> mSide;
    std::vector<std::pair<ListenerId, StatusListener>> mListeners;
    ListenerId mLastId = 0;
};

}  // namespace platform::native
