#pragma once
#include "engine/display/OButton.h"
#include "platform/display/TextField.h"

namespace game::windows {

// Keeps a button's caption on one line, shrinking it to fit the button.
inline void fitButtonLabel(engine::display::OButton* button) {
    if (!button || !button->contents()) return;
    auto& contents = *button->contents();
    for (int i = 0; i < contents.numChildren(); ++i)
        if (auto* label = dynamic_cast<platform::display::TextField*>(contents.getChildAt(i).get())) {
            label->setWordWrap(false);
            label->setAutoScale(true);
        }
}

}  // namespace game::windows
