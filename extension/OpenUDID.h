#pragma once
#include <memory>
#include <optional>
#include <string>

namespace platform::native {
class Context;
}

namespace extension {

// Device ids through the maker's device-id extension. All static.
class OpenUDID {
public:
    // Throws "Abstract class error".
    OpenUDID();

    static constexpr int OPEN = 0;
    static constexpr int SERIAL = 1;
    static constexpr int IMEI = 2;
    static constexpr int AUTO = 3;

    static inline const std::string EXTENSION_ID = "com.corvantis.extension.openUDID";

    // The id of the kind, or none. AUTO: the IMEI, else the open id. Throws
    // "Failed creating UDID Extension Context." when there is no extension.
    static std::optional<std::string> getUDID(int aType = OPEN);

    // Forgets the context (tests).
    static void reset();

private:
    static std::optional<std::string> callText(const std::string& function);
    static std::shared_ptr<platform::native::Context>& context();
};

}  // namespace extension
