#pragma once
// A render test's assertion: what it shows passes the layout check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LayoutCheck.h"

namespace kestrune::test {

inline void expectLayout(platform::display::Stage& stage, platform::display::DisplayObject* root,
                         const std::string& where,
                         std::vector<const platform::display::DisplayObject*> mayLeaveStage = {}) {
    ASSERT_TRUE(root) << where << ": nothing to check";
    LayoutScene scene;
    scene.stage = &stage;
    scene.root = root;
    scene.mayLeaveStage = std::move(mayLeaveStage);
    const auto faults = checkLayout(scene);
    EXPECT_TRUE(faults.empty()) << describe(faults, where);
}

}  // namespace kestrune::test
