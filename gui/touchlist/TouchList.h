#pragma once
#include <memory>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/display/OSprite.h"
#include "engine/events/Touch.h"

namespace engine::events {
class OEvent;
class OEventDispatcher;
class OTouchEvent;
}  // namespace engine::events

namespace gui::touchlist {

class TouchListItemRenderer;

// The kinetic vertical list: the finger drags the rows, they glide on after
// release and spring back at the ends; a tap on a row raises the row event
// its touched child names. Lengths in device pixels; rates per frame.
class TouchList : public engine::display::OSprite, public engine::animation::IAnimatable {
    O_CLASS(gui::touchlist, TouchList)
public:
    using Image = std::shared_ptr<platform::display::DisplayObject>;

    static constexpr double DECAY = 0.8;
    static constexpr double SCROLL_RATIO = 3;

    // The panel image and allHeight are accepted and not used.
    TouchList(double width, double height, Image thumb = nullptr, Image panel = nullptr, bool allHeight = false);
    // Makes the list and joins the main juggler.
    static std::shared_ptr<TouchList> create(double width, double height, Image thumb = nullptr,
                                             Image panel = nullptr, bool allHeight = false);
    ~TouchList() override;

    void addListItem(const std::shared_ptr<TouchListItemRenderer>& row);
    // Hides the rows outside the visible band from now on.
    void cropped();
    void uncropped();
    // Row i's content, counted from 1; null out of range.
    std::shared_ptr<engine::display::OSprite> getListItem(int i) const;
    // Row j counted from 0, or null.
    std::shared_ptr<TouchListItemRenderer> GetItemByNum(int j) const;
    std::shared_ptr<engine::display::OSprite> getLastItem() const;
    void removeListItem(int i);

    // Off ends any gesture as a touch end would.
    void setActive(bool value) override;
    void advanceTime(double seconds) override;
    void dispose() override;
    // A point that hits no child hits the list.
    platform::display::DisplayObject* hitTest(const platform::display::Point& localPoint,
                                              bool forTouch = false) override;

    // State, for the window and for tests.
    double offset() const;
    double scrollListHeight() const { return mScrollListHeight; }
    double inertiaY() const { return mInertiaY; }
    bool isTouching() const { return mIsTouching; }
    double scrollStep() const { return mScrollStep; }
    const Image& thumb() const { return mThumb; }
    const std::shared_ptr<engine::display::OSprite>& list() const { return mList; }

private:
    void onBegin(engine::events::OTouchEvent& e);
    void onMove(engine::events::OTouchEvent& e);
    void onEnd();
    void onRowEvent(engine::events::OEvent& e);
    void disarm();
    void listenRoot(bool on);
    void setOffset(double v);
    void cull();
    double thumbTop() const { return 0; }
    double thumbBottom() const;

    double mListWidth, mListHeight;
    double mScrollListHeight = 0;
    std::shared_ptr<engine::display::OSprite> mList;
    Image mThumb;
    double mThumbSize = -1;
    double mScrollStep = 0;
    bool mThumbDrag = false;
    double mThumbLastY = 0;
    double mScrollListY = 0;

    double mFirstY = 0, mListY = 0, mLastY = 0, mDiffY = 0, mTotalY = 0, mMinY = 0, mMaxY = 0;
    double mInertiaY = 0;
    bool mIsTouching = false;

    std::weak_ptr<TouchListItemRenderer> mTapItem;
    bool mTapEnabled = false;
    int mTapDelayTime = 0;

    bool mCulling = false;
    double mCulledAt = 0;
    bool mCullValid = false;
    std::vector<engine::events::Touch> mTouches;
    std::vector<std::shared_ptr<TouchListItemRenderer>> mRows;
    std::weak_ptr<engine::events::OEventDispatcher> mRoot;
    bool mDisposed = false;
};

}  // namespace gui::touchlist
