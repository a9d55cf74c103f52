/*
 * Keeps an ordered list of shared children together with its own filled rectangles. List order is
 * drawing order, so a later child lies on top and hit testing walks the list backwards. Each child
 * carries a pointer back to its parent, and the add and remove paths update list and pointer
 * together before they report the change through markChanged.
 */
#include "platform/display/NativeSprite.h"

#include <cairo.h>

#include <algorithm>

namespace platform::display {

NativeSprite::NativeSprite() = default;

NativeSprite::~NativeSprite() {
    // Children are shared and may outlive the sprite, so their parent pointers are cleared here
    // rather than left dangling.
    for (auto& c : mChildren)
        if (c->parent() == this) c->setParentInternal(nullptr);
}

std::shared_ptr<NativeObject> NativeSprite::addChild(std::shared_ptr<NativeObject> child) {
    return addChildAt(std::move(child), numChildren());
}

std::shared_ptr<NativeObject> NativeSprite::addChildAt(std::shared_ptr<NativeObject> child, int index) {
    if (!child || child.get() == this) return nullptr;
    // Refusing an ancestor keeps the tree free of cycles; contains walks parent links upwards and
    // would otherwise not end.
    if (auto* s = dynamic_cast<NativeSprite*>(child.get()); s && s->contains(this)) return nullptr;
    if (child->parent()) child->parent()->removeChild(child.get());
    // Tested after the removal, which may have shortened this same list: with A, B, C, moving A to
    // index 3 finds two children left and appends it.
    if (index < 0 || index > numChildren()) index = numChildren();
    mChildren.insert(mChildren.begin() + index, child);
    child->setParentInternal(this);
    markChanged();
    onChildAdded();
    return child;
}

std::shared_ptr<NativeObject> NativeSprite::removeChild(const NativeObject* child) {
    auto it = std::find_if(mChildren.begin(), mChildren.end(), [child](const auto& c) { return c.get() == child; });
    if (it == mChildren.end()) return nullptr;
    // This copy keeps the child alive past the erase, which also invalidates the iterator.
    auto keep = *it;
    mChildren.erase(it);
    keep->setParentInternal(nullptr);
    markChanged();
    return keep;
}

void NativeSprite::removeChildren() {
    for (auto& c : mChildren) c->setParentInternal(nullptr);
    mChildren.clear();
    markChanged();
}

std::shared_ptr<NativeObject> NativeSprite::getChildByName(const std::string& name) const {
    for (const auto& c : mChildren)
        if (c->name() == name) return c;
    return nullptr;
}

std::shared_ptr<NativeObject> NativeSprite::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return mChildren[index];
}

int NativeSprite::getChildIndex(const NativeObject* child) const {
    for (std::size_t i = 0; i < mChildren.size(); ++i)
        if (mChildren[i].get() == child) return static_cast<int>(i);
    return -1;
}

bool NativeSprite::contains(const NativeObject* object) const {
    for (const NativeObject* o = object; o; o = o->parent())
        if (o == this) return true;
    return false;
}

void NativeSprite::fillRect(const Rectangle& rect, std::uint32_t color, double alpha) {
    mFills.push_back({rect, color & 0xFFFFFF, std::clamp(alpha, 0.0, 1.0)});
    markChanged();
}

void NativeSprite::clearGraphics() {
    mFills.clear();
    markChanged();
}

Rectangle NativeSprite::localBounds() const {
    Rectangle r;
    for (const Fill& f : mFills) r = r.united(f.rect);
    for (const auto& c : mChildren) r = r.united(c->getBounds(this));
    return r;
}

// A sprite that is hidden or has the mouse disabled hides its whole subtree as well. The point is
// in local space and goes through each child's inverted matrix.
NativeObject* NativeSprite::hitTest(const Point& p) {
    if (!visible() || !mouseEnabled()) return nullptr;
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        Point local = (*it)->matrix().inverted().transform(p);
        if (NativeObject* hit = (*it)->hitTest(local)) return hit;
    }
    for (const Fill& f : mFills)
        if (f.rect.contains(p)) return this;
    return nullptr;
}

void NativeSprite::drawContent(cairo_t* cr) const {
    for (const Fill& f : mFills) {
        cairo_set_source_rgba(cr, ((f.color >> 16) & 0xFF) / 255.0, ((f.color >> 8) & 0xFF) / 255.0,
                              (f.color & 0xFF) / 255.0, f.alpha);
        cairo_rectangle(cr, f.rect.x, f.rect.y, f.rect.width, f.rect.height);
        cairo_fill(cr);
    }
    for (const auto& c : mChildren) c->draw(cr);
}

}  // namespace platform::display
