#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/amf/Value.h"
#include "platform/native/StatusEvent.h"

namespace platform::native {

class Context;

// The C++ side of one extension context: answers named calls and reports
// status events. Runs on the application thread.
class NativeSide {
public:
    using Args = std::vector<amf::Value>;

    virtual ~NativeSide() = default;

    // The result of the named function; throws ExtensionError for a function
    // it does not have. Any exception reaches the caller of Context::call.
    virtual amf::Value call(const std::string& functionName, const Args& args) = 0;
    // The context is being disposed.
    virtual void dispose() {}

protected:
    // Queues a status event; the context's listeners hear it on the next delivery.
    void dispatchStatusEventAsync(const std::string& code, const std::string& level);

private:
    friend class Context;
    std::function<void(StatusEvent)> mSink;
};

// A native side made of named functions; handy for scripted sides in tests.
class FunctionSide : public NativeSide {
public:
    using Function = std::function<amf::Value(const Args&)>;

    FunctionSide& on(const std::string& functionName, Function fn);
    amf::Value call(const std::string& functionName, const Args& args) override;
    // Public here so scripts can report status.
    void emitStatus(const std::string& code, const std::string& level) { dispatchStatusEventAsync(code, level); }

private:
    std::map<std::string, Function> mFunctions;
};

}  // namespace platform::native
