#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/display/DesignUnitObject.h"
#include "engine/display/IButton.h"
#include "engine/display/ICustomSize.h"
#include "engine/display/IShaderedButton.h"
#include "engine/utils/ClassName.h"
#include "platform/display/Button.h"

namespace platform::display {
class Bitmap;
}

namespace engine::display {

// The engine's button. State pictures given as bitmaps are registered with the
// texture library and owned; textures are borrowed. Touches are taken by the
// hit area alone: the base hit area (what the content covers, in device
// pixels) grown by hitMargin design units on every side. The button, never one
// of its content objects, is the touch target.
class OButton : public DesignUnitObject<platform::display::Button>,
                public IButton,
                public IShaderedButton,
                public ICustomSize {
    O_CLASS(engine::display, OButton)

public:
    // A state picture: a bitmap (owned), a texture (borrowed) or none. A
    // bitmap is only read while the constructor runs.
    struct Picture {
        Picture() : bitmap(nullptr) {}
        Picture(std::nullptr_t) : bitmap(nullptr) {}
        Picture(const platform::display::Bitmap& bitmap) : bitmap(&bitmap) {}
        Picture(std::shared_ptr<platform::display::Texture> texture) : bitmap(nullptr), texture(std::move(texture)) {}

        const platform::display::Bitmap* bitmap;
        std::shared_ptr<platform::display::Texture> texture;
    };

    // The label: a text (the framework's own label), a display object added to
    // the contents (normally an OTextField), or none.
    struct Label {
        Label() {}
        Label(std::nullptr_t) {}
        Label(const char* text) : text(text ? std::optional<std::string>(text) : std::nullopt) {}
        Label(std::string text) : text(std::move(text)) {}
        template <class T>
        Label(std::shared_ptr<T> object) : object(std::move(object)) {}

        std::optional<std::string> text;
        std::shared_ptr<platform::display::DisplayObject> object;
    };

    explicit OButton(Picture upState, Label text = {}, Picture downState = {}, Picture overState = {},
                     Picture disabledState = {});
    ~OButton() override;

    // Set the framework's offsets of the state and show the up state.
    void setUpOffset(int x, int y) override;
    void setDownOffset(int x, int y) override;
    void setUpOffset(double x, double y) override;
    void setDownOffset(double x, double y) override;

    int hitMargin() const override { return mHitMargin; }
    void setHitMargin(int margin) override;
    // The area that takes touches, in local device pixels; null after dispose.
    const std::optional<platform::display::Rectangle>& hitArea() const { return mHitArea; }
    const std::optional<platform::display::Rectangle>& baseHitArea() const { return mBaseHitArea; }

    // For a touch, an invisible, untouchable or disabled button is not hit.
    // Otherwise this button when the hit area holds the point; never a child.
    platform::display::DisplayObject* hitTest(const platform::display::Point& localPoint,
                                              bool forTouch = false) override;

    // Sets the touch size (the margin applies again at the next setHitMargin)
    // and passes the size to every content object that takes one.
    void customSize(int width, int height) override;
    const std::optional<std::pair<int, int>>& customSizeValue() const { return mCustomSize; }

    bool enabled() const override { return Button::enabled(); }
    void setEnabled(bool value) override { Button::setEnabled(value); }
    // The label object's text, or the framework's label.
    std::string text() const override;
    void setText(const std::string& value) override;

    // A new button on the up and down textures (borrowed) with a copy of the
    // label and the same custom size.
    std::shared_ptr<OButton> clone() const;

    std::shared_ptr<platform::display::DisplayObject> addObject(std::shared_ptr<platform::display::DisplayObject> child);
    // Index 0 or more inserts there; below 0 appends. The base hit area grows
    // to take the child in.
    std::shared_ptr<platform::display::DisplayObject> addObjectAt(
        std::shared_ptr<platform::display::DisplayObject> child, int index);
    std::shared_ptr<platform::display::DisplayObject> getObjectByName(const std::string& name) const;
    // The hit area does not shrink.
    void removeObject(const platform::display::DisplayObject* child);

    void dispose() override;

    const Label& label() const { return mLabelSource; }

protected:
    // Unites the base hit area with the bounds of `target` in `targetSpace`
    // now, then applies the margin again.
    void unionHitArea(const platform::display::DisplayObject& target,
                      const platform::display::DisplayObject* targetSpace);

private:
    struct States {
        std::shared_ptr<platform::display::Texture> textures[4];
        std::string ids[4];
        std::string text;
    };
    static States prepare(const Picture* pictures[4], const Label& label);
    OButton(States states, Label label);
    void releaseTextures();

    std::shared_ptr<platform::display::Texture> mUpTexture, mDownTexture;
    std::string mTextureIds[4];
    Label mLabelSource;
    std::optional<std::pair<int, int>> mCustomSize;
    bool mConstructed = false;
    std::optional<platform::display::Rectangle> mBaseHitArea;
    std::optional<platform::display::Rectangle> mHitArea;
    int mHitMargin = 0;
};

}  // namespace engine::display
