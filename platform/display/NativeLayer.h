#pragma once
#include <SDL.h>

#include <map>
#include <memory>
#include <set>

#include "engine/events/Touch.h"
#include "platform/display/NativeSprite.h"

namespace platform::display {

class NativeTextField;
class Renderer;
class Texture;

// The native overlay: a container of native objects drawn above the GPU tree
// in device pixels. It is drawn with cairo into one picture, made again only
// after something in it changed. A press on a native object that takes the
// mouse stays with the overlay (the GPU tree does not see it) and gives an
// editable text field the keyboard focus; released where it was pressed, it
// is a click.
class NativeLayer : public NativeSprite {
public:
    // Dispatched on a native object released where it was pressed.
    static inline const std::string CLICK = "click";

    NativeLayer();
    ~NativeLayer() override;

    void render(Renderer& renderer, int width, int height);
    // A pointer at stage pixels; true when the overlay took it.
    bool handlePointer(int id, engine::events::TouchPhase phase, double x, double y);
    // SDL_TEXTINPUT and editing keys for the focused field; true when used.
    bool handleTextEvent(const SDL_Event& event);

    NativeTextField* focus() const;
    void setFocus(NativeTextField* field);
    NativeObject* hitTestStage(double x, double y);

    // Times the overlay was drawn on the CPU.
    int rasterCount() const { return mRasterCount; }
    void onChanged() override { mDirty = true; }
    // Drops the GPU picture (a lost context); the next render makes it again.
    void releaseTexture();
    // Keeps that child above every child added after it; of several such
    // children the higher level (then the later call) is drawn above.
    void setTopmost(const std::shared_ptr<NativeObject>& child, int level = 0);
    void removeTopmost(const NativeObject* child);

protected:
    void onChildAdded() override;

private:
    bool mDirty = true;
    int mRasterCount = 0;
    int mWidth = 0, mHeight = 0;
    std::shared_ptr<Texture> mTexture;
    std::set<int> mCaptured;
    std::map<int, std::weak_ptr<engine::events::OEventDispatcher>> mPressed;
    std::weak_ptr<engine::events::OEventDispatcher> mFocusHold;
    NativeTextField* mFocus = nullptr;
    struct Topmost {
        std::weak_ptr<NativeObject> child;
        int level;
    };
    std::vector<Topmost> mTopmost;
    bool mRaising = false;
};

}  // namespace platform::display
