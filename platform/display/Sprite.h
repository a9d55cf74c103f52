#pragma once
#include <memory>
#include <optional>

#include "platform/display/BatchRecording.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Rectangle.h"

namespace platform::display {

// A container that can be flattened and clipped.
//
// flatten() records, at the next draw, the triangles of the whole subtree in
// the sprite's own space, with their textures, blend modes and clips, and from
// then on replays that recording with the sprite's current matrix, alpha and
// clip: moving, scaling or fading the sprite costs nothing, while changes
// inside the subtree stay unseen until flatten() is called again or
// unflatten(). Nothing is rendered into a texture.
class Sprite : public DisplayObjectContainer {
public:
    Sprite();
    ~Sprite() override;

    // Dispatches "flatten" to the subtree, then records it at the next draw.
    virtual void flatten();
    virtual void unflatten();
    bool isFlattened() const { return mFlattened; }
    // The recording in use (empty until the first draw after flatten()).
    const BatchRecording* flattenedRecording() const { return mRecording.get(); }

    // A rectangle of local space outside which nothing of the subtree is drawn
    // or hit. As a GPU scissor it is the rectangle's bounding box on screen.
    const std::optional<Rectangle>& clipRect() const { return mClipRect; }
    void setClipRect(std::optional<Rectangle> rect);

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& localPoint, bool forTouch = false) override;
    void render(Renderer& renderer, double alpha) override;
    void dispose() override;

private:
    bool mFlattened = false;
    bool mRecordingValid = false;
    std::unique_ptr<BatchRecording> mRecording;
    std::optional<Rectangle> mClipRect;
};

}  // namespace platform::display
