/*
 * Checks the geometry of display objects without drawing: bounds, coordinate conversion, hit tests
 * and properties set by name. Each test builds a small tree, sets transforms and compares the
 * results with values worked out by hand. Bounds are always relative to a chosen space, so the
 * same quad gives different rectangles for itself, its parent, a sibling and the outermost space.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

using namespace platform::display;

namespace {

void expectRect(const Rectangle& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}

TEST(Geometry, BoundsFollowScalePivotRotationAndTargetSpace) {
    auto outer = std::make_shared<Sprite>();
    outer->setX(100);
    outer->setScaleX(2);
    auto quad = std::make_shared<Quad>(10, 20);
    quad->setPivotX(5);
    quad->setPivotY(10);
    quad->setX(30);
    quad->setY(40);
    outer->addChild(quad);

    // The pivot (5, 10) is placed at (30, 40), so the quad starts at (25, 30) in its parent. A
    // null target adds the parent's own transform: x is 100 + 2 * 25 = 150 and the width doubles
    // to 20.
    expectRect(quad->getBounds(quad.get()), 0, 0, 10, 20);
    expectRect(quad->bounds(), 25, 30, 10, 20);
    expectRect(quad->getBounds(nullptr), 150, 30, 20, 20);
    expectRect(outer->bounds(), 150, 30, 20, 20);

    quad->setRotation(std::numbers::pi / 2);  // a quarter turn about the pivot
    // Turning swaps the half extents 5 and 10 around (30, 40), so x runs from 20 to 40 and y from
    // 35 to 45. The width property follows these bounds, not the unrotated size.
    expectRect(quad->bounds(), 20, 35, 20, 10);
    EXPECT_NEAR(quad->width(), 20, 1e-9);

    // Bounds of one object in the space of a sibling.
    auto other = std::make_shared<Quad>(1, 1);
    other->setX(20);
    other->setY(35);
    outer->addChild(other);
    // The sibling's origin is the corner (20, 35) of those bounds, so they start at zero in its
    // space.
    expectRect(quad->getBounds(other.get()), 0, 0, 20, 10);

    Point g = quad->localToGlobal({0, 0});
    Point back = quad->globalToLocal(g);
    EXPECT_NEAR(back.x, 0, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(Geometry, SettingWidthScalesAndSkewShears) {
    Quad q(10, 20);
    q.setWidth(30);
    // The scale is the wanted size over the current one: 30 / 10 and 10 / 20.
    EXPECT_DOUBLE_EQ(q.scaleX(), 3);
    q.setHeight(10);
    EXPECT_DOUBLE_EQ(q.scaleY(), 0.5);

    // Skew turns an axis: skewX turns the y axis, skewY the x axis.
    Quad s(10, 10);
    s.setSkewX(std::numbers::pi / 4);
    // The y axis turns by 45 degrees and keeps its length, so (0, 10) moves to about (-7.07,
    // 7.07), while points on the x axis stay put.
    Point p = s.transformationMatrix().transform(0, 10);
    EXPECT_NEAR(p.x, -10 * std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(p.y, 10 * std::sqrt(0.5), 1e-9);
    p = s.transformationMatrix().transform(10, 0);
    EXPECT_NEAR(p.x, 10, 1e-9);
    EXPECT_NEAR(p.y, 0, 1e-9);
}

TEST(Geometry, HitTestsUnderTransformsAndTouchFlags) {
    auto root = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    child->setX(50);
    child->setY(50);
    child->setRotation(std::numbers::pi / 4);
    auto quad = std::make_shared<Quad>(20, 20);
    child->addChild(quad);
    root->addChild(child);

    // (50, 60) lies inside the turned quad, (65, 52) does not.
    EXPECT_EQ(root->hitTest({50, 60}, true), quad.get());
    EXPECT_EQ(root->hitTest({65, 52}, true), nullptr);
    // Edges: left and top inside, right and bottom outside (in local space).
    EXPECT_EQ(quad->hitTest({0, 0}), quad.get());
    EXPECT_EQ(quad->hitTest({20, 10}), nullptr);

    struct Case {
        const char* what;
        void (*apply)(DisplayObject&);
    };
    const Case cases[] = {
        {"invisible", [](DisplayObject& o) { o.setVisible(false); }},
        {"untouchable", [](DisplayObject& o) { o.setTouchable(false); }},
        {"transparent", [](DisplayObject& o) { o.setAlpha(0); }},
    };
    for (const Case& c : cases) {
        // Each flag is tried on the quad and on its parent, since a flag on an ancestor must block
        // the touch too. Resetting all three afterwards keeps the cases independent.
        for (DisplayObject* o : {static_cast<DisplayObject*>(quad.get()), static_cast<DisplayObject*>(child.get())}) {
            c.apply(*o);
            EXPECT_EQ(root->hitTest({50, 60}, true), nullptr) << c.what;
            EXPECT_NE(root->hitTest({50, 60}, false), nullptr) << c.what << " still counts outside touches";
            o->setVisible(true);
            o->setTouchable(true);
            o->setAlpha(1);
        }
    }

    child->setMouseChildren(false);
    // With mouse children off, a hit on the quad is reported as a hit on its container.
    EXPECT_EQ(root->hitTest({50, 60}, true), child.get());

    // A clip rectangle limits hits and bounds.
    auto clipped = std::make_shared<Sprite>();
    auto big = std::make_shared<Quad>(100, 100);
    clipped->addChild(big);
    clipped->setClipRect(Rectangle{10, 10, 20, 20});
    EXPECT_EQ(clipped->hitTest({15, 15}, true), big.get());
    // The point lies inside the big quad but outside the clip, which runs from 10 to 30.
    EXPECT_EQ(clipped->hitTest({50, 50}, true), nullptr);
    expectRect(clipped->getBounds(clipped.get()), 10, 10, 20, 20);
}

TEST(Geometry, PropertiesByName) {
    Quad q(10, 10);
    // 0.25 is exact in binary and within the range of alpha, so one value fits all these
    // properties.
    for (const char* name : {"x", "y", "scaleX", "scaleY", "alpha", "rotation", "pivotX", "pivotY", "skewX", "skewY"}) {
        ASSERT_TRUE(q.hasProperty(name)) << name;
        EXPECT_TRUE(q.setProperty(name, 0.25)) << name;
        EXPECT_DOUBLE_EQ(q.getProperty(name), 0.25) << name;
    }
    // Uses a fresh quad because width depends on the scale, rotation and skew just set on q.
    Quad w(10, 10);
    EXPECT_TRUE(w.setProperty("width", 40));
    EXPECT_DOUBLE_EQ(w.getProperty("width"), 40);
    EXPECT_DOUBLE_EQ(w.scaleX(), 4);
    // An unknown name throws nothing: it reports false when tested or set, and NaN when read.
    EXPECT_FALSE(q.hasProperty("prX"));
    EXPECT_FALSE(q.setProperty("prX", 1));
    EXPECT_TRUE(std::isnan(q.getProperty("prX")));
    // Alpha is limited to 1 when set by name as well.
    q.setProperty("alpha", 3);
    EXPECT_DOUBLE_EQ(q.alpha(), 1);
}

}  // namespace
