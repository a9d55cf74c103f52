#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/OEventDispatcher.h"
#include "platform/display/IPropertyTarget.h"
#include "platform/display/BlendMode.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace platform::display {

class DisplayObjectContainer;
class Filter;
class Renderer;
class Stage;
class Texture;

// A node of the display tree. Create display objects with std::make_shared:
// touch records and event bubbling hold them through weak_from_this().
// Coordinates are pixels; rotation and skew are radians.
class DisplayObject : public engine::events::OEventDispatcher, public IPropertyTarget {
public:
    DisplayObject();
    ~DisplayObject() override;

    double x() const { return mX; }
    double y() const { return mY; }
    double pivotX() const { return mPivotX; }
    double pivotY() const { return mPivotY; }
    double scaleX() const { return mScaleX; }
    double scaleY() const { return mScaleY; }
    double skewX() const { return mSkewX; }
    double skewY() const { return mSkewY; }
    double rotation() const { return mRotation; }
    double alpha() const { return mAlpha; }
    bool visible() const { return mVisible; }
    bool touchable() const { return mTouchable; }
    BlendMode blendMode() const { return mBlendMode; }
    const std::string& name() const { return mName; }

    void setX(double v);
    void setY(double v);
    void setPivotX(double v);
    void setPivotY(double v);
    void setScaleX(double v);
    void setScaleY(double v);
    void setSkewX(double v);
    void setSkewY(double v);
    void setRotation(double v);
    // Clamped to 0..1.
    void setAlpha(double v);
    void setVisible(bool v);
    void setTouchable(bool v);
    void setBlendMode(BlendMode mode);
    void setName(std::string name) { mName = std::move(name); }

    // The size of the bounds in the parent's space; setting it changes the scale.
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double value);
    virtual void setHeight(double value);

    DisplayObjectContainer* parent() const { return mParent; }
    // The stage this object is connected to, or null.
    Stage* stage() const;
    // The topmost object below the stage on this object's parent chain; null
    // when the object is not on a stage.
    DisplayObject* root() const;
    // The topmost ancestor (this object when it has no parent).
    DisplayObject* base() const;

    // Parent space from local space.
    const Matrix& transformationMatrix() const;
    // Target space from local space; null means the space of the topmost ancestor's parent.
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    virtual Rectangle getBounds(const DisplayObject* targetSpace) const;
    Rectangle bounds() const;
    // The object hit at a point of local space, or null. For a touch query,
    // invisible, untouchable and fully transparent objects are not hit.
    virtual DisplayObject* hitTest(const Point& localPoint, bool forTouch = false);
    Point localToGlobal(const Point& localPoint) const;
    Point globalToLocal(const Point& globalPoint) const;

    // Draws the object's own content with the renderer's current matrix;
    // `alpha` already includes this object's alpha.
    virtual void render(Renderer& renderer, double alpha);
    // Releases what the object holds (filter cache, listeners). Idempotent.
    virtual void dispose();
    void removeFromParent(bool dispose = false);

    // One filter per object; null for none.
    const std::shared_ptr<Filter>& filter() const { return mFilter; }
    void setFilter(std::shared_ptr<Filter> filter);

    // Numeric properties by name for tweens: "x", "y", "scaleX", "scaleY",
    // "alpha", "rotation", "width", "height", "pivotX", "pivotY", "skewX",
    // "skewY". Subclasses extend these and call the base for the rest.
    bool hasProperty(std::string_view name) const override;
    double getProperty(std::string_view name) const override;
    bool setProperty(std::string_view name, double value) override;

    engine::events::OEventDispatcher* eventParent() const override;
    bool isDisplayObject() const override { return true; }

    // Marks the content of this object (and so of its ancestors) changed, so
    // cached filter results are made again.
    void setRequiresRedraw();
    bool hasVisibleArea() const;

    // Framework internals.
    void setParentInternal(DisplayObjectContainer* parent) { mParent = parent; }
    virtual void collectSubtree(std::vector<DisplayObject*>& out);
    // Dispatches a non-bubbling event to this object and every descendant.
    virtual void broadcastEventWith(const std::string& type);
    // Draws through the filter, remaking the cached result when needed.
    void renderFiltered(Renderer& renderer, double alpha);
    // Forgets the cached filter result.
    void dropFilterCache();
    bool filterCacheValid() const;

protected:
    void transformChanged();

private:
    struct FilterCache;

    double mX = 0, mY = 0, mPivotX = 0, mPivotY = 0;
    double mScaleX = 1, mScaleY = 1, mSkewX = 0, mSkewY = 0, mRotation = 0;
    double mAlpha = 1;
    bool mVisible = true;
    bool mTouchable = true;
    bool mContentChanged = true;
    mutable bool mMatrixDirty = false;
    BlendMode mBlendMode = BlendMode::Auto;
    std::string mName;
    DisplayObjectContainer* mParent = nullptr;
    mutable Matrix mMatrix;
    std::shared_ptr<Filter> mFilter;
    std::unique_ptr<FilterCache> mFilterCache;
};

}  // namespace platform::display
