#pragma once
#include <any>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/display/DesignUnitObject.h"
#include "engine/display/ISprite.h"
#include "engine/events/OTouchEvent.h"
#include "engine/utils/ClassName.h"
#include "platform/display/Sprite.h"

namespace platform::display {
class NativeObject;
class NativeSprite;
}  // namespace platform::display

namespace engine::display {

// The engine's container, the base of every window. It hears taps on itself
// and on its descendants through onTap, passes its active flag down to child
// sprites (and to the enabled flag of child frame animations), and keeps its
// native children in an overlay container shared by every sprite of its class.
class OSprite : public DesignUnitObject<platform::display::Sprite>, public ISprite {
    O_CLASS(engine::display, OSprite)

public:
    // Resource id to the object built for it.
    using ResMap = std::unordered_map<std::string, std::any>;

    OSprite();
    ~OSprite() override;

    // "[object " + the qualified class name + "]".
    virtual std::string toString() const;
    // Empty; windows compare event.target() with their controls.
    virtual void onTap(events::OTouchEvent& event);

    void dispose() override;

    // A child sprite first takes this sprite's active flag.
    std::shared_ptr<platform::display::DisplayObject> addChild(
        std::shared_ptr<platform::display::DisplayObject> child) override;
    std::shared_ptr<platform::display::DisplayObject> addChildAt(
        std::shared_ptr<platform::display::DisplayObject> child, int index) override;

    // Engine-internal. A native child goes to the overlay container of this
    // sprite's overlay name, made on first use at the application root's
    // position; other children go through addChild.
    void addChildInternal(std::shared_ptr<platform::display::NativeObject> child);
    void addChildInternal(std::shared_ptr<platform::display::DisplayObject> child);
    // An overlay container left empty leaves the overlay.
    void removeChildInternal(const platform::display::NativeObject* child);
    void removeChildInternal(const platform::display::DisplayObject* child);
    bool containsInternal(const platform::display::NativeObject* child) const;
    bool containsInternal(const platform::display::DisplayObject* child) const;

    bool active() const override { return mActive; }
    // Shows or hides this class's overlay container and passes the flag down.
    void setActive(bool value) override;

    bool isFlattened() const override { return Sprite::isFlattened(); }
    bool mouseChildren() const override { return Sprite::mouseChildren(); }
    void setMouseChildren(bool value) override { Sprite::setMouseChildren(value); }
    bool mouseEnabled() const override { return touchable(); }
    void setMouseEnabled(bool value) override { setTouchable(value); }
    void flatten() override { Sprite::flatten(); }
    void unflatten() override { Sprite::unflatten(); }

    ResMap& res() { return mRes; }
    const ResMap& res() const { return mRes; }

    // The qualified class name without "::"; one per class.
    const std::string& overlayName() const;

private:
    platform::display::NativeSprite* overlayContainer() const;

    bool mActive = true;
    mutable std::string mOverlayName;
    ResMap mRes;
};

}  // namespace engine::display
