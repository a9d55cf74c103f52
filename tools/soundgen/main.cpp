// Writes the game's generated sounds as WAV files.
//   soundgen OUT_DIR [NAME...]   every recipe, or only the named ones
//   soundgen --list              the recipes
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/soundgen/Recipes.h"
#include "tools/soundgen/Wav.h"

using namespace tools::soundgen;

// Exit status is 2 for a missing argument or unknown recipe name, 1 if a file could not be
// written, 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [NAME...] | --list\n", argv[0]);
        return 2;
    }
    const std::string first = argv[1];
    if (first == "--list") {
        for (const Recipe& r : recipes()) std::printf("%s\t%s\n", r.name.c_str(), r.description.c_str());
        return 0;
    }
    std::vector<const Recipe*> chosen;
    // Resolves every name before touching the disk, so one misspelt name stops the run with
    // nothing written.
    for (int i = 2; i < argc; ++i) {
        const Recipe* r = findRecipe(argv[i]);
        if (!r) {
            std::fprintf(stderr, "soundgen: no recipe named \"%s\"\n", argv[i]);
            return 2;
        }
        chosen.push_back(r);
    }
    // Still empty only when no names were given, since an unknown one has already returned.
    if (chosen.empty())
        for (const Recipe& r : recipes()) chosen.push_back(&r);

    std::error_code ec;
    // With ec this reports an error instead of throwing; a directory that could not be created
    // then surfaces as failed writes below.
    std::filesystem::create_directories(first, ec);
    int failures = 0;
    for (const Recipe* r : chosen) {
        const std::string path = (std::filesystem::path(first) / (r->name + ".wav")).string();
        if (!writeWav(path, r->make())) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            // Carries on, so one bad file does not keep the remaining sounds from being written.
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
