#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::description {

// Writes one asset pack from the files of a folder (what tools/pack_assets
// runs). Each regular file becomes an entry named by its path relative to the
// folder, "/" between parts; entries are in name order.
class AssetsPackWriter {
public:
    struct File {
        std::string name;
        std::filesystem::path path;
        std::uint64_t size = 0;
    };

    // The files of the folder, sorted by name; `skip` (the pack being written)
    // is left out. False with a message when a file cannot be packed.
    static bool collect(const std::filesystem::path& folder, std::vector<File>& files, std::string& error,
                        const std::filesystem::path& skip = {});
    // Writes the pack atomically: a temporary file beside it, then renamed.
    // `packCount` is the count field, the number of packs in the set.
    static bool write(const std::vector<File>& files, const std::filesystem::path& out, std::uint32_t packCount,
                      std::string& error);
    static bool writeFolder(const std::filesystem::path& folder, const std::filesystem::path& out,
                            std::uint32_t packCount, std::string& error);
};

}  // namespace engine::description
