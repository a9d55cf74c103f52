#pragma once

namespace gui::shaders {

// The game's named text effects.
class TextShaders {
public:
    TextShaders() = delete;

    // Registers all eleven, replacing what is registered under their names.
    static void registerAll();
};

}  // namespace gui::shaders
