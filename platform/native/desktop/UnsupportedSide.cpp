/*
 * Puts the refused function's name into the ExtensionError, so a caller can tell which call
 * failed; "isSupported" alone returns normally.
 */
#include "platform/native/desktop/UnsupportedSide.h"

#include "platform/native/ExtensionError.h"

namespace platform::native::desktop {

amf::Value UnsupportedSide::call(const std::string& functionName, const Args& args) {
    (void)args;
    if (functionName == "isSupported") return amf::Value(false);
    throw ExtensionError(functionName + ": not supported");
}

}  // namespace platform::native::desktop
