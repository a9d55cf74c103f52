/*
 * Passes status events to the context's sink and answers named calls from a table of functions.
 */
#include "platform/native/NativeSide.h"

#include "platform/native/ExtensionError.h"

namespace platform::native {

void NativeSide::dispatchStatusEventAsync(const std::string& code, const std::string& level) {
    // An event raised while no sink is set is dropped silently.
    if (mSink) mSink(StatusEvent{code, level});
}

FunctionSide& FunctionSide::on(const std::string& functionName, Function fn) {
    // A second function under the same name replaces the first.
    mFunctions[functionName] = std::move(fn);
    return *this;
}

amf::Value FunctionSide::call(const std::string& functionName, const Args& args) {
    auto it = mFunctions.find(functionName);
    if (it == mFunctions.end()) throw ExtensionError("no native function " + functionName);
    return it->second(args);
}

}  // namespace platform::native
