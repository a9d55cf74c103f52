#pragma once
#include <memory>
#include <string>

#include "platform/runtime/Clock.h"
#include "platform/runtime/WallClock.h"

namespace platform::runtime {

struct RuntimeOptions {
    int width = 640;
    int height = 960;
    std::string title = "Kestrune";
    // Offscreen video (OpenGL through Mesa) and dummy audio, whatever the environment says.
    bool headless = false;
    double frameRate = 60;
    // Loop and timer time base; a steady clock when empty.
    std::shared_ptr<Clock> clock;
    // Calendar time; the system's when empty.
    std::shared_ptr<WallClock> wallClock;
};

}  // namespace platform::runtime
