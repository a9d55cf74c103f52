#pragma once
#include <cstdint>

#include "platform/display/Point.h"

namespace engine::utils::scrollview {

// One finger of a scrolled view, in design units from the design area's
// top-left corner. `point` holds the same coordinates as stageX and stageY.
class Touch {
public:
    Touch() = default;
    Touch(std::int32_t id, double x, double y) : touchPointID(id) { setTo(x, y); }

    void setTo(double x, double y) {
        stageX = x;
        stageY = y;
        point = {x, y};
    }

    std::int32_t touchPointID = 0;
    double stageX = 0;
    double stageY = 0;
    platform::display::Point point;
};

}  // namespace engine::utils::scrollview
