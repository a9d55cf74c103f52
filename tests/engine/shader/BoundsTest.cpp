#include <gtest/gtest.h>

#include <memory>

#include "engine/shader/Bounds.h"
#include "platform/display/BlurFilter.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/NativeBitmap.h"
#include "platform/display/NativeSprite.h"

using engine::shader::Bounds;
using platform::display::Bitmap;
using platform::display::BlurFilter;
using platform::display::GlowFilter;
using platform::display::NativeBitmap;
using platform::display::NativeSprite;
using platform::display::Rectangle;

namespace {

Rectangle copy(const Bounds& b) { return {b.x, b.y, b.width, b.height}; }

std::shared_ptr<NativeBitmap> picture(int w, int h) {
    return std::make_shared<NativeBitmap>(std::make_shared<Bitmap>(w, h, 0xFF336699));
}

}  // namespace

TEST(Bounds, CornerIsFlooredAndSizeRoundedUpInTheParentsSpace) {
    auto parent = std::make_shared<NativeSprite>();
    auto clip = std::make_shared<NativeSprite>();
    clip->fillRect({0.5, 0.25, 10.2, 4.5}, 0xFF0000);
    clip->setX(2.6);
    clip->setY(-3.2);
    clip->setFilters({std::make_shared<BlurFilter>(4, 4, 1)});  // not counted here
    parent->addChild(clip);

    // (3.1, -2.95, 10.2, 4.5): each value rounded on its own.
    EXPECT_EQ(copy(Bounds::getBoundsV2(*clip, false)), (Rectangle{3, -3, 11, 5}));

    // Scaled by its parent, the clip is measured in the parent's units.
    parent->setScaleX(2);
    auto outer = std::make_shared<NativeSprite>();
    outer->addChild(parent);
    EXPECT_EQ(copy(Bounds::getBoundsV2(*parent, false)), (Rectangle{6, -3, 21, 5}));
}

TEST(Bounds, V2UnitesTheReachOfTheClipAndOfEverythingInsideIt) {
    auto clip = std::make_shared<NativeSprite>();
    auto child = picture(10, 8);
    child->setX(30);  // positions of children play no part in the reach
    auto childBlur = std::make_shared<BlurFilter>(12, 2, 1);
    child->setFilters({childBlur});
    clip->addChild(child);
    auto glow = std::make_shared<GlowFilter>(0xFF0000, 1, 3, 3, 2, 3);
    clip->setFilters({glow});
    clip->setScaleX(2);
    clip->setX(5);
    clip->setY(7);

    // B = (65, 7, 20, 8); the child's reach is taken on its width times the
    // clip's scale, the clip's own on its width (no parent: scale 1).
    Rectangle expected = Rectangle{0, 0, 20, 8}.united(childBlur->reach(20, 8)).united(glow->reach(20, 8));
    expected.x += 65;
    expected.y += 7;
    EXPECT_EQ(copy(Bounds::getBoundsV2(*clip, true)), expected);
    EXPECT_LT(expected.y, 7);  // the glow reaches above
    EXPECT_EQ(copy(Bounds::getBoundsV2(*clip, false)), (Rectangle{65, 7, 20, 8}));
}

TEST(Bounds, V1ChainsTheClipsOwnFiltersAndIgnoresItsChildren) {
    auto clip = std::make_shared<NativeSprite>();
    auto child = picture(20, 10);
    child->setFilters({std::make_shared<BlurFilter>(40, 40, 1)});
    clip->addChild(child);
    auto first = std::make_shared<GlowFilter>(0, 1, 4, 4, 2, 1);
    auto second = std::make_shared<BlurFilter>(6, 6, 1);
    clip->setFilters({first, second});

    const Rectangle r1 = first->reach(20, 10);
    const Rectangle r2 = second->reach(r1.width, r1.height);
    EXPECT_EQ(copy(Bounds::getBoundsV1(*clip)), (Rectangle{0, 0, 20, 10}.united(r1).united(r2)));

    // V2 measures every filter on the clip's own size (and adds the child's reach).
    const Rectangle v2 = copy(Bounds::getBoundsV2(*clip, true));
    EXPECT_NE(v2, copy(Bounds::getBoundsV1(*clip)));
    EXPECT_TRUE(v2.united(child->filters()[0]->reach(20, 10)) == v2);
}

TEST(Bounds, MeasurementsShareOneObject) {
    auto small = picture(4, 4);
    auto large = picture(30, 12);
    large->setX(-2.5);

    Bounds& first = Bounds::getBoundsV2(*small, false);
    const Rectangle kept = copy(first);
    Bounds& second = Bounds::getBoundsV1(*large);

    EXPECT_EQ(&first, &second);
    EXPECT_EQ(kept, (Rectangle{0, 0, 4, 4}));
    EXPECT_EQ(copy(first), (Rectangle{-3, 0, 30, 12}));
}
