/*
 * Small windows that let the tests drive the window manager without real game content. The pop-ups
 * name their opening preset in WindowParams and ask for the blocker in init, so each open one adds
 * a use to its count.
 */
#pragma once
#include <string>

#include "engine/gui/OWindow.h"
#include "game/windows/OWPopUp.h"

namespace shell_test {

// Undescribed windows for the window manager's tests.
class TestScreen : public engine::gui::OWindow {
    O_CLASS(tests, TestScreen)
public:
    void init() override { ++inits; }
    int inits = 0;
};

class TestScreenB : public engine::gui::OWindow {
    O_CLASS(tests, TestScreenB)
};

class TestPopup : public game::windows::OWPopUp {
    O_CLASS(tests, TestPopup)
public:
    // Used when openWindow gets no preset; TestPopupB inherits it.
    static inline const std::string WindowParams = "WINDOW_PARAMS_POPUP";
    void init() override {
        OWPopUp::init();
        showBlocker();
    }
    using OWPopUp::clearTimeout;
    using OWPopUp::pendingTimeouts;
    using OWPopUp::setTimeout;
};

class TestPopupB : public TestPopup {
    O_CLASS(tests, TestPopupB)
};

class TestHelp : public game::windows::OWPopUp {
    O_CLASS(tests, TestHelp)
public:
    static inline const std::string WindowParams = "WINDOW_PARAMS_POPUP_SINGLETON";
    void init() override {
        OWPopUp::init();
        showBlocker();
    }
};

// Remembers its arguments.
class TestArgs : public engine::gui::OWindow {
    O_CLASS(tests, TestArgs)
public:
    static inline engine::utils::Args last;
    // Keeps the arguments left after the manager has taken off a preset. They stay in the static
    // after the window has gone.
    static std::shared_ptr<TestArgs> make(const engine::utils::Args& args) {
        last = args;
        return create<TestArgs>();
    }
};

}  // namespace shell_test
