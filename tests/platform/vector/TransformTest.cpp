/*
 * Feeds transform strings to parseTransform and checks either the matrix it returns or its
 * refusal. Accepted lists are compared field by field with a tolerance, and malformed ones must
 * yield an empty optional.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/vector/Transform.h"

namespace {

using platform::display::Matrix;
using platform::vector::parseTransform;

// The tolerance is needed because the cosine of 90 degrees comes out near 6e-17 in floating point,
// not 0.
void expectNear(const Matrix& m, const Matrix& e, const char* text) {
    EXPECT_NEAR(m.a, e.a, 1e-12) << text;
    EXPECT_NEAR(m.b, e.b, 1e-12) << text;
    EXPECT_NEAR(m.c, e.c, 1e-12) << text;
    EXPECT_NEAR(m.d, e.d, 1e-12) << text;
    EXPECT_NEAR(m.tx, e.tx, 1e-12) << text;
    EXPECT_NEAR(m.ty, e.ty, 1e-12) << text;
}

TEST(VectorTransform, ReadsTransformLists) {
    // A rotation about a point leaves that point in place: for rotate(90 10 0), x is 0*10 + 10 =
    // 10 and y is 1*10 - 10 = 0.
    const struct {
        const char* text;
        Matrix expected;
    } cases[] = {
        {"", {}},
        {"  ", {}},
        {"translate(10)", {1, 0, 0, 1, 10, 0}},
        {"translate(10,-5.5)", {1, 0, 0, 1, 10, -5.5}},
        {"scale(2)", {2, 0, 0, 2, 0, 0}},
        {"scale(2 3)", {2, 0, 0, 3, 0, 0}},
        {"matrix(1 2 3 4 5 6)", {1, 2, 3, 4, 5, 6}},
        {"rotate(90)", {0, 1, -1, 0, 0, 0}},
        {"rotate(90 10 0)", {0, 1, -1, 0, 10, -10}},
        {"skewX(45)", {1, 0, 1, 1, 0, 0}},
        {"skewY(45)", {1, 1, 0, 1, 0, 0}},
        // The rightmost applies first.
        {"translate(10 0) scale(2)", {2, 0, 0, 2, 10, 0}},
        {"scale(2),translate(10 0)", {2, 0, 0, 2, 20, 0}},
        {"translate(1e1-2)", {1, 0, 0, 1, 10, -2}},
        {" translate ( 3 , 4 ) ", {1, 0, 0, 1, 3, 4}},
    };
    for (const auto& c : cases) {
        const auto m = parseTransform(c.text);
        // Stops the test before an empty optional would be dereferenced.
        ASSERT_TRUE(m) << c.text;
        expectNear(*m, c.expected, c.text);
    }
}

TEST(VectorTransform, RefusesMalformedLists) {
    // 1e999 is well formed but exceeds the range of a double.
    for (const char* text : {"translate(", "translate(1 2 3)", "scale()", "rotate(1 2)", "spin(3)", "matrix(1 2 3 4 5)",
                             "translate(a)", "translate(1e999)", "(1 2)", "translate(1) junk"}) {
        EXPECT_FALSE(parseTransform(text)) << text;
    }
}

}  // namespace
