/*
 * Finds the folder for user data and the folder with the application's content. Each lookup tries
 * an environment variable first, then falls back on SDL or the file system, and trims a trailing
 * separator from what they give.
 */
#include "platform/runtime/Folders.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace platform::runtime {

namespace fs = std::filesystem;

namespace {

std::string envOf(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

fs::path withoutTrailingSeparator(fs::path p) {
    // "a/b/" becomes "a/b"; a root such as "/" stays as it is.
    if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
    return p;
}

bool isDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

}  // namespace

fs::path Folders::userDataDir() {
    std::string home = envOf("KESTRUNE_HOME");
    if (!home.empty()) {
        fs::path p = withoutTrailingSeparator(fs::absolute(home));
        std::error_code ec;
        fs::create_directories(p, ec);
        return p;
    }
    char* pref = SDL_GetPrefPath("Corvantis", "Kestrune");
    if (!pref) return {};
    fs::path p = withoutTrailingSeparator(pref);
    SDL_free(pref);
    return p;
}

fs::path Folders::appDir() {
    std::string set = envOf("KESTRUNE_APP_DIR");
    if (!set.empty()) return withoutTrailingSeparator(fs::absolute(set));

    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    if (!ec && isDir(cwd / "content")) return cwd / "content";
    if (char* base = SDL_GetBasePath()) {
        fs::path dir = withoutTrailingSeparator(base);
        SDL_free(base);
        // At most five folders are tried. An executable in /a/b looks in /a/b, /a and /, where the
        // root check ends the climb because the root is its own parent.
        for (int up = 0; up < 5 && !dir.empty(); ++up) {
            if (isDir(dir / "content")) return dir / "content";
            if (dir == dir.root_path()) break;
            dir = dir.parent_path();
        }
    }
    return (ec ? fs::path(".") : cwd) / "content";
}

}  // namespace platform::runtime
