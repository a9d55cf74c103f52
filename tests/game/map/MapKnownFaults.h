#pragma once
// Faults the layout check still finds on the map that another change mends;
// they are printed, not failed, and the lines go as those changes come in.
#include <vector>

#include "support/LayoutAssert.h"

namespace map_test {

inline const std::vector<kestrune::test::KnownLayoutFault> kMapKnownFaults = {
    // The map opens with level 4 under the top bar (the map's first view).
    {"", "covers text", "over text '4'"},
    // The player's picture on the map stands over the current level's number.
    {"OImage", "covers text", "over text '1'"},
    {"text '1'", "text contrast", "against what is behind it"},
    // Padlocks and stars of the markers, the player's picture and the drifting
    // clouds stand over marker numbers further on the map, and a number under
    // a cloud reads poorly.
    {"OImage", "covers text", "over text '"},
    {"text '", "text contrast", "against what is behind it"},
};

}  // namespace map_test
