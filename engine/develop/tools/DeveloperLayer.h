#pragma once
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "engine/develop/tools/DeveloperTools.h"

namespace platform::runtime {
class Runtime;
}
namespace platform::display {
class Framework;
class NativeSprite;
class NativeTextField;
}

namespace engine::develop {

class DeveloperGUI;

// The tools of a developer build on the native overlay: the layer itself, the
// measuring grid it draws, the stage keys and pointer it hears, and the
// frame-statistics overlay. All static; one stage at a time.
class DeveloperLayer {
public:
    DeveloperLayer() = delete;

    // Remembers the stage and, with the tools asked for, makes the layer and
    // starts listening to the stage.
    static void init(platform::runtime::Runtime* stage);
    // The display framework is up: the layer goes on its overlay, and the
    // statistics overlay too when asked for.
    static void attach(platform::display::Framework& framework);
    // Stops listening and drops everything (the engine goes).
    static void shutdown();

    static DeveloperGUI* gui();
    static bool active();
    static const DeveloperTools::Grid& grid();
    // The statistics overlay and its text; null without one.
    static platform::display::NativeSprite* stats();
    static std::string statsText();

    // A stage key released (SDL key code and modifiers).
    static void keyUp(SDL_Keycode key, Uint16 mod);
    // Stage-pixel pointer input on the overlay.
    static void pointer(int phase, double x, double y);
    // Maps SDL key codes to the codes the tools know (67, 189, 109, 187, 107, 49..51).
    static int toolsKeyCode(SDL_Keycode key);
    // Writes the console to the clipboard; mails it.
    static void copyLog();
    static void sendLog();

private:
    static void onActivate();
    static void onButton(const std::string& name);
    static void applyKey(int code, bool ctrl);
    static void drawGrid();
    static void drawRect();
    static void drawInfo();
    static void updateStats();
};

}  // namespace engine::develop
