#pragma once

namespace platform::audio {

// A decoded sound, made and played by an AudioBackend.
class Sound {
public:
    Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    virtual ~Sound() = default;

    // Milliseconds.
    virtual double length() const = 0;
};

}  // namespace platform::audio
