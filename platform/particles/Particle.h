#pragma once

namespace platform::particles {

// One particle: where it is, how it looks and how far through its life it is.
// Colour channels are 0..1; scale multiplies the texture's size.
struct Particle {
    virtual ~Particle() = default;

    double x = 0, y = 0;
    double scale = 1;
    double rotation = 0;
    double red = 1, green = 1, blue = 1, alpha = 1;
    double currentTime = 0, totalTime = 1;

    bool alive() const { return currentTime < totalTime; }
};

}  // namespace platform::particles
