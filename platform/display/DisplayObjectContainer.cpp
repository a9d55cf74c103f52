/*
 * Keeps an ordered list of children, the first drawn at the back, and carries drawing, hit
 * testing, bounds and disposal through it. The container shares ownership of its children, while a
 * child's parent pointer is raw, so adding and removing keep the two in step. Both also send
 * events whose listeners may change the tree in the middle of the call, which is why several
 * methods look up or check their state again afterwards.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/events/OEvent.h"
#include "platform/display/Renderer.h"

namespace platform::display {

using engine::events::OEvent;

DisplayObjectContainer::DisplayObjectContainer() = default;

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children held elsewhere can outlive the container, so their raw parent pointer is cleared.
    for (auto& child : mChildren)
        if (child && child->parent() == this) child->setParentInternal(nullptr);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    return addChildAt(std::move(child), numChildren());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) return nullptr;
    // An index equal to the number of children is allowed and appends.
    if (index < 0 || index > numChildren()) throw std::out_of_range("Invalid child index");
    if (child.get() == this)
        throw std::invalid_argument("An object cannot be added as a child to itself or one of its children");
    // A loop in the tree would keep the walks up the parent chain from ending.
    if (auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child.get()); asContainer && asContainer->contains(this))
        throw std::invalid_argument("An object cannot be added as a child to itself or one of its children");
    if (child->parent() == this) {
        // An existing child is only moved, without events. The list does not grow, so in a
        // container of three, adding a child again at index 3 puts it at 2.
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return child;
    }
    if (child->parent()) {
        child->removeFromParent(false);
        // Listeners on the old parent run during the removal and may shorten this list, so the
        // index is limited again before the insert.
        index = std::min(index, numChildren());
    }
    mChildren.insert(mChildren.begin() + index, child);
    // Set before ADDED is sent, so that the event can bubble through the new parent.
    child->setParentInternal(this);
    setRequiresRedraw();
    child->dispatchEventWith(OEvent::ADDED, true);
    // An ADDED listener may have taken the child out or moved it elsewhere; it is then not told
    // here that it reached the stage.
    if (stage() && child->parent() == this) child->broadcastEventWith(OEvent::ADDED_TO_STAGE);
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child, bool dispose) {
    int index = getChildIndex(child);
    if (index < 0) return nullptr;
    return removeChildAt(index, dispose);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) throw std::out_of_range("Invalid child index");
    // This reference keeps the child alive after it leaves the list, through disposal and back to
    // the caller.
    std::shared_ptr<DisplayObject> child = mChildren[index];
    // Both events go out while the child is still attached, so REMOVED bubbles through the old
    // ancestors and listeners can still reach the stage.
    child->dispatchEventWith(OEvent::REMOVED, true);
    if (stage()) child->broadcastEventWith(OEvent::REMOVED_FROM_STAGE);
    // Listeners may have changed the list.
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    // If a listener has already removed the child, the parent pointer is left alone, as it may now
    // name another container.
    if (it != mChildren.end()) {
        child->setParentInternal(nullptr);
        mChildren.erase(it);
        setRequiresRedraw();
    }
    if (dispose) child->dispose();
    return child;
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex, bool dispose) {
    // A negative or too large end means the last child.
    if (endIndex < 0 || endIndex >= numChildren()) endIndex = numChildren() - 1;
    // The list closes up after each removal, so the same position is removed repeatedly: 1 to 3
    // removes index 1 three times. The second test ends the loop if listeners have shortened the
    // list.
    for (int i = beginIndex; i <= endIndex && beginIndex < numChildren(); ++i) removeChildAt(beginIndex, dispose);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) throw std::out_of_range("Invalid child index");
    return mChildren[index];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (const auto& c : mChildren)
        if (c->name() == name) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < mChildren.size(); ++i)
        if (mChildren[i].get() == child) return static_cast<int>(i);
    return -1;
}

// The index is the child's final position, counted after it is taken out: moving A to 2 in A, B, C
// gives B, C, A.
void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int old = getChildIndex(child);
    if (old < 0) throw std::invalid_argument("Not a child of this container");
    if (index < 0 || index >= numChildren()) throw std::out_of_range("Invalid child index");
    if (old == index) return;
    auto keep = mChildren[old];
    mChildren.erase(mChildren.begin() + old);
    mChildren.insert(mChildren.begin() + index, keep);
    setRequiresRedraw();
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0) throw std::invalid_argument("Not a child of this container");
    swapChildrenAt(ia, ib);
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) throw std::out_of_range("Invalid child index");
    std::swap(mChildren[a], mChildren[b]);
    setRequiresRedraw();
}

void DisplayObjectContainer::sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less) {
    // A stable sort keeps children that compare equal in their present order, so objects at the
    // same depth do not swap places between sorts.
    std::stable_sort(mChildren.begin(), mChildren.end(),
                     [&](const std::shared_ptr<DisplayObject>& x, const std::shared_ptr<DisplayObject>& y) {
                         return less(*x, *y);
                     });
    setRequiresRedraw();
}

// An object counts as containing itself, since the walk starts at the object.
bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent())
        if (o == this) return true;
    return false;
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
    if (mChildren.empty()) return DisplayObject::getBounds(targetSpace);
    Rectangle result;
    // The first child's box starts the union; starting from an empty rectangle would pull the
    // origin into the result.
    bool first = true;
    for (const auto& c : mChildren) {
        // Each child measures itself straight in the target space, which avoids the larger box
        // that comes from rotating a box already taken around the children.
        Rectangle r = c->getBounds(targetSpace);
        if (first) {
            result = r;
            first = false;
        } else {
            double l = std::min(result.x, r.x), t = std::min(result.y, r.y);
            double rr = std::max(result.right(), r.right()), b = std::max(result.bottom(), r.bottom());
            // Children spanning x 0 to 10 and 20 to 30 give x 0 and width 30, with the gap
            // included.
            result = {l, t, rr - l, b - t};
        }
    }
    return result;
}

DisplayObject* DisplayObjectContainer::hitTestChildren(const Point& localPoint, bool forTouch) {
    // Runs from last to first, because the last child is drawn on top and should take the hit.
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* child = mChildren[i].get();
        Point p = child->transformationMatrix().inverted().transform(localPoint);
        // With mMouseChildren off, a touch on a child is reported as a hit on the container.
        // Queries that are not for touch still return the child.
        if (DisplayObject* hit = child->hitTest(p, forTouch)) return (forTouch && !mMouseChildren) ? this : hit;
    }
    return nullptr;
}

// The container has no area of its own, so a point in a gap between children hits nothing.
DisplayObject* DisplayObjectContainer::hitTest(const Point& localPoint, bool forTouch) {
    if (forTouch && (!visible() || !touchable() || alpha() <= 0)) return nullptr;
    return hitTestChildren(localPoint, forTouch);
}

void DisplayObjectContainer::renderChildren(Renderer& renderer, double alpha) {
    // Children may be removed while drawing (a filter's listeners, a text field's layout).
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        if (!mChildren[i]->hasVisibleArea()) continue;  // culled children cost no reference count
        std::shared_ptr<DisplayObject> child = mChildren[i];
        renderer.drawObject(*child, alpha);
    }
}

void DisplayObjectContainer::render(Renderer& renderer, double alpha) { renderChildren(renderer, alpha); }

void DisplayObjectContainer::dispose() {
    // Works on a copy because disposing a child may change the list. The children are disposed but
    // not taken out.
    Children children = mChildren;
    for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->dispose();
    DisplayObject::dispose();
}

void DisplayObjectContainer::collectSubtree(std::vector<DisplayObject*>& out) {
    // Parents go in before their children, so a broadcast reaches a container ahead of what it
    // holds.
    out.push_back(this);
    for (const auto& c : mChildren) c->collectSubtree(out);
}

}  // namespace platform::display
