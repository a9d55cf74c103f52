/*
 * Compares the built-in easing curves with a table of sample values, then exercises the registry
 * that maps names to functions. The curves are looked up by name, the way a tween selects them.
 * The last part checks that the class itself cannot be constructed.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/animation/Transitions.h"
#include "engine/errors/AbstractClassError.h"

using engine::animation::Transitions;

TEST(Transitions, EasingValuesAtSamplePoints) {
    struct Case {
        // Refers to the constant's own string, which outlives the table.
        const std::string& name;
        std::array<double, 5> values;  // at 0, 0.2, 0.5, 0.7, 1
    };
    // The combined curves join two half-size ones. EASE_IN at 0.2 is 0.2^3 = 0.008; EASE_IN_OUT at
    // 0.2 is half of EASE_IN at 0.4, 0.5 * 0.064 = 0.032; EASE_OUT_IN there is half of EASE_OUT at
    // 0.4, 0.5 * 0.784 = 0.392. Back and elastic curves may leave the range 0 to 1, but start at 0
    // and end at 1.
    const Case cases[] = {
        {Transitions::LINEAR, {0.0, 0.2, 0.5, 0.7, 1.0}},
        {Transitions::EASE_IN, {0.0, 0.008, 0.125, 0.343, 1.0}},
        {Transitions::EASE_OUT, {0.0, 0.488, 0.875, 0.973, 1.0}},
        {Transitions::EASE_IN_OUT, {0.0, 0.032, 0.5, 0.892, 1.0}},
        {Transitions::EASE_OUT_IN, {0.0, 0.392, 0.5, 0.532, 1.0}},
        {Transitions::EASE_IN_BACK, {0.0, -0.04645056, -0.0876975, 0.09286774, 1.0}},
        {Transitions::EASE_OUT_BACK, {0.0, 0.70580224, 1.0876975, 1.08019954, 1.0}},
        {Transitions::EASE_IN_OUT_BACK, {0.0, -0.04967584, 0.5, 1.01451376, 1.0}},
        {Transitions::EASE_OUT_IN_BACK, {0.0, 0.51451376, 0.5, 0.45032416, 1.0}},
        {Transitions::EASE_IN_ELASTIC, {0.0, -0.001953125, -0.015625, 0.125, 1.0}},
        {Transitions::EASE_OUT_ELASTIC, {0.0, 1.125, 1.015625, 1.00390625, 1.0}},
        {Transitions::EASE_IN_OUT_ELASTIC, {0.0, 0.0078125, 0.5, 1.015625, 1.0}},
        {Transitions::EASE_OUT_IN_ELASTIC, {0.0, 0.515625, 0.5, 0.5078125, 1.0}},
        {Transitions::EASE_IN_BOUNCE, {0.0, 0.06, 0.234375, 0.319375, 1.0}},
        {Transitions::EASE_OUT_BOUNCE, {0.0, 0.3025, 0.765625, 0.930625, 1.0}},
        {Transitions::EASE_IN_OUT_BOUNCE, {0.0, 0.11375, 0.5, 0.955, 1.0}},
        {Transitions::EASE_OUT_IN_BOUNCE, {0.0, 0.455, 0.5, 0.61375, 1.0}},
    };
    const double at[] = {0.0, 0.2, 0.5, 0.7, 1.0};
    for (const Case& c : cases) {
        auto f = Transitions::getTransition(c.name);
        // Stops here on an unknown name, because calling an empty function would throw.
        ASSERT_TRUE(f) << c.name;
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(f(at[i]), c.values[i], 1e-9) << c.name << " at " << at[i];
    }
}

TEST(Transitions, RegistryAndConstruction) {
    // An unknown name yields an empty function, not an exception.
    EXPECT_FALSE(Transitions::getTransition("noSuchEasing"));
    Transitions::registerTransition("square", [](double t) { return t * t; });
    EXPECT_DOUBLE_EQ(Transitions::getTransition("square")(0.5), 0.25);
    // Registering a name again replaces its function: at 0.5 the result drops from 0.25 to 0.0625.
    Transitions::registerTransition("square", [](double t) { return t * t * t * t; });
    EXPECT_DOUBLE_EQ(Transitions::getTransition("square")(0.5), 0.0625);

    // A plain try block, because the message and the error id are checked as well as the type.
    try {
        Transitions t;
        FAIL();
    } catch (const engine::errors::AbstractClassError& e) {
        EXPECT_STREQ(e.what(), "Cannot instantiate abstract class");
        EXPECT_EQ(e.errorID(), 0);
    }
}
