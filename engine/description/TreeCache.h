#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/description/ResourseTree.h"
#include "platform/amf/ByteArray.h"
#include "platform/amf/Value.h"

namespace engine::description {

// The tree cache ("global/res.dat"): the finished description tree as one
// AMF3 value, an associative array of the tree's entries in which the nodes
// are typed objects under the aliases of the type registry. Its last entry,
// the stamp, holds the size and CRC-32 of the description it was made from,
// so a cache that no longer matches its description is refused, and those of
// the cache's own bytes before the stamp, so a damaged cache is refused.
class TreeCache {
public:
    TreeCache() = delete;

    static inline const std::string SOURCE_PARAM = "descriptionSource";

    struct Source {
        std::uint64_t length = 0;
        std::uint32_t crc = 0;
        bool operator==(const Source&) const = default;
    };
    // The description's bytes and the engine's own default screens.
    static Source sourceOf(std::span<const std::uint8_t> description);

    static platform::amf::ByteArray write(const ResourseTree& tree, const Source& source);
    // Engine-internal: an associative array of entries, stamped and encoded.
    // The stamp also holds the length and CRC-32 of the bytes before it.
    static platform::amf::ByteArray seal(platform::amf::Value root, const Source& source);
    // Adds the cached entries that `tree` lacks. Throws std::exception for a
    // damaged cache (its own CRC, a node that holds itself, or shared nodes that
    // would decode to more nodes than the cache has bytes) and, when `expected`
    // is given, for a cache made from another description; entries read before
    // the failure stay.
    static void read(std::span<const std::uint8_t> bytes, const std::optional<Source>& expected, ResourseTree& tree);

    static platform::amf::Value encodeNode(const format::NodeAbstract& node);
    static std::shared_ptr<format::NodeAbstract> decodeNode(const platform::amf::Value& value);
};

}  // namespace engine::description
