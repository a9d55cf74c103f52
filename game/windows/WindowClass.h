#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/gui/OWindow.h"
#include "engine/utils/Callback.h"

namespace game::windows {

// A window class as the window manager handles it: its name, how to make one
// from up to four arguments, an instance test and its preset tag.
//
// A class makes itself from arguments through a static make(const Args&) when
// it has one; otherwise it is made without arguments. Its tag is a static
// string member WindowParams naming one of the application's presets.
struct WindowClass {
    using Args = engine::utils::Args;

    std::string name;
    std::function<std::shared_ptr<engine::gui::OWindow>(const Args&)> create;
    std::function<bool(const engine::gui::OWindow*)> isInstance;
    std::string tag;

    explicit operator bool() const { return static_cast<bool>(create); }
    bool operator==(const WindowClass& o) const { return name == o.name; }

    template <class T>
    static WindowClass of() {
        WindowClass c;
        c.name = T::className();
        c.create = [](const Args& args) -> std::shared_ptr<engine::gui::OWindow> {
            if constexpr (requires { T::make(args); })
                return T::make(args);
            else
                return engine::gui::OWindow::create<T>();
        };
        c.isInstance = [](const engine::gui::OWindow* w) { return dynamic_cast<const T*>(w) != nullptr; };
        if constexpr (requires { T::WindowParams; }) c.tag = T::WindowParams;
        return c;
    }
};

}  // namespace game::windows
