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

}  // namespace kestrune::test
