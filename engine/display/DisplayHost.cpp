/*
 * Keeps four replaceable callbacks in one shared static record and asks them afresh on every read,
 * so a changed scale or frame rate shows at once. A callback that is not set yields a default.
 */
#include "engine/display/DisplayHost.h"

#include <utility>

namespace engine::display {

namespace {
struct Sources {
    std::function<double()> scale;
    std::function<double()> frameRate;
    std::function<platform::display::Point()> rootPosition;
    std::function<animation::Juggler*()> juggler;
};

// Built on first use, so it is ready even when called while another file's statics are being
// initialised.
Sources& sources() {
    static Sources s;
    return s;
}
}  // namespace

double DisplayHost::scale() {
    auto& s = sources();
    double v = s.scale ? s.scale() : 1.0;
    // Zero, negative and NaN results become 1, which keeps divisions by the scale, as in
    // DesignUnitObject, well defined.
    return v > 0 ? v : 1.0;
}

double DisplayHost::frameRate() {
    auto& s = sources();
    double v = s.frameRate ? s.frameRate() : 60.0;
    return v > 0 ? v : 60.0;
}

platform::display::Point DisplayHost::rootPosition() {
    auto& s = sources();
    return s.rootPosition ? s.rootPosition() : platform::display::Point{};
}

animation::Juggler* DisplayHost::mainJuggler() {
    auto& s = sources();
    return s.juggler ? s.juggler() : nullptr;
}

void DisplayHost::setScaleSource(std::function<double()> source) { sources().scale = std::move(source); }
void DisplayHost::setFrameRateSource(std::function<double()> source) { sources().frameRate = std::move(source); }
void DisplayHost::setRootPositionSource(std::function<platform::display::Point()> source) {
    sources().rootPosition = std::move(source);
}
void DisplayHost::setMainJugglerSource(std::function<animation::Juggler*()> source) {
    sources().juggler = std::move(source);
}

// Also destroys the stored callables together with whatever they captured.
void DisplayHost::reset() { sources() = Sources{}; }

}  // namespace engine::display
