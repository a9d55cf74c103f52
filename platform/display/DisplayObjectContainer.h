#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform::display {

// A display object that owns an ordered list of children (the last one is
// drawn on top). Adding dispatches "added" (bubbling) on the child and
// "addedToStage" to its whole subtree when this container is on a stage;
// removing dispatches "removed" and "removedFromStage" the same way.
class DisplayObjectContainer : public DisplayObject {
public:
    using Children = std::vector<std::shared_ptr<DisplayObject>>;

    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    // Moves the child from its old parent; null children are ignored. Throws
    // std::invalid_argument when the child is this container or one of its
    // ancestors, std::out_of_range for an index beyond 0..numChildren.
    virtual std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    virtual std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // The removed child, or null when it is not a child.
    virtual std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child, bool dispose = false);
    // Throws std::out_of_range for a bad index.
    virtual std::shared_ptr<DisplayObject> removeChildAt(int index, bool dispose = false);
    // Removes children from `beginIndex` to `endIndex` inclusive; -1 means the last.
    virtual void removeChildren(int beginIndex = 0, int endIndex = -1, bool dispose = false);

    // Throws std::out_of_range for a bad index.
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    // -1 when it is not a child.
    int getChildIndex(const DisplayObject* child) const;
    // Throws std::invalid_argument when it is not a child, std::out_of_range for a bad index.
    virtual void setChildIndex(const DisplayObject* child, int index);
    virtual void swapChildren(const DisplayObject* a, const DisplayObject* b);
    virtual void swapChildrenAt(int a, int b);
    // Stable sort by `less`.
    virtual void sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less);
    // This container or one of its descendants.
    bool contains(const DisplayObject* object) const;
    int numChildren() const { return static_cast<int>(mChildren.size()); }
    const Children& children() const { return mChildren; }

    // With false, a touch on any child makes this container the target.
    bool mouseChildren() const { return mMouseChildren; }
    void setMouseChildren(bool v) { mMouseChildren = v; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& localPoint, bool forTouch = false) override;
    void render(Renderer& renderer, double alpha) override;
    // Disposes the children too.
    void dispose() override;
    void collectSubtree(std::vector<DisplayObject*>& out) override;

protected:
    // Hit test of the children alone, from the top.
    DisplayObject* hitTestChildren(const Point& localPoint, bool forTouch);
    void renderChildren(Renderer& renderer, double alpha);

private:
    Children mChildren;
    bool mMouseChildren = true;
};

}  // namespace platform::display
