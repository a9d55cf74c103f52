#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/NativeObject.h"

namespace platform::display {

// A native container with a little vector drawing of its own (filled
// rectangles, drawn under its children).
class NativeSprite : public NativeObject {
public:
    using Children = std::vector<std::shared_ptr<NativeObject>>;

    NativeSprite();
    ~NativeSprite() override;

    // Moves the child from its old parent; null is ignored. Out-of-range
    // indices append.
    std::shared_ptr<NativeObject> addChild(std::shared_ptr<NativeObject> child);
    std::shared_ptr<NativeObject> addChildAt(std::shared_ptr<NativeObject> child, int index);
    std::shared_ptr<NativeObject> removeChild(const NativeObject* child);
    void removeChildren();
    std::shared_ptr<NativeObject> getChildByName(const std::string& name) const;
    std::shared_ptr<NativeObject> getChildAt(int index) const;
    int getChildIndex(const NativeObject* child) const;
    bool contains(const NativeObject* object) const;
    int numChildren() const { return static_cast<int>(mChildren.size()); }
    const Children& children() const { return mChildren; }

    // color 0xRRGGBB.
    void fillRect(const Rectangle& rect, std::uint32_t color, double alpha = 1);
    void clearGraphics();

    Rectangle localBounds() const override;
    NativeObject* hitTest(const Point& localPoint) override;

protected:
    void drawContent(cairo_t* cr) const override;
    // After a child was put in.
    virtual void onChildAdded() {}

private:
    struct Fill {
        Rectangle rect;
        std::uint32_t color;
        double alpha;
    };
    Children mChildren;
    std::vector<Fill> mFills;
};

}  // namespace platform::display
