#pragma once
#include <filesystem>

namespace platform::runtime {

// Where the application's files and the player's files live.
class Folders {
public:
    Folders() = delete;

    // KESTRUNE_HOME when set, else SDL's per-user folder for Corvantis/Kestrune;
    // created when missing. Empty when neither can be had.
    static std::filesystem::path userDataDir();
    // KESTRUNE_APP_DIR when set, else the first "content" folder found in the
    // current folder or up to a few levels above the executable, else
    // "content" in the current folder.
    static std::filesystem::path appDir();
};

}  // namespace platform::runtime
