#pragma once
#include <string>

#include "engine/gui/OWindow.h"

namespace engine::develop {

// Builds the screen it names and disposes itself as soon as it is inited.
// The windows snapshot makes one per screen.
class EmptyWindow : public gui::OWindow {
    O_CLASS(engine::develop, EmptyWindow)
public:
    explicit EmptyWindow(std::string window = {}) : OWindow(std::move(window)) {}
    void init() override { dispose(); }
};

}  // namespace engine::develop
