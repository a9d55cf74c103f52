#pragma once
// A finger on the glass for game tests: taps and drags arrive as the device's
// own touch events and go through the same input path as a player's.
#include <SDL.h>

#include <cmath>
#include <cstdint>

#include "GameFixture.h"
#include "platform/display/DisplayObject.h"

namespace shell_test {

class Finger {
public:
    explicit Finger(Game& game) : mGame(game) {}

    // Stage pixels.
    void down(double x, double y) { push(SDL_FINGERDOWN, x, y); }
    void move(double x, double y) { push(SDL_FINGERMOTION, x, y); }
    void up(double x, double y) { push(SDL_FINGERUP, x, y); }

    void tap(double x, double y) {
        down(x, y);
        mGame.frames(2);
        up(x, y);
        mGame.frames(2);
        ++mFinger;
    }

    // A press that moves in `steps` frames from one point to another.
    void drag(double x0, double y0, double x1, double y1, int steps = 12) {
        down(x0, y0);
        mGame.frames(1);
        for (int i = 1; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            move(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
            mGame.frames(1);
        }
        up(x1, y1);
        mGame.frames(2);
        ++mFinger;
    }

    // The middle of an object on the stage; false when it is not on it.
    static bool centre(const platform::display::DisplayObject* object, double& x, double& y) {
        if (!object || !object->stage()) return false;
        auto r = object->getBounds(object->stage());
        if (!(r.width > 0 && r.height > 0)) return false;
        x = r.x + r.width / 2;
        y = r.y + r.height / 2;
        return true;
    }

    bool tapOn(const platform::display::DisplayObject* object) {
        double x = 0, y = 0;
        if (!centre(object, x, y)) return false;
        tap(x, y);
        return true;
    }

private:
    void push(std::uint32_t type, double x, double y) {
        auto* engine = mGame.entry->engine();
        const auto& stage = engine->framework()->stage();
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = mFinger;
        e.tfinger.x = static_cast<float>(x / stage.stageWidth());
        e.tfinger.y = static_cast<float>(y / stage.stageHeight());
        e.tfinger.pressure = type == SDL_FINGERUP ? 0.f : 1.f;
        SDL_PushEvent(&e);
    }

    Game& mGame;
    std::int64_t mFinger = 1;
};

}  // namespace shell_test
