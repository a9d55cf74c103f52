#pragma once
#include <cstdlib>
#include <string>

namespace kestrune::test {

// The folder for pictures that people look at after a run.
inline std::string outputDir() {
    const char* out = std::getenv("KESTRUNE_TEST_OUT");
    return out ? out : ".";
}

// The tests' own source folder (fixtures live beside the tests), wherever
// the build folder is.
std::string sourceDir();

// What every test starts from; the platform's services reset unless a layer
// above installs its own.
void setStartState(void (*restore)());

}  // namespace kestrune::test
