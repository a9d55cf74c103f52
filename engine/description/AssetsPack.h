#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/OFileSystem.h"
#include "platform/amf/Value.h"

namespace engine::description {

// One pack file of the asset set: a table of named entries and a data area.
// All integers are unsigned 32-bit big-endian:
//   count (4) | table length L (4) | L / 108 entries | data area
// and an entry is name (100, zero-padded UTF-8) | offset (4) | length (4),
// the offset counted from the start of the data area.
class AssetsPack {
public:
    static constexpr std::size_t HEADER_SIZE = 8;
    static constexpr std::size_t NAME_SIZE = 100;
    static constexpr std::size_t ENTRY_SIZE = 108;

    struct Entry {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };

    explicit AssetsPack(std::uint32_t number);

    // The pack's file name for its number: "assets" + n + ".dat".
    static std::string fileNameOf(std::uint32_t number);

    // Reads the header from the application folder. False for a missing file,
    // and (logged) for a damaged one, whose entries are then all refused.
    bool open();

    std::uint32_t number() const { return mNumber; }
    // The count field; 0 until a valid header was read.
    std::uint32_t count() const { return mCount; }
    const std::vector<std::pair<std::string, Entry>>& entries() const { return mEntries; }

    // One entry's data as a byte array or as text (DATATYPE_BYTEARRAY or
    // DATATYPE_STRING); null when it cannot be read.
    platform::amf::Value getAsset(const Entry& entry, const std::string& dataType) const;

    // A name that may stand for a path: not empty, relative, no "..", no NUL,
    // no backslash.
    static bool isValidName(const std::string& name);

private:
    bool damaged(const std::string& reason) const;

    std::uint32_t mNumber;
    std::uint32_t mCount = 0;
    core::OFile mFile;
    std::uint64_t mFileSize = 0;
    std::uint64_t mDataStart = 0;
    std::vector<std::pair<std::string, Entry>> mEntries;
};

}  // namespace engine::description
