/*
 * Implements the transform, bounds, hit testing and cairo drawing shared by native objects.
 * Setters that affect the picture call markChanged(), which climbs the parent chain so that a
 * layer at the root learns it must redraw. draw() applies the object's matrix and then sends the
 * content one of three ways: through the filters, through a group for partial alpha, or straight
 * to the target.
 */
#include "platform/display/NativeObject.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/NativeSprite.h"

namespace platform::display {

NativeObject::NativeObject() = default;

NativeObject::~NativeObject() {
    // Filters are shared and may outlive this object, while their callbacks hold its address, so
    // they must be unhooked here.
    for (auto& f : mFilters) f->removeObserver(this);
}

// Generates setters that ignore an equal value, so writing the same position every frame does not
// force a redraw.
#define O_NATIVE_SETTER(fn, member)   \
    void NativeObject::fn(double v) { \
        if (member == v) return;      \
        member = v;                   \
        markChanged();                \
    }
O_NATIVE_SETTER(setX, mX)
O_NATIVE_SETTER(setY, mY)
O_NATIVE_SETTER(setScaleX, mScaleX)
O_NATIVE_SETTER(setScaleY, mScaleY)
O_NATIVE_SETTER(setRotation, mRotation)
#undef O_NATIVE_SETTER

void NativeObject::setAlpha(double v) {
    // Clamped before the comparison, so setting 1.5 on an opaque object counts as no change.
    v = std::clamp(v, 0.0, 1.0);
    if (v == mAlpha) return;
    mAlpha = v;
    markChanged();
}

void NativeObject::setVisible(bool v) {
    if (v == mVisible) return;
    mVisible = v;
    markChanged();
}

void NativeObject::setFilters(std::vector<std::shared_ptr<Filter>> filters) {
    // The old observers come off before the new ones go on; the other way round, a filter in both
    // lists would lose its new registration.
    for (auto& f : mFilters) f->removeObserver(this);
    mFilters.clear();
    for (auto& f : filters)
        if (f) mFilters.push_back(std::move(f));
    for (auto& f : mFilters) f->addObserver(this, [this] { markChanged(); });
    markChanged();
}

void NativeObject::markChanged() {
    for (NativeObject* o = this; o; o = o->mParent) o->onChanged();
}

Matrix NativeObject::matrix() const {
    double r = mRotation * std::numbers::pi / 180;
    double c = std::cos(r), s = std::sin(r);
    // Scales, then rotates, then moves: with scaleX 2 and a rotation of 90, the point (1, 0) goes
    // to (0, 2) plus the position.
    return {mScaleX * c, mScaleX * s, -mScaleY * s, mScaleY * c, mX, mY};
}

Rectangle NativeObject::localBounds() const { return {}; }

Rectangle NativeObject::getBounds(const NativeObject* targetSpace) const {
    Matrix m;
    const NativeObject* o = this;
    // Each parent's matrix goes on the left because it applies after the child's.
    for (; o && o != targetSpace; o = o->mParent) m = o->matrix() * m;
    // The walk ran past the root without meeting the target, so the target is no ancestor: m now
    // leads to the root's outer space, and the inverse of the target's own chain leads back down.
    if (o != targetSpace) {
        Matrix t;
        for (const NativeObject* p = targetSpace; p; p = p->mParent) t = p->matrix() * t;
        m = t.inverted() * m;
    }
    return m.transformBounds(localBounds());
}

double NativeObject::width() const { return getBounds(mParent).width; }
double NativeObject::height() const { return getBounds(mParent).height; }

void NativeObject::setWidth(double v) {
    // Measured at scale 1, so an earlier scale, even zero, has no influence. An unrotated object
    // 50 wide set to 100 gets scaleX 2; one without width stays at 1.
    setScaleX(1);
    double w = width();
    if (w != 0) setScaleX(v / w);
}

void NativeObject::setHeight(double v) {
    setScaleY(1);
    double h = height();
    if (h != 0) setScaleY(v / h);
}

NativeObject* NativeObject::hitTest(const Point& p) {
    if (!mVisible || !mMouseEnabled) return nullptr;
    return localBounds().contains(p) ? this : nullptr;
}

Point NativeObject::globalToLocal(const Point& p) const {
    Matrix m;
    for (const NativeObject* o = this; o; o = o->mParent) m = o->matrix() * m;
    return m.inverted().transform(p);
}

void NativeObject::drawContent(cairo_t*) const {}

void NativeObject::draw(cairo_t* cr) const {
    if (!mVisible || mAlpha <= 0) return;
    cairo_save(cr);
    Matrix m = matrix();
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_transform(cr, &cm);
    if (!mFilters.empty()) {
        drawFiltered(cr);
    } else if (mAlpha < 1) {
        // The group is faded as one picture, so overlapping shapes inside it do not show through
        // each other.
        cairo_push_group(cr);
        drawContent(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, mAlpha);
    } else {
        drawContent(cr);
    }
    cairo_restore(cr);
}

namespace {
// Paints a premultiplied bitmap with its top-left at (x, y).
void paintBitmap(cairo_t* cr, const Bitmap& b, double x, double y, double alpha) {
    if (b.empty()) return;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, b.width(), b.height());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return;
    }
    cairo_surface_flush(s);
    b.toArgb32(cairo_image_surface_get_data(s), static_cast<std::size_t>(cairo_image_surface_get_stride(s)));
    cairo_surface_mark_dirty(s);
    cairo_set_source_surface(cr, s, x, y);
    cairo_paint_with_alpha(cr, alpha);
    cairo_surface_destroy(s);
}
}  // namespace

void NativeObject::drawFiltered(cairo_t* cr) const {
    Rectangle b = localBounds();
    if (b.isEmpty()) return;
    // Rounded outwards to whole pixels so that no edge is cut off: a span from 0.4 to 10.2 starts
    // at 0 and is 11 wide.
    int ix = static_cast<int>(std::floor(b.x)), iy = static_cast<int>(std::floor(b.y));
    int iw = static_cast<int>(std::ceil(b.right())) - ix, ih = static_cast<int>(std::ceil(b.bottom())) - iy;
    if (!Bitmap::isValidSize(iw, ih)) return;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih);
    cairo_t* c2 = cairo_create(s);
    // Moves the content's top-left corner to the bitmap's origin; the final paint adds ix and iy
    // back.
    cairo_translate(c2, -ix, -iy);
    drawContent(c2);
    cairo_destroy(c2);
    cairo_surface_flush(s);
    Bitmap content = Bitmap::fromArgb32(iw, ih, cairo_image_surface_get_data(s),
                                        static_cast<std::size_t>(cairo_image_surface_get_stride(s)));
    cairo_surface_destroy(s);
    // Each filter gets the previous one's output, so the offsets add up: -4 and then -2 place the
    // result 6 to the left.
    int ox = 0, oy = 0;
    for (const auto& f : mFilters) {
        FilterResult r = f->apply(content);
        ox += r.offsetX;
        oy += r.offsetY;
        content = std::move(r.bitmap);
    }
    // Alpha is applied here, after the filters, which is why draw() leaves it out on this route.
    paintBitmap(cr, content, ix + ox, iy + oy, mAlpha);
}

void NativeObject::drawToBitmap(const NativeObject& object, Bitmap& target, const Matrix& m) {
    if (target.empty()) return;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, target.width(), target.height());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return;
    }
    std::size_t stride = static_cast<std::size_t>(cairo_image_surface_get_stride(s));
    cairo_surface_flush(s);
    // The target's present pixels are loaded first, so the object is drawn over them and they
    // survive the copy back.
    target.toArgb32(cairo_image_surface_get_data(s), stride);
    cairo_surface_mark_dirty(s);
    cairo_t* cr = cairo_create(s);
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_transform(cr, &cm);
    // Same three routes as draw(), but without its visibility check, so a hidden object is drawn
    // too.
    if (!object.mFilters.empty()) {
        object.drawFiltered(cr);
    } else if (object.mAlpha < 1) {
        cairo_push_group(cr);
        object.drawContent(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, object.mAlpha);
    } else {
        object.drawContent(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(s);
    target = Bitmap::fromArgb32(target.width(), target.height(), cairo_image_surface_get_data(s), stride);
    cairo_surface_destroy(s);
}

}  // namespace platform::display
