// Every test process runs headless, with the application folder of the source
// tree and its own fresh home folder for documents, storage and cache; plain
// http to the loopback is allowed.
#include <dlfcn.h>
#include <glob.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/net/HttpClient.h"
#include "platform/runtime/Services.h"
#include "support/TestEnvironment.h"

std::string kestrune::test::sourceDir() { return KESTRUNE_TEST_SOURCE_DIR; }

namespace {

void (*&startState())() {
    static void (*restore)() = &platform::runtime::Services::reset;
    return restore;
}

// Puts the process back at its start before each test is made.
class StartStateListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { startState()(); }
};

std::string& homeToRemove() {
    static std::string path;
    return path;
}

void removeHome() {
    std::error_code ec;
    if (!homeToRemove().empty()) std::filesystem::remove_all(homeToRemove(), ec);
}

// Mesa keeps state in globals for the whole process. When SDL unloads the GL
// libraries, the leak checker sees that state as lost; loading them up front,
// never to be unloaded, keeps it reachable.
void pinGraphicsLibraries() {
#if defined(__SANITIZE_ADDRESS__)
    for (const char* name : {"libGL.so.1", "libEGL.so.1", "libGLX_mesa.so.0", "libEGL_mesa.so.0", "libGLESv2.so.2"})
        dlopen(name, RTLD_NOW | RTLD_NODELETE);
    glob_t found{};
    if (glob("/usr/lib/*/dri/*_dri.so", 0, nullptr, &found) == 0)
        for (size_t i = 0; i < found.gl_pathc; ++i) dlopen(found.gl_pathv[i], RTLD_NOW | RTLD_NODELETE);
    globfree(&found);
#endif
}

struct TestEnvironment {
    TestEnvironment() {
        pinGraphicsLibraries();
        // Loopback fakes of remote servers speak plain http.
        platform::net::HttpClient::setLoopbackHttpAllowed(true);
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
        ::testing::UnitTest::GetInstance()->listeners().Append(new StartStateListener);
    }
};

const TestEnvironment environment;

}  // namespace

void kestrune::test::setStartState(void (*restore)()) { startState() = restore; }
