#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/events/OEventDispatcher.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Filter.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

typedef struct _cairo cairo_t;

namespace platform::display {

class NativeSprite;

// An object of the native overlay: drawn on the CPU with cairo, in device
// pixels, above the whole GPU tree. Rotation is in degrees. Filters apply in
// order to the object's content drawn in its own space.
class NativeObject : public engine::events::OEventDispatcher {
public:
    NativeObject();
    ~NativeObject() override;

    double x() const { return mX; }
    double y() const { return mY; }
    double scaleX() const { return mScaleX; }
    double scaleY() const { return mScaleY; }
    double rotation() const { return mRotation; }
    double alpha() const { return mAlpha; }
    bool visible() const { return mVisible; }
    bool mouseEnabled() const { return mMouseEnabled; }
    const std::string& name() const { return mName; }
    void setX(double v);
    void setY(double v);
    void setScaleX(double v);
    void setScaleY(double v);
    void setRotation(double degrees);
    void setAlpha(double v);
    void setVisible(bool v);
    void setMouseEnabled(bool v) { mMouseEnabled = v; }
    void setName(std::string name) { mName = std::move(name); }

    const std::vector<std::shared_ptr<Filter>>& filters() const { return mFilters; }
    void setFilters(std::vector<std::shared_ptr<Filter>> filters);

    NativeSprite* parent() const { return mParent; }
    Matrix matrix() const;
    // Bounds of the content in local space, filters left out.
    virtual Rectangle localBounds() const;
    // Bounds in the space of `targetSpace` (null: the topmost ancestor's parent).
    Rectangle getBounds(const NativeObject* targetSpace) const;
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double v);
    virtual void setHeight(double v);

    // The object whose content lies under a local point and takes the mouse.
    virtual NativeObject* hitTest(const Point& localPoint);
    Point globalToLocal(const Point& p) const;

    // Draws the object with its transform, alpha and filters.
    void draw(cairo_t* cr) const;
    // Draws the object (not its own transform) with its filters into a
    // transparent or existing bitmap through `matrix`.
    static void drawToBitmap(const NativeObject& object, Bitmap& target, const Matrix& matrix = {});

    // Framework internals.
    void setParentInternal(NativeSprite* parent) { mParent = parent; }
    // Marks the overlay for drawing again.
    void markChanged();
    virtual void onChanged() {}

protected:
    // Draws the content in local space.
    virtual void drawContent(cairo_t* cr) const;

private:
    void drawFiltered(cairo_t* cr) const;

    double mX = 0, mY = 0, mScaleX = 1, mScaleY = 1, mRotation = 0, mAlpha = 1;
    bool mVisible = true, mMouseEnabled = true;
    std::string mName;
    std::vector<std::shared_ptr<Filter>> mFilters;
    NativeSprite* mParent = nullptr;
};

}  // namespace platform::display
