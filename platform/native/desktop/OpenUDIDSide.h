#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/native/NativeSide.h"

namespace platform::native::desktop {

// The device-id extension on the desktop: a random id made once from the
// system's random source and kept in the storage folder. No IMEI and no
// hardware serial are ever given.
class OpenUDIDSide : public NativeSide {
public:
    static inline const std::string EXTENSION_ID = "com.corvantis.extension.openUDID";
    // The id's file in the folder.
    static inline const std::string FILE_NAME = ".openudid";

    // Keeps the id in `folder`; the per-user storage folder by default.
    explicit OpenUDIDSide(std::filesystem::path folder = {});

    amf::Value call(const std::string& functionName, const Args& args) override;

    // The kept id, made and stored on first use: 40 lower-case hex digits.
    std::string openUDID();

    static bool isValidId(const std::string& id);

private:
    std::filesystem::path mFolder;
    std::optional<std::string> mId;
};

}  // namespace platform::native::desktop
