/*
 * Turns a folder into one pack file in two stages: the first lists, checks and sorts the files,
 * the second writes header, table and data. The sizes noted while listing fix the offsets in the
 * table, so the data must later be copied in the same order and with exactly those lengths.
 * Failures return false and put a message in `error`.
 */
#include "engine/description/AssetsPackWriter.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/description/AssetsPack.h"

namespace engine::description {

namespace fs = std::filesystem;

namespace {

void putUInt(std::ostream& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
    out.write(b, 4);
}

// Compares the files themselves rather than the spelling of their paths, so a relative and an
// absolute path to one file match. A path that is empty or does not exist matches nothing.
bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return !b.empty() && fs::exists(b, ec) && fs::equivalent(a, b, ec);
}

}  // namespace

bool AssetsPackWriter::collect(const fs::path& folder, std::vector<File>& files, std::string& error,
                               const fs::path& skip) {
    files.clear();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = "not a folder: " + folder.string();
        return false;
    }
    // Must be formed as in `write`, so that a temporary file left by an interrupted run is not
    // packed: `a.dat` gives `a.dat.~tmp`.
    fs::path temp = skip;
    temp += ".~tmp";
    // An error while advancing ends the loop and is reported after it, so a partial listing is not
    // taken for a complete one.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (sameFile(it->path(), skip) || sameFile(it->path(), temp)) continue;
        File f;
        f.path = it->path();
        f.name = it->path().lexically_relative(folder).generic_string();
        f.size = it->file_size(ec);
        if (ec) break;
        if (f.name.size() > AssetsPack::NAME_SIZE) {
            error = "name longer than " + std::to_string(AssetsPack::NAME_SIZE) + " bytes: " + f.name;
            return false;
        }
        if (!AssetsPack::isValidName(f.name)) {
            error = "name not allowed in a pack: " + f.name;
            return false;
        }
        files.push_back(std::move(f));
    }
    if (ec) {
        error = "cannot read " + folder.string() + ": " + ec.message();
        return false;
    }
    // Directory order is unspecified; sorting makes the pack layout repeatable. The comparison is
    // bytewise, so "B" comes before "a".
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.name < b.name; });
    return true;
}

bool AssetsPackWriter::write(const std::vector<File>& files, const fs::path& out, std::uint32_t packCount,
                             std::string& error) {
    constexpr std::uint64_t limit = std::numeric_limits<std::uint32_t>::max();
    // Keeps the table length within its 32-bit field: at 108 bytes an entry, at most 39768215
    // files fit.
    if (files.size() > limit / AssetsPack::ENTRY_SIZE) {
        error = "too many files";
        return false;
    }
    std::uint64_t offset = 0;
    for (const File& f : files) {
        if (f.name.size() > AssetsPack::NAME_SIZE || !AssetsPack::isValidName(f.name)) {
            error = "name not allowed in a pack: " + f.name;
            return false;
        }
        // Testing the single size first keeps the 64-bit sum from wrapping. This whole pass runs
        // before any file is created.
        if (f.size > limit || offset + f.size > limit) {
            error = "the pack would pass 4 GiB at " + f.name;
            return false;
        }
        offset += f.size;
    }

    fs::path temp = out;
    temp += ".~tmp";
    {
        std::ofstream stream(temp, std::ios::binary | std::ios::trunc);
        if (!stream) {
            error = "cannot write " + temp.string();
            return false;
        }
        putUInt(stream, packCount);
        putUInt(stream, static_cast<std::uint32_t>(files.size() * AssetsPack::ENTRY_SIZE));
        offset = 0;
        for (const File& f : files) {
            // The zero fill supplies the padding. The length check above keeps the copy inside the
            // array.
            std::array<char, AssetsPack::NAME_SIZE> name{};
            std::copy(f.name.begin(), f.name.end(), name.begin());
            stream.write(name.data(), name.size());
            putUInt(stream, static_cast<std::uint32_t>(offset));
            putUInt(stream, static_cast<std::uint32_t>(f.size));
            offset += f.size;
        }
        std::vector<char> buffer(1 << 16);
        for (const File& f : files) {
            std::ifstream in(f.path, std::ios::binary);
            // Copies exactly the listed size in blocks of up to 65536 bytes; 150000 bytes go as
            // 65536, 65536 and 18928. A file that has grown is cut at that size, and one that has
            // shrunk fails the pack.
            std::uint64_t left = f.size;
            while (in && left > 0) {
                const auto n = static_cast<std::streamsize>(std::min<std::uint64_t>(left, buffer.size()));
                in.read(buffer.data(), n);
                if (in.gcount() != n) break;
                stream.write(buffer.data(), n);
                left -= static_cast<std::uint64_t>(n);
            }
            if (left > 0) {
                // Closed before removal, since Windows does not normally delete a file that is
                // still open.
                stream.close();
                std::error_code rec;
                fs::remove(temp, rec);
                error = "cannot read " + f.path.string() + " (changed while packing?)";
                return false;
            }
        }
        // Flushing brings out errors of buffered writes before the state is tested.
        stream.flush();
        if (!stream) {
            stream.close();
            std::error_code ec;
            fs::remove(temp, ec);
            error = "cannot write " + temp.string();
            return false;
        }
    }
    std::error_code ec;
    // The stream's block has ended, so the file is closed by now. Until this step an existing pack
    // at `out` is untouched.
    fs::rename(temp, out, ec);
    if (ec) {
        fs::remove(temp, ec);
        error = "cannot replace " + out.string();
        return false;
    }
    return true;
}

bool AssetsPackWriter::writeFolder(const fs::path& folder, const fs::path& out, std::uint32_t packCount,
                                   std::string& error) {
    std::vector<File> files;
    // Passing `out` as the file to skip allows the pack to lie inside the folder it is made from.
    return collect(folder, files, error, out) && write(files, out, packCount, error);
}

}  // namespace engine::description
