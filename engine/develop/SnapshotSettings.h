#pragma once
#include <string>
#include <vector>

namespace engine::develop {

// How the windows snapshot draws and writes the atlases.
class SnapshotSettings {
public:
    static inline const std::string TYPE_PNG = "png";
    static inline const std::string TYPE_JPG_PLUS_MASK = "jpg+mask";

    // A scale that is not a number or not above 0 becomes 1; an unknown type "png".
    explicit SnapshotSettings(double scale = 1, bool hd = false, bool square = false, bool mixing = false,
                              std::string type = TYPE_PNG, std::vector<std::string> screenList = {});

    double scale;
    // Largest atlas side 4096 instead of 2048, and "~hd" after the folder names.
    bool hd;
    bool square;
    // PNG atlases: fully transparent black pixels are written as transparent grey.
    bool mixing;
    std::string type;
    // The screens to write; empty: every described screen.
    std::vector<std::string> screenList;

    // The scale as written in folder names: "2", "1.5".
    std::string scaleText() const;
    // "textures/" + window + "@" + scale text + "x", with "~hd" when set.
    std::string folderOf(const std::string& windowId) const;
};

}  // namespace engine::develop
