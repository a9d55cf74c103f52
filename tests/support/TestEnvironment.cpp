// Every test process runs headless, with the application folder of the source
// tree and its own fresh home folder for documents, storage and cache.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::string& homeToRemove() {
    static std::string path;
    return path;
}

void removeHome() {
    std::error_code ec;
    if (!homeToRemove().empty()) std::filesystem::remove_all(homeToRemove(), ec);
}

struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("KESTRUNE_APP_DIR", KESTRUNE_TEST_APP_DIR, 0);
        setenv("KESTRUNE_TEST_OUT", KESTRUNE_TEST_OUT_DIR, 0);
        if (!getenv("KESTRUNE_HOME")) {
            std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-test-XXXXXX").string();
            if (mkdtemp(pattern.data())) {
                homeToRemove() = pattern;
                setenv("KESTRUNE_HOME", pattern.c_str(), 1);
                atexit(removeHome);
            }
        }
    }
};

const TestEnvironment environment;

}  // namespace
