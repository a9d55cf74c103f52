#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine::description {

// The files the engine carries inside the program: the default screens of the
// cross-promotion window and the two vector-art documents they draw from.
class AssetsEmbed {
public:
    AssetsEmbed() = delete;

    static inline const std::string MIME_BYTES = "application/octet-stream";

    struct Entry {
        std::string source;
        std::string mimeType;
        std::string_view content;
    };

    static const std::vector<Entry>& entries();
};

}  // namespace engine::description
