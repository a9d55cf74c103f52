/*
 * Declares a leaf of the native overlay that shows one bitmap at the bitmap's own size.
 */
#pragma once
#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/NativeObject.h"

namespace platform::display {

// A native picture; the bitmap is shared, not copied.
class NativeBitmap : public NativeObject {
public:
    explicit NativeBitmap(std::shared_ptr<const Bitmap> bitmap = nullptr, bool smoothing = false);

    const std::shared_ptr<const Bitmap>& bitmap() const { return mBitmap; }
    // Null is accepted and gives empty bounds and no drawing. Passing the bitmap already held
    // still marks the overlay, so edited pixels get drawn.
    void setBitmap(std::shared_ptr<const Bitmap> bitmap);
    bool smoothing() const { return mSmoothing; }
    void setSmoothing(bool v);

    Rectangle localBounds() const override;

protected:
    void drawContent(cairo_t* cr) const override;

private:
    std::shared_ptr<const Bitmap> mBitmap;
    bool mSmoothing;
};

}  // namespace platform::display
