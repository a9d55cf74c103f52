#pragma once
#include <functional>

#include "platform/display/Point.h"

namespace engine::animation {
class Juggler;
}

namespace engine::display {

// Engine-internal: what the display objects read of the application root and
// of the engine. The engine wires each source at start-up (the application's
// scale, frame rate and position, and the engine's main juggler); until then
// the scale is 1, the frame rate 60, the root at (0, 0) and there is no
// main juggler.
class DisplayHost {
public:
    DisplayHost() = delete;

    // Device pixels per design unit.
    static double scale();
    // The stage's frame rate.
    static double frameRate();
    // The application root's position in device pixels (the letterbox offsets).
    static platform::display::Point rootPosition();
    // The main juggler; null when none is wired.
    static animation::Juggler* mainJuggler();

    static void setScaleSource(std::function<double()> source);
    static void setFrameRateSource(std::function<double()> source);
    static void setRootPositionSource(std::function<platform::display::Point()> source);
    static void setMainJugglerSource(std::function<animation::Juggler*()> source);
    // Back to the defaults above.
    static void reset();
};

}  // namespace engine::display
