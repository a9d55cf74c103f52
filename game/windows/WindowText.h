#pragma once
#include <string>

#include "engine/display/IDisplayObject.h"
#include "engine/localize/OLocalizer.h"
#include "engine/localize/OText.h"
#include "platform/display/DisplayObject.h"

namespace game::windows {

// The localised text of `id` in the current language.
inline std::string text(const std::string& id) { return engine::localize::OLocalizer::getString(id)->str(); }

// Places a description object at design units (x, y).
inline void setPr(platform::display::DisplayObject& d, double x, double y) {
    if (auto* o = dynamic_cast<engine::display::IDisplayObject*>(&d)) {
        o->setPrX(x);
        o->setPrY(y);
    }
}

}  // namespace game::windows
