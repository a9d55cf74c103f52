#pragma once
#include "engine/display/OSprite.h"
#include "gui/touchlist/ITouchListItemRenderer.h"

namespace engine::events {
class OEvent;
}

namespace gui::touchlist {

// A list row: its content sits in an inner container. A touch on it raises
// "itemPressed"; once armed by the list, the release raises the event that
// the touched child's name names ("itemSelected" for none).
class TouchListItemRenderer : public engine::display::OSprite, public ITouchListItemRenderer {
    O_CLASS(gui::touchlist, TouchListItemRenderer)
public:
    TouchListItemRenderer();

    const std::shared_ptr<engine::display::OSprite>& data() const override { return mData; }
    void setData(std::shared_ptr<engine::display::OSprite> value) override;
    double index() const override { return mIndex; }
    void setIndex(double value) override { mIndex = value; }
    const std::any& info() const override { return mInfo; }
    void setInfo(std::any value) override { mInfo = std::move(value); }
    double itemWidth() const override { return mItemWidth; }
    void setItemWidth(double value) override;
    double itemHeight() const override { return mItemHeight; }
    void setItemHeight(double value) override;
    void selectItem() override;
    void unselectItem() override;

    bool armed() const { return mArmed; }
    // The event a release on a child of that name raises.
    static const std::string& eventForName(const std::string& name);

private:
    void redraw();
    void onEnd(engine::events::OEvent& e);

    std::shared_ptr<engine::display::OSprite> mData;
    std::shared_ptr<engine::display::OSprite> mInner;
    double mIndex = 0;
    std::any mInfo;
    double mItemWidth = 0, mItemHeight = 0;
    bool mInitialized = false;
    bool mArmed = false;
};

}  // namespace gui::touchlist
