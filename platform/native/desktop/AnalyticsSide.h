#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/native/NativeSide.h"

namespace platform::native::desktop {

// The analytics-service extension on the desktop: the service cannot be
// reached from here, so every call is queued as one JSON line in a file of
// ours (the storage folder's "analytics.jsonl"). Parameter values are written
// as text, as the service would send them. The API key and the user id are
// taken but never written.
class AnalyticsSide : public NativeSide {
public:
    static inline const std::string EXTENSION_ID = "com.flurry.extension.Analytics";
    static inline const std::string FILE_NAME = "analytics.jsonl";
    // Past this size the file moves to FILE_NAME + ".1" and starts again.
    static constexpr std::size_t FILE_LIMIT = 1024 * 1024;

    // Keeps the file in `folder`; the per-user storage folder by default.
    explicit AnalyticsSide(std::filesystem::path folder = {});

    amf::Value call(const std::string& functionName, const Args& args) override;

    std::filesystem::path file() const;
    // A value as the text the service sends.
    static std::string toText(const amf::Value& value);

private:
    void record(const std::string& line);

    std::filesystem::path mFolder;
    bool mHasKey = false;
    bool mSession = false;
};

}  // namespace platform::native::desktop
