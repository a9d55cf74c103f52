/*
 * Scrolls a column of rows by moving one inner sprite, mList, whose y is the scroll offset: 0 at
 * the top, negative further down. A touch begins on the list, while its moves and end are heard on
 * the application root. In each frame advanceTime shows a pending highlight, glides the list or
 * pulls it back inside its ends, and hides rows outside the view if culling is on. Row events pass
 * through onRowEvent, which arms a highlight or sends them on from the list.
 */
#include "gui/touchlist/TouchList.h"

#include <cmath>

#include "engine/animation/Juggler.h"
#include "engine/core/OApplication.h"
#include "engine/display/DisplayHost.h"
#include "engine/events/Listener.h"
#include "engine/events/OTouchEvent.h"
#include "gui/touchlist/ListItemEvent.h"
#include "gui/touchlist/TouchListItemRenderer.h"
#include "platform/display/Stage.h"

namespace gui::touchlist {

using engine::events::Listener;
using engine::events::OEvent;
using engine::events::OTouchEvent;

namespace {
const std::string* const kRowEvents[] = {
    &ListItemEvent::ITEM_SELECTED,    &ListItemEvent::ITEM_PRESS,      &ListItemEvent::ITEM_INFO_PRESS,
    &ListItemEvent::ITEM_BONUS_PRESS, &ListItemEvent::ITEM_PVP_PRESS,  &ListItemEvent::ITEM_GIFT_PRESS,
    &ListItemEvent::ITEM_INVITE_PRESS, &ListItemEvent::ITEM_PRIZE_SEND, &ListItemEvent::ITEM_PRIZE_TAKE,
};

double scale() { return engine::display::DisplayHost::scale(); }
}  // namespace

TouchList::TouchList(double width, double height, Image thumb, Image panel, bool allHeight)
    : mListWidth(width), mListHeight(height), mThumb(std::move(thumb)) {
    (void)panel, (void)allHeight;
    addEventListener(OTouchEvent::TOUCH_BEGIN, Listener(this, "begin", [this](OEvent& e) {
                         if (auto* t = dynamic_cast<OTouchEvent*>(&e)) onBegin(*t);
                     }));
    if (mThumb) {
        mThumbSize = mThumb->width();
        mThumb->setX(width - mThumbSize);
        mThumb->setY(thumbTop());
        addChild(mThumb);
    }
    mList = std::make_shared<engine::display::OSprite>();
    addChild(mList);
}

std::shared_ptr<TouchList> TouchList::create(double width, double height, Image thumb, Image panel,
                                             bool allHeight) {
    auto list = std::make_shared<TouchList>(width, height, std::move(thumb), std::move(panel), allHeight);
    // Joining needs a shared_ptr to the list, which does not exist yet inside the constructor.
    if (auto* juggler = engine::display::DisplayHost::mainJuggler()) juggler->add(list);
    return list;
}

TouchList::~TouchList() = default;

double TouchList::offset() const { return mList ? mList->y() : 0; }
void TouchList::setOffset(double v) {
    if (mList) mList->setY(v);
}

// In the list's own space, whatever the list's position in its parent.
double TouchList::thumbBottom() const { return mListHeight - 3 * mThumbSize; }

void TouchList::addListItem(const std::shared_ptr<TouchListItemRenderer>& row) {
    if (!row || mDisposed) return;
    // Each row starts where the previous ones end: after rows of 50 and 70 the next sits at 120.
    // The width is set before the height is read, so a height that depends on it counts.
    row->setY(mScrollListHeight);
    for (const std::string* type : kRowEvents)
        row->addEventListener(*type, Listener(this, "row", [this](OEvent& e) { onRowEvent(e); }));
    row->setItemWidth(mListWidth);
    mScrollListHeight += row->height();
    mList->addChild(row);
    if (mThumb) {
        // No step over a span that is empty or negative.
        const double span = mListHeight - 3 * mThumbSize;
        // List units moved per unit of thumb travel: a height of 400, a thumb of 20 and rows of
        // 1080 give 680 / 340 = 2.
        mScrollStep = span > 0 ? (mScrollListHeight - mListHeight) / span : 0;
    }
    mRows.push_back(row);
    mCullValid = false;
}

void TouchList::cropped() {
    mCulling = true;
    mCullValid = false;
    cull();
}

void TouchList::uncropped() {
    mCulling = false;
    for (const auto& row : mRows) {
        row->setVisible(true);
        row->setTouchable(true);
    }
}

void TouchList::cull() {
    // Skips the walk while the offset has not changed; addListItem clears mCullValid so that new
    // rows are still checked.
    if (!mCulling || (mCullValid && mCulledAt == offset())) return;
    mCullValid = true;
    mCulledAt = offset();
    const double top = -offset(), bottom = top + mListHeight;
    for (const auto& row : mRows) {
        // A row that only touches an edge counts as outside: at offset -100 a row from 40 to 100
        // is hidden, since the view starts at 100.
        const bool shown = row->y() < bottom && row->y() + row->height() > top;
        row->setVisible(shown);
        row->setTouchable(shown);
    }
}

std::shared_ptr<engine::display::OSprite> TouchList::getListItem(int i) const {
    // Counts from 1 and gives the row's content, while GetItemByNum counts from 0 and gives the
    // row itself.
    if (i < 1 || i > static_cast<int>(mRows.size())) return nullptr;
    return mRows[i - 1]->data();
}

std::shared_ptr<TouchListItemRenderer> TouchList::GetItemByNum(int j) const {
    if (j < 0 || j >= static_cast<int>(mRows.size())) return nullptr;
    return mRows[j];
}

std::shared_ptr<engine::display::OSprite> TouchList::getLastItem() const {
    return mRows.empty() ? nullptr : mRows.back()->data();
}

void TouchList::removeListItem(int i) {
    if (!mList || i < 0 || i >= mList->numChildren()) return;
    auto child = mList->getChildAt(i);
    child->removeEventListener(ListItemEvent::ITEM_SELECTED, Listener(this, "row", [](OEvent&) {}));
    child->removeEventListener(ListItemEvent::ITEM_PRESS, Listener(this, "row", [](OEvent&) {}));
    mList->removeChild(child.get());
}

platform::display::DisplayObject* TouchList::hitTest(const platform::display::Point& localPoint, bool forTouch) {
    platform::display::DisplayObject* hit = OSprite::hitTest(localPoint, forTouch);
    if (hit) return hit;
    if (visible() && touchable()) return this;
    return nullptr;
}

void TouchList::disarm() {
    if (auto row = mTapItem.lock()) row->unselectItem();
    mTapEnabled = false;
}

void TouchList::onRowEvent(OEvent& e) {
    auto* row = dynamic_cast<TouchListItemRenderer*>(e.currentTarget());
    if (!row) return;
    // Keeps the row alive through the dispatch below, even if a listener drops it; mTapItem itself
    // is weak.
    auto held = std::dynamic_pointer_cast<TouchListItemRenderer>(row->weak_from_this().lock());
    if (e.type() == ListItemEvent::ITEM_PRESS) {
        if (auto old = mTapItem.lock()) old->unselectItem();
        mTapItem = held;
        // A press is not sent on: it only arms the highlight, which advanceTime shows at its next
        // call unless a drag or the end of the touch disarms it first.
        mTapDelayTime = 0;
        mTapEnabled = true;
        return;
    }
    // Other types stop here and go out again as a new, non-bubbling event, so listeners belong on
    // the TouchList itself.
    e.stopPropagation();
    mTapItem = held;
    mTapEnabled = false;
    row->unselectItem();
    ListItemEvent again(e.type(), row);
    dispatchEvent(again);
}

void TouchList::listenRoot(bool on) {
    if (!on) {
        if (auto root = mRoot.lock()) {
            root->removeEventListener(OTouchEvent::TOUCH_MOVE, Listener(this, "rootMove", [](OEvent&) {}));
            root->removeEventListener(OTouchEvent::TOUCH_END, Listener(this, "rootEnd", [](OEvent&) {}));
        }
        mRoot.reset();
        return;
    }
    // The application root; without one, the top of the tree the list is in.
    engine::events::OEventDispatcher* root = engine::core::OApplication::instanse();
    if (!root) {
        platform::display::DisplayObject* top = this;
        while (top->parent()) top = top->parent();
        root = top;
    }
    // Drops an earlier registration first, so a repeated call leaves one pair of listeners.
    listenRoot(false);
    mRoot = root->weak_from_this();
    root->addEventListener(OTouchEvent::TOUCH_MOVE, Listener(this, "rootMove", [this](OEvent& e) {
                               if (auto* t = dynamic_cast<OTouchEvent*>(&e)) onMove(*t);
                           }));
    root->addEventListener(OTouchEvent::TOUCH_END, Listener(this, "rootEnd", [this] { onEnd(); }));
}

void TouchList::onBegin(OTouchEvent& e) {
    if (!active() || mDisposed) return;
    engine::events::Touch record;
    record.id = e.touchPointID();
    record.globalX = e.stageX();
    record.globalY = e.stageY();
    mTouches.push_back(record);
    const double y = e.stageY();
    if (mThumb && e.target() == mThumb.get() && mTouches.size() == 1) {
        listenRoot(true);
        mThumbDrag = true;
        mFirstY = mThumbLastY = y;
        mListY = offset();
        return;
    }
    if (mTouches.size() == 1) {
        listenRoot(true);
        mInertiaY = 0;
        mFirstY = mLastY = y;
        mListY = offset();
        mMinY = offset() - mListHeight;
        mMaxY = mListHeight - offset();
    }
}

void TouchList::onMove(OTouchEvent& e) {
    if (!active() || mTouches.size() >= 2) return;
    const double y = e.stageY();
    mTotalY = y - mFirstY;
    if (mThumbDrag) {
        const double t0 = thumbTop(), t1 = thumbBottom();
        double d = (y - mThumbLastY) * scale();
        if (mThumb->y() + d < t0) {
            mThumb->setY(t0);
            setOffset(t0);
        } else if (mThumb->y() + d > t1) {
            // Only the distance left to the stop moves the list: at 330 with a stop of 340, a move
            // of 25 is cut to 10.
            d = t1 - mThumb->y();
            mThumb->setY(t1);
            setOffset(mListY - d * mScrollStep);
        } else {
            mThumb->setY(mThumb->y() + d);
            setOffset(mListY - d * mScrollStep);
        }
        mThumbLastY = y;
        // Each thumb move is relative to the one before, so the base offset advances; a list drag
        // keeps the offset from its start.
        mListY = offset();
        return;
    }
    // Up to this distance the touch is still a tap; once passed, the drag lasts until onEnd even
    // if the finger returns.
    if (std::abs(mTotalY) / 2 > SCROLL_RATIO) mIsTouching = true;
    if (!mIsTouching) return;
    mDiffY = y - mLastY;
    mLastY = y;
    double travel = mTotalY;
    // Past a limit only the square root of the excess counts: with a limit of -400, a travel of
    // -500 becomes -410.
    if (travel < mMinY) travel = mMinY - std::sqrt(mMinY - travel);
    if (travel > mMaxY) travel = mMaxY + std::sqrt(travel - mMaxY);
    setOffset(mListY + travel * scale());
    if (mThumb && mScrollStep != 0) {
        const double t0 = thumbTop(), t1 = thumbBottom();
        // The thumb runs against the list: with a step of 2, a list move of -20 gives k = -10 and
        // adds 10 to the thumb's y.
        const double k = (offset() - mScrollListY) / mScrollStep;
        mScrollListY = offset();
        const double next = mThumb->y() - k;
        if (next > t0 && next < t1) {
            mThumb->setY(next);
        } else if (next <= t0) {
            mThumb->setY(t0);
            mScrollListY = t0;
        } else {
            mThumb->setY(t1);
            mScrollListY = mListHeight - mScrollListHeight;
        }
    }
    disarm();
}

void TouchList::onEnd() {
    if (!active()) return;
    listenRoot(false);
    mThumbDrag = false;
    if (mTouches.size() < 2) {
        if (mIsTouching) {
            mIsTouching = false;
            // The last move's difference becomes the glide speed per frame.
            mInertiaY = mDiffY;
        }
    } else {
        // A two-finger gesture ends the drag without a glide.
        mIsTouching = false;
        mInertiaY = 0;
    }
    disarm();
    mTouches.clear();
}

void TouchList::setActive(bool value) {
    // Must come before the flag changes, because onEnd returns at once when inactive and would
    // leave the root listeners in place.
    if (!value && active()) onEnd();
    OSprite::setActive(value);
}

void TouchList::advanceTime(double seconds) {
    (void)seconds;
    if (!active() || mDisposed) return;
    if (mTapEnabled) {
        ++mTapDelayTime;
        if (mTapDelayTime > 0) {
            if (auto row = mTapItem.lock()) row->selectItem();
            mTapEnabled = false;
        }
    }
    if (!mIsTouching) {
        double y = offset();
        // Offset at which the last row meets the bottom edge: height 300 and rows of 1000 give
        // -700.
        const double end = mListHeight - mScrollListHeight;
        if (y > 0) {
            mInertiaY = 0;
            y *= DECAY;
            if (y < 1) y = 0;
        } else if (mScrollListHeight >= mListHeight && y < end) {
            mInertiaY = 0;
            // With an end of -700, an offset of -750 leaves a gap of 50 and one call closes 5; a
            // gap of 1 or less is closed at once.
            double gap = end - y;
            if (gap > 1) gap *= 0.1;
            y += gap;
        } else if (mScrollListHeight < mListHeight && y < 0) {
            mInertiaY = 0;
            y *= DECAY;
            if (y > -1) y = 0;
        } else if (std::abs(mInertiaY) > 1) {
            y += std::trunc(mInertiaY);
            mInertiaY *= DECAY;
        } else {
            mInertiaY = 0;
        }
        setOffset(y);
    }
    cull();
}

void TouchList::dispose() {
    if (mDisposed) return;
    // Set first, so a nested call returns and touches, frames and new rows are ignored from here
    // on.
    mDisposed = true;
    if (mThumb) {
        mThumb->removeFromParent();
        mThumb->dispose();
    }
    removeEventListener(OTouchEvent::TOUCH_BEGIN, Listener(this, "begin", [](OEvent&) {}));
    listenRoot(false);
    mCulling = false;
    for (const auto& row : mRows) {
        row->removeEventListener(ListItemEvent::ITEM_SELECTED, Listener(this, "row", [](OEvent&) {}));
        row->removeEventListener(ListItemEvent::ITEM_PRESS, Listener(this, "row", [](OEvent&) {}));
        if (auto content = row->data()) {
            while (content->numChildren() > 0) {
                // The local keeps the child alive after its removal so that it can be disposed;
                // each removal shrinks the count that ends the loop.
                auto child = content->getChildAt(0);
                content->removeChild(child.get());
                child->dispose();
            }
            content->dispose();
        }
        row->dispose();
    }
    mRows.clear();
    mScrollListHeight = 0;
    mIsTouching = false;
    mTapEnabled = false;
    mTapItem.reset();
    mTouches.clear();
    // Undoes the join made in create; if no shared_ptr owns the list any more, the lock yields
    // null and nothing is removed.
    if (auto* juggler = engine::display::DisplayHost::mainJuggler())
        if (auto self = std::dynamic_pointer_cast<TouchList>(weak_from_this().lock())) juggler->remove(self);
    if (mList) {
        mList->removeFromParent();
        mList->dispose();
    }
    OSprite::dispose();
}

}  // namespace gui::touchlist
