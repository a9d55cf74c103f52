/*
 * Turns the native object tree into one GPU texture and routes pointer and text input into that
 * tree. A change sets a dirty flag; the next render() draws the tree with cairo, uploads the
 * picture and shows it as a single quad, while an unchanged tree reuses the texture. A pointer
 * taken on Began stays captured until Ended, and the same press decides which field receives later
 * text events.
 */
#include "platform/display/NativeLayer.h"

#include <algorithm>

#include <cairo.h>

#include "platform/display/NativeTextField.h"
#include "platform/display/Renderer.h"
#include "platform/display/Texture.h"

namespace platform::display {

using engine::events::TouchPhase;

NativeLayer::NativeLayer() = default;

NativeLayer::~NativeLayer() {
    if (mTexture) mTexture->dispose();
}

void NativeLayer::onChildAdded() {
    // The addChild() calls below can lead back into this hook; the flag stops the recursion.
    if (mRaising) return;
    mRaising = true;
    std::erase_if(mTopmost, [this](const Topmost& t) {
        auto c = t.child.lock();
        return !c || c->parent() != this;
    });
    // The list runs from the lowest level up, so adding each child again in turn leaves the
    // highest one on top.
    for (const Topmost& t : mTopmost) {
        auto c = t.child.lock();
        if (getChildIndex(c.get()) != numChildren() - 1) addChild(c);
    }
    mRaising = false;
}

void NativeLayer::setTopmost(const std::shared_ptr<NativeObject>& child, int level) {
    if (!child) return;
    removeTopmost(child.get());
    // Inserting before the first strictly greater level keeps equal levels in call order: a new 1
    // in 0, 1, 2 goes just before the 2.
    auto at = std::find_if(mTopmost.begin(), mTopmost.end(), [level](const Topmost& t) { return t.level > level; });
    mTopmost.insert(at, {child, level});
    if (child->parent() == this) onChildAdded();
}

void NativeLayer::removeTopmost(const NativeObject* child) {
    std::erase_if(mTopmost, [child](const Topmost& t) {
        auto c = t.child.lock();
        return !c || c.get() == child;
    });
}

void NativeLayer::releaseTexture() {
    if (mTexture) mTexture->dispose();
    mTexture.reset();
    mDirty = true;
}

void NativeLayer::render(Renderer& renderer, int width, int height) {
    if (numChildren() == 0 || width <= 0 || height <= 0) return;
    bool lost = mTexture && (mTexture->isDisposed() || mTexture->base()->contentLost());
    if (mDirty || lost || !mTexture || width != mWidth || height != mHeight) {
        mDirty = false;
        ++mRasterCount;
        if (!Bitmap::isValidSize(width, height)) return;
        // Drawn straight into the picture's own pixels, then turned into its form.
        Bitmap picture(width, height);
        cairo_surface_t* s = cairo_image_surface_create_for_data(picture.data(), CAIRO_FORMAT_ARGB32, width, height,
                                                                 static_cast<int>(picture.stride()));
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            return;
        }
        cairo_t* cr = cairo_create(s);
        draw(cr);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        cairo_surface_destroy(s);
        picture.fromArgb32InPlace();
        // A repaint at the same size uploads into the existing texture; a resize or lost content
        // needs a new one.
        if (!mTexture || lost || width != mWidth || height != mHeight) {
            if (mTexture) mTexture->dispose();
            mTexture = Texture::fromBitmap(picture, 1, renderer.sdl());
        } else {
            mTexture->uploadBitmap(picture);
        }
        mWidth = width;
        mHeight = height;
    }
    if (mTexture) renderer.addTexturedQuad({0, 0, double(width), double(height)}, *mTexture, 0xFFFFFF, 1);
}

NativeObject* NativeLayer::hitTestStage(double x, double y) {
    // hitTest() expects a point in the layer's own space, so the layer's transform is undone
    // first.
    Point local = matrix().inverted().transform({x, y});
    return hitTest(local);
}

// mFocus is a raw pointer; the weak reference beside it tells whether the field still exists.
NativeTextField* NativeLayer::focus() const { return mFocusHold.expired() ? nullptr : mFocus; }

void NativeLayer::setFocus(NativeTextField* field) {
    NativeTextField* old = focus();
    if (old == field) return;
    if (old) old->setFocusedInternal(false);
    mFocus = field;
    mFocusHold = field ? field->weak_from_this() : std::weak_ptr<engine::events::OEventDispatcher>();
    // Moving the focus from one field to another keeps text input on; it stops only when no field
    // takes over.
    if (field) {
        field->setFocusedInternal(true);
        SDL_StartTextInput();
    } else if (old) {
        SDL_StopTextInput();
    }
}

bool NativeLayer::handlePointer(int id, TouchPhase phase, double x, double y) {
    if (phase == TouchPhase::Began) {
        NativeObject* hit = hitTestStage(x, y);
        auto* field = dynamic_cast<NativeTextField*>(hit);
        // Done before the miss check below, so a press that hits nothing in the overlay also drops
        // the focus.
        setFocus(field && field->editable() ? field : nullptr);
        if (!hit) return false;
        mCaptured.insert(id);
        mPressed[id] = hit->weak_from_this();
        return true;
    }
    // Only captured pointers are taken from here on, even if they have since left the object they
    // pressed.
    if (!mCaptured.count(id)) return false;
    if (phase == TouchPhase::Ended) {
        mCaptured.erase(id);
        // The locked pointer keeps the object alive while its click listeners run; an object
        // destroyed since the press gives null and no click.
        auto pressed = mPressed[id].lock();
        mPressed.erase(id);
        // A click: released on the object it was pressed on.
        if (pressed && hitTestStage(x, y) == pressed.get()) pressed->dispatchEventWith(CLICK);
    }
    return true;
}

bool NativeLayer::handleTextEvent(const SDL_Event& e) {
    NativeTextField* field = focus();
    if (!field) return false;
    // Keeps the field alive until the edit returns, even if something it triggers lets go of it.
    auto hold = field->weak_from_this().lock();
    if (e.type == SDL_TEXTINPUT) {
        field->insertText(e.text.text);
        return true;
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKSPACE) {
        field->deleteBackward();
        return true;
    }
    return false;
}

}  // namespace platform::display
