// Writes an asset pack from a folder:
//   pack_assets [--count N] <folder> <out.dat>
// N is the number of packs in the set (1 by default); every pack of a set
// carries it.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/description/AssetsPackWriter.h"

int main(int argc, char** argv) {
    std::uint32_t count = 1;
    std::string folder;
    std::string out;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--count" && i + 1 < argc) {
            const std::string_view v = argv[++i];
            const auto r = std::from_chars(v.data(), v.data() + v.size(), count);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || count == 0) {
                std::fprintf(stderr, "pack_assets: --count needs a number above 0\n");
                return 2;
            }
        } else if (positional == 0) {
            folder = arg;
            ++positional;
        } else if (positional == 1) {
            out = arg;
            ++positional;
        } else {
            positional = 3;
        }
    }
    if (positional != 2) {
        std::fprintf(stderr, "usage: pack_assets [--count N] <folder> <out.dat>\n");
        return 2;
    }
    std::string error;
    if (!engine::description::AssetsPackWriter::writeFolder(folder, out, count, error)) {
        std::fprintf(stderr, "pack_assets: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
