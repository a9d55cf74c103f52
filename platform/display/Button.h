#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/events/OTouchEvent.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace platform::display {

// A button of state pictures. Its only child is the contents sprite: the
// current state's image at index 0, then the label (when there is text) and
// whatever else is added to the contents. The contents are shifted by the up
// offset in the states "up", "over" and "disabled" and by the down offset in
// "down". A touch anywhere on the contents makes the button the target; a
// tap on an enabled button dispatches "triggered" (bubbling).
class Button : public DisplayObjectContainer {
public:
    static inline const std::string UP = "up";
    static inline const std::string DOWN = "down";
    static inline const std::string OVER = "over";
    static inline const std::string DISABLED = "disabled";

    // Null down, over or disabled textures show the up texture. Throws
    // std::invalid_argument for a null up texture.
    explicit Button(std::shared_ptr<Texture> upState, const std::string& text = "",
                    std::shared_ptr<Texture> downState = nullptr, std::shared_ptr<Texture> overState = nullptr,
                    std::shared_ptr<Texture> disabledState = nullptr);
    ~Button() override;

    const std::string& state() const { return mState; }
    // One of the four state names; others are ignored.
    virtual void setState(const std::string& state);
    bool enabled() const { return mEnabled; }
    virtual void setEnabled(bool enabled);

    virtual void setUpOffset(double x, double y);
    virtual void setDownOffset(double x, double y);
    Point upOffset() const { return mUpOffset; }
    Point downOffset() const { return mDownOffset; }

    const std::string& text() const { return mText; }
    virtual void setText(const std::string& text);
    // The label's box in the contents' space; by default the up image's.
    Rectangle textBounds() const;
    void setTextBounds(const Rectangle& bounds);
    // The label (made on first use) for its font, size and colour.
    TextField& textField();

    const std::shared_ptr<Texture>& upState() const { return mUpState; }
    const std::shared_ptr<Texture>& downState() const { return mDownState; }
    const std::shared_ptr<Texture>& overState() const { return mOverState; }
    const std::shared_ptr<Texture>& disabledState() const { return mDisabledState; }
    void setUpState(std::shared_ptr<Texture> texture);
    void setDownState(std::shared_ptr<Texture> texture);
    void setOverState(std::shared_ptr<Texture> texture);
    void setDisabledState(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Sprite>& contents() const { return mContents; }
    const std::shared_ptr<Image>& background() const { return mBackground; }

    // This button when the point lies on its contents; for a touch, an
    // invisible, untouchable or disabled button is not hit.
    DisplayObject* hitTest(const Point& localPoint, bool forTouch = false) override;
    void dispose() override;

protected:
    virtual void onTouchBegin(engine::events::OTouchEvent& event);
    virtual void onTouchMove(engine::events::OTouchEvent& event);
    virtual void onTouchEnd(engine::events::OTouchEvent& event);
    virtual void onTouchTap(engine::events::OTouchEvent& event);
    virtual void onTouchOver(engine::events::OTouchEvent& event);
    virtual void onTouchOut(engine::events::OTouchEvent& event);

private:
    const std::shared_ptr<Texture>& textureFor(const std::string& state) const;
    void showState();
    void layoutLabel();

    std::shared_ptr<Texture> mUpState, mDownState, mOverState, mDisabledState;
    std::shared_ptr<Sprite> mContents;
    std::shared_ptr<Image> mBackground;
    std::shared_ptr<TextField> mLabel;
    std::string mText;
    std::optional<Rectangle> mTextBounds;
    std::string mState = UP;
    bool mEnabled = true;
    Point mUpOffset, mDownOffset;
};

}  // namespace platform::display
