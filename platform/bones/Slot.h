#pragma once
#include <cstdint>
#include <memory>

#include "platform/bones/ArmatureObject.h"

namespace platform::display {
class DisplayObject;
}

namespace platform::bones {

// A slot shows one display object (an image of an atlas region) on its bone.
// The display is drawn `displayScale` times its own size with the pivot at
// the slot's transform; slots are drawn in z order, lowest first.
class Slot : public ArmatureObject {
public:
    explicit Slot(std::string name, std::shared_ptr<display::DisplayObject> display = nullptr);

    const std::shared_ptr<display::DisplayObject>& display() const { return mDisplay; }

    double zOrder() const { return mZ; }
    void setZOrder(double z) { mZ = z; }
    // The z order with the animation's offset, as of the last update.
    double currentZOrder() const;

    double pivotX() const { return mPivotX; }
    double pivotY() const { return mPivotY; }
    void setPivot(double x, double y) {
        mPivotX = x;
        mPivotY = y;
    }
    double displayScale() const { return mDisplayScale; }
    void setDisplayScale(double scale) { mDisplayScale = scale; }
    // Hidden slots stay hidden whatever the animation shows.
    bool visible() const { return mVisible; }
    void setVisible(bool visible) { mVisible = visible; }

private:
    friend class Armature;

    std::shared_ptr<display::DisplayObject> mDisplay;
    double mZ = 0;
    double mPivotX = 0;
    double mPivotY = 0;
    double mDisplayScale = 1;
    bool mVisible = true;
    // Ties of z order keep the order slots were added in.
    std::uint64_t mSequence = 0;
};

}  // namespace platform::bones
