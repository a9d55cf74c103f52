/*
 * Implements the base node of the display tree: placement, conversion between coordinate spaces,
 * named properties, and drawing through a cached filter result. Setters store a value and mark
 * ancestors as changed; the matrix is rebuilt when it is next read, and a filtered picture when it
 * is next drawn. The parent is a raw pointer that the container sets and clears, and stage lookup,
 * coordinate conversion and redraw marking walk up through it.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Filter.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"

namespace platform::display {

// The filtered picture and the place in local space where it is drawn. A cache without a texture
// is a valid state: the object had empty bounds and there is nothing to draw.
struct DisplayObject::FilterCache {
    std::shared_ptr<Texture> texture;
    Rectangle rect;
};

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    // The filter may be shared and outlive this object, and its observer callback holds a raw
    // this.
    if (mFilter) mFilter->removeObserver(this);
}

// Marks the parent, not this object: the cached filter picture is in local space, so moving or
// scaling the object leaves its own cache good while those of its ancestors go stale.
void DisplayObject::transformChanged() {
    mMatrixDirty = true;
    if (mParent) mParent->setRequiresRedraw();
}

// Setting the value already held returns early, so a tween that repeats a value does not make
// ancestors redo their filters.
#define O_SETTER(fn, member)          \
    void DisplayObject::fn(double v) { \
        if (member == v) return;      \
        member = v;                   \
        transformChanged();           \
    }
O_SETTER(setX, mX)
O_SETTER(setY, mY)
O_SETTER(setPivotX, mPivotX)
O_SETTER(setPivotY, mPivotY)
O_SETTER(setScaleX, mScaleX)
O_SETTER(setScaleY, mScaleY)
O_SETTER(setSkewX, mSkewX)
O_SETTER(setSkewY, mSkewY)
O_SETTER(setRotation, mRotation)
#undef O_SETTER

void DisplayObject::setAlpha(double v) {
    v = std::clamp(v, 0.0, 1.0);
    if (v == mAlpha) return;
    mAlpha = v;
    // Alpha is applied when the cached filter picture is drawn, so this object's own cache stays
    // good.
    if (mParent) mParent->setRequiresRedraw();
}

void DisplayObject::setVisible(bool v) {
    if (v == mVisible) return;
    mVisible = v;
    if (mParent) mParent->setRequiresRedraw();
}

// Asks for no redraw, since it affects hit testing and not the picture.
void DisplayObject::setTouchable(bool v) { mTouchable = v; }

void DisplayObject::setBlendMode(BlendMode mode) {
    if (mode == mBlendMode) return;
    mBlendMode = mode;
    if (mParent) mParent->setRequiresRedraw();
}

double DisplayObject::width() const { return getBounds(mParent).width; }
double DisplayObject::height() const { return getBounds(mParent).height; }

void DisplayObject::setWidth(double value) {
    // The scale goes back to 1 first, so the width is measured unscaled: an object 50 wide set to
    // 100 gets scaleX 2. If the width is 0 there is no ratio to take, and the scale stays 1.
    setScaleX(1);
    double actual = width();
    if (actual != 0) setScaleX(value / actual);
}

void DisplayObject::setHeight(double value) {
    setScaleY(1);
    double actual = height();
    if (actual != 0) setScaleY(value / actual);
}

DisplayObject* DisplayObject::base() const {
    const DisplayObject* o = this;
    while (o->mParent) o = o->mParent;
    return const_cast<DisplayObject*>(o);
}

Stage* DisplayObject::stage() const { return dynamic_cast<Stage*>(base()); }

DisplayObject* DisplayObject::root() const {
    // Looks for the object whose direct parent is the stage. The stage itself has no parent and so
    // gets null.
    for (const DisplayObject* o = this; o->mParent; o = o->mParent)
        if (dynamic_cast<Stage*>(o->mParent)) return const_cast<DisplayObject*>(o);
    return nullptr;
}

const Matrix& DisplayObject::transformationMatrix() const {
    // Rebuilt on first read after a change, so setting x, y and rotation in a row costs one
    // rebuild. The fields are mutable because this happens in a const method.
    if (mMatrixDirty) {
        mMatrixDirty = false;
        Matrix& m = mMatrix;
        if (mRotation == 0 && mSkewX == 0 && mSkewY == 0) {
            m.a = mScaleX;
            m.b = 0;
            m.c = 0;
            m.d = mScaleY;
        } else {
            // Rotation adds to both skews: skewY turns the x axis and skewX the y axis. At scale 1
            // and a rotation of a quarter turn, a=0, b=1, c=-1 and d=0, so local (1, 0) points
            // along the parent's y axis.
            m.a = mScaleX * std::cos(mRotation + mSkewY);
            m.b = mScaleX * std::sin(mRotation + mSkewY);
            m.c = -mScaleY * std::sin(mRotation + mSkewX);
            m.d = mScaleY * std::cos(mRotation + mSkewX);
        }
        // Chosen so that the pivot lands on (x, y). With x 100, pivotX 10 and scaleX 2, tx is 80,
        // and local x 10 maps to 80 + 20 = 100.
        m.tx = mX - mPivotX * m.a - mPivotY * m.c;
        m.ty = mY - mPivotX * m.b - mPivotY * m.d;
    }
    return mMatrix;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return Matrix{};
    if (targetSpace == mParent) return transformationMatrix();
    Matrix m;
    const DisplayObject* o = this;
    // Each ancestor's matrix is multiplied on the left, so the innermost transform applies first.
    for (; o && o != targetSpace; o = o->mParent) m = o->transformationMatrix() * m;
    if (o == targetSpace) return m;  // an ancestor, or null for the topmost space
    // The target is not above this object, so the path goes up to the topmost space and back down
    // through the inverse of the target's own matrix.
    Matrix t;
    for (const DisplayObject* p = targetSpace; p; p = p->mParent) t = p->transformationMatrix() * t;
    return t.inverted() * m;
}

// The base class has no content, so its bounds are its origin with no size. Subclasses that have a
// size override this.
Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    Point p = getTransformationMatrix(targetSpace).transform(0, 0);
    return {p.x, p.y, 0, 0};
}

Rectangle DisplayObject::bounds() const { return getBounds(mParent); }

DisplayObject* DisplayObject::hitTest(const Point& localPoint, bool forTouch) {
    if (forTouch && (!mVisible || !mTouchable || mAlpha <= 0)) return nullptr;
    return getBounds(this).contains(localPoint) ? this : nullptr;
}

Point DisplayObject::localToGlobal(const Point& p) const { return getTransformationMatrix(nullptr).transform(p); }

Point DisplayObject::globalToLocal(const Point& p) const {
    return getTransformationMatrix(nullptr).inverted().transform(p);
}

void DisplayObject::render(Renderer&, double) {}

// Leaves the object in its parent; taking it out is the job of removeFromParent().
void DisplayObject::dispose() {
    removeEventListeners();
    dropFilterCache();
    if (mFilter) {
        mFilter->removeObserver(this);
        mFilter.reset();
    }
}

void DisplayObject::removeFromParent(bool dispose) {
    if (mParent) mParent->removeChild(this, dispose);
    else if (dispose) this->dispose();
}

void DisplayObject::setFilter(std::shared_ptr<Filter> filter) {
    if (filter == mFilter) return;
    if (mFilter) mFilter->removeObserver(this);
    mFilter = std::move(filter);
    // The callback is registered under this, which the destructor, dispose() and the next
    // setFilter() use to take it off again.
    if (mFilter) mFilter->addObserver(this, [this] { setRequiresRedraw(); });
    dropFilterCache();
    setRequiresRedraw();
}

namespace {
enum class Prop { None, X, Y, ScaleX, ScaleY, Alpha, Rotation, Width, Height, PivotX, PivotY, SkewX, SkewY };
// A new name needs an enum value, a line here, and a case in both getProperty() and setProperty().
Prop propOf(std::string_view n) {
    if (n == "x") return Prop::X;
    if (n == "y") return Prop::Y;
    if (n == "scaleX") return Prop::ScaleX;
    if (n == "scaleY") return Prop::ScaleY;
    if (n == "alpha") return Prop::Alpha;
    if (n == "rotation") return Prop::Rotation;
    if (n == "width") return Prop::Width;
    if (n == "height") return Prop::Height;
    if (n == "pivotX") return Prop::PivotX;
    if (n == "pivotY") return Prop::PivotY;
    if (n == "skewX") return Prop::SkewX;
    if (n == "skewY") return Prop::SkewY;
    return Prop::None;
}
}  // namespace

bool DisplayObject::hasProperty(std::string_view name) const { return propOf(name) != Prop::None; }

double DisplayObject::getProperty(std::string_view name) const {
    switch (propOf(name)) {
        case Prop::X: return mX;
        case Prop::Y: return mY;
        case Prop::ScaleX: return mScaleX;
        case Prop::ScaleY: return mScaleY;
        case Prop::Alpha: return mAlpha;
        case Prop::Rotation: return mRotation;
        case Prop::Width: return width();
        case Prop::Height: return height();
        case Prop::PivotX: return mPivotX;
        case Prop::PivotY: return mPivotY;
        case Prop::SkewX: return mSkewX;
        case Prop::SkewY: return mSkewY;
        case Prop::None: break;
    }
    // NaN marks an unknown name, because 0 is an ordinary value for these properties.
    return std::numeric_limits<double>::quiet_NaN();
}

// Goes through the setters, so clamping and redraw marking apply. True means the name is known,
// even if the value did not change.
bool DisplayObject::setProperty(std::string_view name, double v) {
    switch (propOf(name)) {
        case Prop::X: setX(v); return true;
        case Prop::Y: setY(v); return true;
        case Prop::ScaleX: setScaleX(v); return true;
        case Prop::ScaleY: setScaleY(v); return true;
        case Prop::Alpha: setAlpha(v); return true;
        case Prop::Rotation: setRotation(v); return true;
        case Prop::Width: setWidth(v); return true;
        case Prop::Height: setHeight(v); return true;
        case Prop::PivotX: setPivotX(v); return true;
        case Prop::PivotY: setPivotY(v); return true;
        case Prop::SkewX: setSkewX(v); return true;
        case Prop::SkewY: setSkewY(v); return true;
        case Prop::None: break;
    }
    return false;
}

engine::events::OEventDispatcher* DisplayObject::eventParent() const { return mParent; }

void DisplayObject::setRequiresRedraw() {
    // Goes on to the top even past objects already marked. The flag is cleared only in
    // renderFiltered(), so it stays set on an unfiltered object, and stopping there would leave a
    // filtered ancestor with an old picture.
    for (DisplayObject* o = this; o; o = o->mParent) o->mContentChanged = true;
}

bool DisplayObject::hasVisibleArea() const { return mVisible && mAlpha > 0 && mScaleX != 0 && mScaleY != 0; }

void DisplayObject::collectSubtree(std::vector<DisplayObject*>& out) { out.push_back(this); }

void DisplayObject::broadcastEventWith(const std::string& type) {
    std::vector<DisplayObject*> list;
    collectSubtree(list);
    // A listener may remove objects from the tree. The list is taken beforehand and these
    // references keep its objects alive until the loop ends, so an object removed midway still
    // gets the event.
    std::vector<std::shared_ptr<engine::events::OEventDispatcher>> keep;
    keep.reserve(list.size());
    for (DisplayObject* o : list) keep.push_back(o->weak_from_this().lock());
    for (DisplayObject* o : list) o->dispatchEventWith(type);
}

void DisplayObject::dropFilterCache() {
    if (mFilterCache && mFilterCache->texture) mFilterCache->texture->dispose();
    mFilterCache.reset();
}

bool DisplayObject::filterCacheValid() const {
    // A texture whose content the renderer has lost counts as stale, so the picture is made again.
    return mFilterCache && !mContentChanged &&
           (!mFilterCache->texture || (!mFilterCache->texture->isDisposed() && !mFilterCache->texture->base()->contentLost()));
}

// Needs a filter to be set. Draws the object into an offscreen target, reads that back, filters
// the bitmap in memory and keeps the result as a texture.
void DisplayObject::renderFiltered(Renderer& renderer, double alpha) {
    if (!filterCacheValid()) {
        dropFilterCache();
        mFilterCache = std::make_unique<FilterCache>();
        // Cleared before drawing, so a change made while the content is drawn sets it again and
        // the next frame rebuilds the picture.
        mContentChanged = false;
        Rectangle b = getBounds(this);
        // The cache stays without a texture and counts as valid, so an empty object is not
        // measured again until it changes.
        if (b.isEmpty()) return;
        // Rounded outward so that edge pixels are not cut off: x from -2.5 to 10.2 gives ix -3 and
        // iw 14.
        int ix = static_cast<int>(std::floor(b.x)), iy = static_cast<int>(std::floor(b.y));
        int iw = static_cast<int>(std::ceil(b.right())) - ix, ih = static_cast<int>(std::ceil(b.bottom())) - iy;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer.sdl(), &info);
        // A renderer that reports no limit gives 0, and the bitmap limit is then used alone.
        int maxSide = std::min(Bitmap::kMaxSide, info.max_texture_width > 0 ? info.max_texture_width : Bitmap::kMaxSide);
        std::shared_ptr<TextureBase> target;
        if (iw <= maxSide && ih <= maxSide && Bitmap::isValidSize(iw, ih))
            target = TextureBase::create(renderer.sdl(), iw, ih, true);
        if (!target) {
            // Too large to filter: draw it plainly.
            mFilterCache.reset();
            render(renderer, alpha);
            return;
        }
        renderer.beginTarget(target);
        // Moves local (ix, iy) to the target's corner, since bounds can start at negative
        // coordinates.
        renderer.pushMatrix(Matrix::translation(-ix, -iy));
        // Drawn at full alpha; the object's alpha is applied once, with the finished quad below.
        render(renderer, 1);
        renderer.popMatrix();
        Bitmap source = renderer.readTarget();
        renderer.endTarget();
        target.reset();
        FilterResult result = mFilter->apply(source);
        mFilterCache->texture = Texture::fromBitmap(result.bitmap, 1, renderer.sdl());
        // A filter can grow the picture beyond the object: with ix -3 and an offset of -4, the
        // quad starts at x -7.
        mFilterCache->rect = {double(ix + result.offsetX), double(iy + result.offsetY), double(result.bitmap.width()),
                              double(result.bitmap.height())};
    }
    if (mFilterCache && mFilterCache->texture)
        renderer.addTexturedQuad(mFilterCache->rect, *mFilterCache->texture, 0xFFFFFF, alpha);
}

}  // namespace platform::display
