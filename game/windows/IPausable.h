#pragma once

namespace game::windows {

// A game screen that can open its pause pop-up (the level screen, the bonus game).
class IPausable {
public:
    virtual ~IPausable() = default;
    virtual void openPause() = 0;
};

}  // namespace game::windows
