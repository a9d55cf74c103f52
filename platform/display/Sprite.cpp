/*
 * Draws a container's children live, or by replaying a cached recording, inside an optional clip.
 * flatten() marks the recording stale and render() rebuilds it when next called, so the two can
 * happen at different times. The same clip rectangle also narrows bounds and hit tests.
 */
#include "platform/display/Sprite.h"

#include "engine/events/OEvent.h"
#include "platform/display/Renderer.h"

namespace platform::display {

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

void Sprite::flatten() {
    mFlattened = true;
    mRecordingValid = false;
    // Listeners run before anything is recorded, so changes they make to their content end up in
    // the recording.
    broadcastEventWith(engine::events::OEvent::FLATTEN);
    setRequiresRedraw();
}

void Sprite::unflatten() {
    mFlattened = false;
    mRecordingValid = false;
    mRecording.reset();
    setRequiresRedraw();
}

void Sprite::setClipRect(std::optional<Rectangle> rect) {
    mClipRect = rect;
    setRequiresRedraw();
}

Rectangle Sprite::getBounds(const DisplayObject* targetSpace) const {
    Rectangle b = DisplayObjectContainer::getBounds(targetSpace);
    if (!mClipRect) return b;
    Rectangle clip = getTransformationMatrix(targetSpace).transformBounds(*mClipRect);
    return b.intersection(clip);
}

DisplayObject* Sprite::hitTest(const Point& localPoint, bool forTouch) {
    if (mClipRect && !mClipRect->contains(localPoint)) return nullptr;
    return DisplayObjectContainer::hitTest(localPoint, forTouch);
}

void Sprite::render(Renderer& renderer, double alpha) {
    bool clipped = mClipRect.has_value();
    if (clipped && !renderer.pushClip(*mClipRect)) {
        // Balances the push although it returned false, then skips the children.
        renderer.popClip();
        return;
    }
    if (mFlattened) {
        if (!mRecordingValid) {
            if (!mRecording) mRecording = std::make_unique<BatchRecording>();
            // Recorded in this sprite's space without its clip, which replay applies.
            renderer.beginRecording(*mRecording);
            // Alpha 1 keeps the sprite's own alpha out of the recording; replay receives the
            // current one, so a fade needs no new recording.
            renderChildren(renderer, 1);
            renderer.endRecording();
            mRecordingValid = true;
        }
        renderer.replay(*mRecording, alpha);
    } else {
        renderChildren(renderer, alpha);
    }
    if (clipped) renderer.popClip();
}

void Sprite::dispose() {
    mRecording.reset();
    mRecordingValid = false;
    DisplayObjectContainer::dispose();
}

}  // namespace platform::display
