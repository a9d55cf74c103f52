#pragma once
#include <functional>
#include <memory>
#include <string>

namespace platform::native {

class NativeSide;

// The native sides by extension id. The desktop sides of this build are
// installed by default; tests replace them with scripted ones.
class Registry {
public:
    Registry() = delete;

    // Makes the side of one context of the given type; null when the type is not served.
    using Factory = std::function<std::shared_ptr<NativeSide>(const std::string& contextType)>;

    // Installs (or replaces) the side of an extension.
    static void install(const std::string& extensionId, Factory factory);
    // No side for the extension: its contexts cannot be created.
    static void remove(const std::string& extensionId);
    // Back to the built-in desktop sides only.
    static void restoreDefaults();
    // The factory of an extension, or an empty one.
    static Factory find(const std::string& extensionId);
};

}  // namespace platform::native
