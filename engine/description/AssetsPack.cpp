/*
 * Opens a numbered pack by checking its header and name table against the real file size, then
 * reads single entries from disk on request. Only the table is kept in memory. `getAsset` relies
 * on the file handle and data start that `open` sets, so `open` must have succeeded first and the
 * file must stay in place afterwards.
 */
#include "engine/description/AssetsPack.h"

#include <filesystem>
#include <system_error>

#include "engine/utils/Log.h"

namespace engine::description {

using core::OFileSystem;
using platform::amf::Value;

namespace {

// Assembles the value byte by byte, so the result does not depend on the machine's byte order or
// on alignment: 00 00 01 2C gives 300.
std::uint32_t readUInt(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

}  // namespace

AssetsPack::AssetsPack(std::uint32_t number) : mNumber(number) {}

std::string AssetsPack::fileNameOf(std::uint32_t number) { return "assets" + std::to_string(number) + ".dat"; }

bool AssetsPack::isValidName(const std::string& name) {
    return OFileSystem::isSafeName(name) && name.find('\\') == std::string::npos;
}

// Returns false in every case, so that a check can log and fail in one statement.
bool AssetsPack::damaged(const std::string& reason) const {
    utils::Log::e("Повреждённый пакет ресурсов " + fileNameOf(mNumber) + ": " + reason);
    return false;
}

// Old results are cleared first and new ones stored last, so a failed call leaves no entries and a
// count of 0. A missing file fails without a log line.
bool AssetsPack::open() {
    mCount = 0;
    mEntries.clear();
    mFile = OFileSystem::resolvePath(fileNameOf(mNumber), OFileSystem::DIR_APPLICATION);
    std::error_code ec;
    if (!mFile || !std::filesystem::is_regular_file(*mFile, ec)) return false;
    mFileSize = std::filesystem::file_size(*mFile, ec);
    if (ec) return damaged("не удалось узнать размер файла");
    if (mFileSize < HEADER_SIZE) return damaged("заголовок обрезан");

    const Value countBytes = OFileSystem::readFileInstance(mFile, OFileSystem::DATATYPE_BYTEARRAY, 0, 4, true);
    const Value lengthBytes = OFileSystem::readFileInstance(mFile, OFileSystem::DATATYPE_BYTEARRAY, 4, 4, true);
    if (!countBytes.isByteArray() || countBytes.asByteArray().size() != 4 || !lengthBytes.isByteArray() ||
        lengthBytes.asByteArray().size() != 4)
        return damaged("не удалось прочитать заголовок");
    const std::uint32_t count = readUInt(countBytes.asByteArray().data());
    const std::uint32_t tableLength = readUInt(lengthBytes.asByteArray().data());
    if (tableLength % ENTRY_SIZE != 0)
        return damaged("длина таблицы " + std::to_string(tableLength) + " не кратна " + std::to_string(ENTRY_SIZE));
    // The subtraction cannot wrap, because files shorter than the header were refused above. A
    // file of 116 bytes has room for exactly one entry and no data.
    if (tableLength > mFileSize - HEADER_SIZE) return damaged("таблица выходит за конец файла");

    platform::amf::ByteArray table;
    if (tableLength > 0) {
        const Value t =
            OFileSystem::readFileInstance(mFile, OFileSystem::DATATYPE_BYTEARRAY, HEADER_SIZE, tableLength, true);
        if (!t.isByteArray() || t.asByteArray().size() != tableLength) return damaged("не удалось прочитать таблицу");
        table = std::move(t.asByteArray());
    }
    mDataStart = HEADER_SIZE + std::uint64_t{tableLength};
    const std::uint64_t dataSize = mFileSize - mDataStart;

    std::vector<std::pair<std::string, Entry>> entries;
    entries.reserve(tableLength / ENTRY_SIZE);
    for (std::size_t pos = 0; pos < tableLength; pos += ENTRY_SIZE) {
        const std::uint8_t* e = table.data() + pos;
        // A name that fills all 100 bytes has no terminating zero, so the scan is bounded by the
        // field size as well.
        std::size_t n = 0;
        while (n < NAME_SIZE && e[n] != 0) ++n;
        std::string name(reinterpret_cast<const char*>(e), n);
        const Entry entry{readUInt(e + NAME_SIZE), readUInt(e + NAME_SIZE + 4)};
        if (!isValidName(name)) return damaged("недопустимое имя файла \"" + name + "\"");
        // The sum is made in 64 bits; in 32 bits, offset 4294967295 plus length 2 would wrap to 1
        // and pass.
        if (std::uint64_t{entry.offset} + entry.length > dataSize)
            return damaged("файл " + name + " выходит за конец пакета");
        entries.emplace_back(std::move(name), entry);
    }
    mEntries = std::move(entries);
    mCount = count;
    return true;
}

Value AssetsPack::getAsset(const Entry& entry, const std::string& dataType) const {
    const bool text = dataType == OFileSystem::DATATYPE_STRING;
    if (!text && dataType != OFileSystem::DATATYPE_BYTEARRAY) {
        utils::Log::e("Пакет ресурсов " + fileNameOf(mNumber) + " не отдаёт данные типа " + dataType);
        return Value::null();
    }
    platform::amf::ByteArray bytes;
    // An empty entry is a valid asset: it yields empty bytes or text without a read, not null.
    if (entry.length > 0) {
        const Value read = OFileSystem::readFileInstance(mFile, OFileSystem::DATATYPE_BYTEARRAY,
                                                         mDataStart + entry.offset, entry.length, true);
        if (!read.isByteArray() || read.asByteArray().size() != entry.length) return Value::null();
        bytes = std::move(read.asByteArray());
    }
    if (!text) return Value::byteArray(std::move(bytes));
    std::size_t skip = 0;
    // Text loses a leading UTF-8 byte order mark, so EF BB BF 41 becomes "A"; the byte array form
    // keeps it.
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) skip = 3;
    return Value(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end()));
}

}  // namespace engine::description
