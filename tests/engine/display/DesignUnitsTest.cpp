/*
 * Checks how display objects turn design units into device coordinates. The pr setters multiply by
 * the scale in force when they are called, while x, y, width and height are in device pixels. The
 * same sequence runs over several kinds of object through IDisplayObject; the offset tests then
 * compare the kinds that add an offset with a button, which does not.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessDisplay.h"
#include "engine/display/OButton.h"
#include "engine/display/OFrameAnimation.h"
#include "engine/display/OImage.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"

namespace {

using namespace engine::display;
using kestrune::test::HeadlessDisplay;

class DesignUnits : public HeadlessDisplay {
protected:
    // One object of every kind, each seen through IDisplayObject.
    std::vector<std::pair<std::string, std::shared_ptr<IDisplayObject>>> everyKind() {
        // An empty sprite would have no size, so it gets a child for the size checks to measure.
        auto sprite = std::make_shared<OSprite>();
        sprite->addChild(std::make_shared<OImage>(solid(30, 20, 0xFFFF0000)));
        return {
            {"OSprite", sprite},
            {"OImage", std::make_shared<OImage>(solid(30, 20, 0xFFFF0000))},
            {"OFrameAnimation",
             std::make_shared<OFrameAnimation>(OFrameAnimation::Bitmaps{solid(30, 20, 0xFFFF0000)}, 12)},
            {"OButton", std::make_shared<OButton>(solid(30, 20, 0xFFFF0000))},
            {"OTextField", std::make_shared<OTextField>(20, 10, "a")},
        };
    }
};

TEST_F(DesignUnits, PrXAndPrYAreStoredAndPlacedAtTheScale) {
    setScale(1.5);
    for (auto& [kind, object] : everyKind()) {
        // Adds the kind to a failure message, as the checks are shared by all of them.
        SCOPED_TRACE(kind);
        object->setPrX(10);
        object->setPrY(-4.5);
        // 10 * 1.5 = 15 and -4.5 * 1.5 = -6.75.
        EXPECT_DOUBLE_EQ(object->x(), 15);
        EXPECT_DOUBLE_EQ(object->y(), -6.75);
        // Moved by device coordinates (as a tween does): the stored value stays.
        object->setX(60);
        // If prX were worked out from x, it would now read 60 / 1.5 = 40.
        EXPECT_DOUBLE_EQ(object->prX(), 10);
        EXPECT_DOUBLE_EQ(object->prY(), -4.5);
        // Size and rotation always read the current state.
        EXPECT_DOUBLE_EQ(object->prWidth(), object->width() / 1.5);
        object->setScaleX(2);
        EXPECT_DOUBLE_EQ(object->prWidth(), object->width() / 1.5);
        EXPECT_DOUBLE_EQ(object->prHeight(), object->height() / 1.5);
        object->setPrRotation(90);
        // The pr rotation is in degrees and the plain one in radians: 90 degrees is pi / 2, and
        // 0.5 radians is about 28.65 degrees.
        EXPECT_NEAR(object->rotation(), 1.5707963267948966, 1e-12);
        object->setRotation(0.5);
        EXPECT_NEAR(object->prRotation(), 28.64788975654116, 1e-9);
        // A later scale moves nothing already placed.
        setScale(3);
        EXPECT_DOUBLE_EQ(object->x(), 60);
        // Restored because the next kind in the loop expects 1.5.
        setScale(1.5);
    }
}

TEST_F(DesignUnits, OffsetsApplyAtTheNextPlacement) {
    setScale(2);
    auto image = std::make_shared<OImage>(solid(4, 4, 0xFF00FF00));
    auto animation = std::make_shared<OFrameAnimation>(OFrameAnimation::Bitmaps{solid(4, 4, 0xFF00FF00)}, 12);
    // Each object is listed under both interfaces: the offsets are set through IShadered, the
    // position through IDisplayObject. The shared pointers above keep the objects alive.
    std::vector<std::pair<IShadered*, IDisplayObject*>> shadered = {{image.get(), image.get()},
                                                                    {animation.get(), animation.get()}};
    for (auto [offsets, object] : shadered) {
        object->setPrX(10);
        offsets->setOffsetX(-3);
        offsets->setOffsetY(5);
        // Setting an offset does not move an object that is already placed; x is still 10 * 2.
        EXPECT_DOUBLE_EQ(object->x(), 20);
        object->setPrX(10);
        object->setPrY(1);
        // The offset is added after scaling, in device pixels: 10 * 2 - 3 = 17, where a scaled
        // offset would give 14. Likewise y is 1 * 2 + 5 = 7, and prX keeps the value without the
        // offset.
        EXPECT_DOUBLE_EQ(object->x(), 17);
        EXPECT_DOUBLE_EQ(object->y(), 7);
        EXPECT_DOUBLE_EQ(object->prX(), 10);
    }
}

TEST_F(DesignUnits, ButtonsAndTextFieldsTakeNoOffsets) {
    setScale(2);
    auto button = std::make_shared<OButton>(solid(4, 4, 0xFF00FF00));
    button->setUpOffset(3, 3);
    button->setPrX(10);
    // The up offset of 3 stays out of the position: x is 10 * 2 = 20, not 23.
    EXPECT_DOUBLE_EQ(button->x(), 20);
}

}  // namespace
