#pragma once
// Checks what a player sees of a part of the display tree, from the tree and
// from renders of the stage:
// - "inside the stage": every visible element lies inside the stage;
// - "text fits its box": a text field's lines fit its box, and a box made for
//   one line shows one line;
// - "text contrast": the text's ink stands out from the pixels behind it at
//   3:1 or more;
// - "covers text": no element drawn later hides part of a text;
// - "inside its panel": a button drawn over a panel lies wholly inside it
//   (a frame may also hold every button of the part, over it or not);
// - a dialog of the native overlay: its parts lie inside the stage, its
//   texts fit their fields, and it leaves the screen's title clear.
#include <functional>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/NativeObject.h"
#include "platform/display/Stage.h"

namespace kestrune::test {

struct LayoutFault {
    std::string element;
    std::string rule;
    std::string detail;
};

struct LayoutPanel {
    const platform::display::DisplayObject* panel = nullptr;
    // Every button of the part belongs inside, not only those over it.
    bool holdsEveryButton = false;
};

struct LayoutScene {
    platform::display::Stage* stage = nullptr;
    // The part that is checked (a screen or a pop-up); elements elsewhere on
    // the stage count only as what may cover its text.
    platform::display::DisplayObject* root = nullptr;
    // A name for an element, empty when it has none of its own.
    std::function<std::string(const platform::display::DisplayObject*)> name;
    // Subtrees whose content may lie partly or wholly off the stage (scrolling
    // content, drifting decoration); their texts are still checked while shown.
    std::vector<const platform::display::DisplayObject*> mayLeaveStage;
    // Scrolling content that passes under fixed overlays (a map under its
    // head-up display): its texts may be covered by what lies outside it, not
    // by its own elements.
    std::vector<const platform::display::DisplayObject*> mayPassUnder;
    // Subtrees left out of every rule.
    std::vector<const platform::display::DisplayObject*> skip;
    // Panels and frames that hold the buttons drawn over them.
    std::vector<LayoutPanel> panels;
    // A dialog on the native overlay, above the part; and what of the part it
    // must not lie over (the screen's title).
    const platform::display::NativeObject* native = nullptr;
    std::vector<const platform::display::DisplayObject*> keepClear;
    double minContrast = 3.0;
};

std::vector<LayoutFault> checkLayout(const LayoutScene& scene);

// One line per fault: "<where>: <element>: <rule> (<detail>)".
std::string describe(const std::vector<LayoutFault>& faults, const std::string& where);

// WCAG contrast ratio of two straight-alpha 0xAARRGGBB colours taken as opaque.
double contrastRatio(std::uint32_t a, std::uint32_t b);

}  // namespace kestrune::test
