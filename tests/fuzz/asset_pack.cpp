// Asset packs: the bytes are the application folder's first pack; every entry
// it lists is read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/OFileSystem.h"
#include "engine/core/OFileSystemRuntime.h"
#include "engine/description/AssetsPack.h"

namespace {
std::filesystem::path gApp;
}

// Runs once, before the first input. mkdtemp replaces the X's in place, which is why it gets the
// string's own buffer, and both folders are in the environment before the file system is started.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string base = (std::filesystem::temp_directory_path() / "kestrune-fuzz-XXXXXX").string();
    if (!mkdtemp(base.data())) std::abort();
    gApp = std::filesystem::path(base) / "app";
    std::filesystem::create_directories(gApp);
    setenv("KESTRUNE_APP_DIR", gApp.c_str(), 1);
    setenv("KESTRUNE_HOME", (std::filesystem::path(base) / "home").c_str(), 1);
    engine::core::OFileSystem::init<engine::core::OFileSystemRuntime>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::description::AssetsPack;
    using engine::core::OFileSystem;
    {
        // The inner block closes the stream, so the bytes are on disk before the pack is opened.
        // Truncating matters because the same file is reused: a short input would otherwise keep
        // the tail of a longer one.
        std::ofstream out(gApp / AssetsPack::fileNameOf(1), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    AssetsPack pack(1);
    if (pack.open())
        for (const auto& [name, entry] : pack.entries()) {
            (void)pack.getAsset(entry, OFileSystem::DATATYPE_BYTEARRAY);
            (void)pack.getAsset(entry, OFileSystem::DATATYPE_STRING);
        }
    return 0;
}
