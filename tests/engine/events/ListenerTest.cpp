#include <gtest/gtest.h>

#include "engine/events/OEventDispatcher.h"

using namespace engine::events;

TEST(Smoke, Builds) {
    OEventDispatcher d;
    int n = 0;
    d.addEventListener("x", Listener("k", [&] { ++n; }));
    d.dispatchEventWith("x");
    EXPECT_EQ(n, 1);
}
