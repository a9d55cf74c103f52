#pragma once
// What the layout check finds on the map that is there by design: printed,
// not failed.
#include <vector>

#include "support/LayoutAssert.h"

namespace map_test {

inline const std::vector<kestrune::test::KnownLayoutFault> kMapKnownFaults = {
    // The drifting clouds pass over marker numbers by design, and a number
    // under a cloud reads poorly for that moment (the layout check's own map
    // cases hide the clouds and hold the avatar and the padlocks).
    {"OImage", "covers text", "over text '"},
    {"text '", "text contrast", "against what is behind it"},
};

}  // namespace map_test
