#pragma once
#include <memory>
#include <string>

#include "engine/gui/OWindow.h"
#include "engine/utils/Callback.h"

namespace game::libraries {

// A window built from its description screen and never shown: other code
// takes art from it. `window` names the screen (the class's own by default);
// `params` are the extra arguments of the registry, which subclasses read.
class OLibrary : public engine::gui::OWindow {
    O_CLASS(game::libraries, OLibrary)
public:
    using Args = engine::utils::Args;

    explicit OLibrary(std::string window = {}, Args params = {});

    const Args& params() const { return mParams; }

    // Made by the registry from (window, params).
    template <class T>
    static std::shared_ptr<T> makeLibrary(const Args& args) {
        std::string window;
        Args params;
        if (!args.empty())
            if (auto* w = std::any_cast<std::string>(&args[0])) window = *w;
        if (args.size() > 1)
            if (auto* p = std::any_cast<Args>(&args[1])) params = *p;
        return engine::gui::OWindow::create<T>(std::move(window), std::move(params));
    }

private:
    Args mParams;
};

}  // namespace game::libraries
