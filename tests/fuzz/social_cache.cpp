// The social cache, read at the social layer's start from damaged bytes.
#include <cstdlib>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/core/OConfiguration.h"
#include "engine/core/OFileSystem.h"
#include "engine/core/OFileSystemRuntime.h"
#include "engine/social/OSocialFacebookMobile.h"
#include "extension/Facebook/Facebook.h"

namespace fs = std::filesystem;
using engine::social::OSocialFacebookMobile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Runs for the first input only. The home folder is in the environment before the file system
    // starts, and the configuration is set before cacheFileName is asked for.
    static const fs::path file = [] {
        const fs::path home = fs::temp_directory_path() / ("kestrune-fuzz-social-" + std::to_string(::getpid()));
        fs::create_directories(home / "documents");
        ::setenv("KESTRUNE_HOME", home.c_str(), 1);
        engine::core::OFileSystem::init<engine::core::OFileSystemRuntime>();
        // Static, so the document stays alive after the lambda returns.
        static pugi::xml_document config;
        config.load_string(R"(<application><prop name="game-name">Fuzz</prop></application>)");
        engine::core::OConfiguration::init(config);
        return home / "documents" / OSocialFacebookMobile::cacheFileName();
    }();
    std::error_code ec;
    // Clears a ".bad" file left by an earlier input; the error code keeps its absence from
    // throwing.
    fs::remove(file.string() + ".bad", ec);
    {
        // The block closes the stream, so the cache is complete on disk before the social layer is
        // started.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        // The block destroys the social layer before Facebook is reset for the next input.
        auto social = std::make_unique<OSocialFacebookMobile>();
        social->init("4242", "", "", nullptr);
    }
    extension::Facebook::Facebook::reset();
    return 0;
}
