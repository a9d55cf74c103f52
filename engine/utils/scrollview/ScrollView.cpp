/*
 * Lets the user drag, glide, pinch and wheel-zoom a target sprite within a viewport, pulling it
 * back when it leaves its borders. The input handlers only queue events; advanceTime runs the
 * tweens, then handles begins, moves, ends and wheel steps, and empties the queues. Begins set the
 * anchors from which pans and pinches are measured, and ends choose between tap, glide, return to
 * the maximum scale and border correction. Touch points are in design units while the target's x
 * and y are in pixels, so the code converts between them with the application scale. The target is
 * held weakly, and mScale follows its scaleX.
 */
#include "engine/utils/scrollview/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Tween.h"
#include "engine/core/OApplication.h"
#include "engine/display/OSprite.h"
#include "engine/events/OTouchEvent.h"
#include "engine/events/OWheelEvent.h"

namespace engine::utils::scrollview {

using core::OApplication;

namespace {

double distance(const platform::display::Point& a, const platform::display::Point& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// NaN fails both comparisons and becomes 0.
double clamp01(double v) { return v > 1 ? 1 : (v > 0 ? v : 0); }

// The glide covers this many times the averaged travel per update.
constexpr double kGlideFactor = ScrollView::mParamTimeCloser * 1000 / 60;

}  // namespace

ScrollView::ScrollView(const std::shared_ptr<display::OSprite>& target, Point size, double minScale,
                       double maxScale, Rectangle viewPort, bool multiTouch)
    : mTarget(target),
      mMinScale(minScale),
      mMaxScale(maxScale),
      mViewPort(viewPort),
      mWidth(std::trunc(size.x)),
      mHeight(std::trunc(size.y)),
      mMultiTouch(multiTouch),
      mConstructionScale(OApplication::scale()),
      mEase(animation::Transitions::getTransition(animation::Transitions::EASE_OUT)) {
    const auto& design = OApplication::viewPort();
    // The extra finger spread at which overZoom reaches its full added scale.
    mDuckDistance = std::min(design.engineWidth(), design.engineHeight());
    if (target) mScale = target->scaleX();
    // The content always covers the viewport.
    if (mWidth > 0 && mWidth * mMinScale < mViewPort.width) mMinScale = mViewPort.width / mWidth;
    // The width may already have raised the minimum, so the stricter side wins: content of 1000 x
    // 500 in a viewport of 800 x 600 needs 0.8 for the width and ends at 1.2.
    if (mHeight > 0 && mHeight * mMinScale < mViewPort.height) mMinScale = mViewPort.height / mHeight;
    checkBorders(false);
}

ScrollView::~ScrollView() {
    // The tween callbacks capture this, so they are detached before the object goes away.
    stopMoveTween();
    stopScaleTween();
}

bool ScrollView::isScaling() const { return mTweenScale && !mTweenScale->isComplete(); }

ScrollView::Point ScrollView::position() const {
    auto target = mTarget.lock();
    return target ? Point{target->x(), target->y()} : Point{};
}

Touch ScrollView::queued(const events::OTouchEvent& event) const {
    const double s = OApplication::scale();
    const auto& vp = OApplication::viewPort();
    // The viewport offset is in pixels and is divided by the scale first: with scale 2 and globalX
    // 100, stageX 300 becomes 250.
    return Touch(event.touchPointID(), event.stageX() - vp.globalX() / s, event.stageY() - vp.globalY() / s);
}

void ScrollView::touchBegin(const events::OTouchEvent& event) { mEventsBegin.push_back(queued(event)); }
void ScrollView::touchMove(const events::OTouchEvent& event) { mEventsMove.push_back(queued(event)); }
void ScrollView::touchEnd(const events::OTouchEvent& event) { mEventsEnd.push_back(queued(event)); }

void ScrollView::mouseWheel(const events::OWheelEvent& event) {
    const double s = OApplication::scale();
    const auto& vp = OApplication::viewPort();
    mWheel.push_back({event.stageX() - vp.globalX() / s, event.stageY() - vp.globalY() / s, event.delta()});
}

// Drops touches without running processEnds, so no tap, glide or border correction follows. Queued
// wheel steps and running tweens are kept.
void ScrollView::clearTouches() {
    mEventsBegin.clear();
    mEventsMove.clear();
    mEventsEnd.clear();
    mTouches.clear();
}

void ScrollView::dispose() {
    clearTouches();
    mWheel.clear();
    stopMoveTween();
    stopScaleTween();
    // With the target gone, later advanceTime calls only clear the tap flag and empty the queues.
    mTarget.reset();
    mViewPort = {};
    mA = mAStart = mAPrev = mAPrevPrev = mB = mBPrev = mC = mCStart = {};
    mTargetStartPosition = mTargetCStartPosition = {};
}

// ---- points ----

std::pair<std::size_t, std::size_t> ScrollView::chooseAB() const {
    // Needs at least two tracked touches. Without a remembered id the first two serve; otherwise
    // the finger that was A stays A even when its place in the list changes.
    if (mAID == -1) return {0, 1};
    const std::size_t a = mTouches[0].touchPointID == mAID ? 0 : 1;
    const std::size_t b = mTouches[1].touchPointID == mAID ? 0 : 1;
    return {a, b};
}

// Keeps the last three samples; processEnds averages the two steps between them to judge a glide.
void ScrollView::moveA(const Point& p) {
    mAPrevPrev = mAPrev;
    mAPrev = mA;
    mA = p;
}

// Equal samples mean zero travel, so older movement cannot start a glide.
void ScrollView::setAFresh(const Point& p) { mA = mAPrev = mAPrevPrev = p; }

Touch* ScrollView::tracked(std::int32_t id) {
    for (Touch& t : mTouches)
        if (t.touchPointID == id) return &t;
    return nullptr;
}

void ScrollView::applyMoves() {
    // Moves are applied in arrival order, and those of untracked touches are dropped.
    for (const Touch& m : mEventsMove)
        if (Touch* t = tracked(m.touchPointID)) t->setTo(m.stageX, m.stageY);
}

// ---- borders ----

double ScrollView::clampX(double x) const {
    if (x > mViewPort.x) return mViewPort.x;
    // With a viewport from 0 to 800 and content 1000 wide at scale 1, x is kept between -200 and
    // 0.
    const double low = mViewPort.x + mViewPort.width - mWidth * mScale;
    return x < low ? low : x;
}

double ScrollView::clampY(double y) const {
    if (y > mViewPort.y) return mViewPort.y;
    const double low = mViewPort.y + mViewPort.height - mHeight * mScale;
    return y < low ? low : y;
}

void ScrollView::checkBorders(bool animate) {
    auto target = mTarget.lock();
    if (!target) return;
    const Point t = position();
    double x = clampX(t.x), y = clampY(t.y);
    const double d = std::max(std::abs(t.x - x), std::abs(t.y - y));
    // The time grows with the overshoot: a distance of mParamCloserBorder takes
    // mParamTimeBorderCloser. It is measured to the clamped position, before any centring.
    const double duration = mParamTimeBorderCloser * d / mParamCloserBorder;
    // Content smaller than the viewport is centred in it.
    if (mWidth * mScale < mViewPort.width) x = mViewPort.x + (mViewPort.width - mWidth * mScale) / 2;
    if (mHeight * mScale < mViewPort.height) y = mViewPort.y + (mViewPort.height - mHeight * mScale) / 2;
    // Sub-pixel differences are ignored: 3.2 and 3.9 both truncate to 3, so no correction starts.
    if (std::trunc(t.x) == std::trunc(x) && std::trunc(t.y) == std::trunc(y)) return;
    if (animate) {
        startMoveTween(x, y, duration, false);
    } else {
        target->setX(x);
        target->setY(y);
    }
}

// The position of one axis while dragging: past an edge the content follows
// the finger less and less, at most mParamCloserBorder design units.
double ScrollView::rubberBand(int mode, double m, double a, double a0, double q, double v, double vSize,
                              double contentSize, double position) const {
    const double s0 = mConstructionScale;
    const double reach = mParamCloserBorder * s0;
    if (mode == 1 && m < 0) {
        // The finger travel beyond the point where the content edge met the viewport edge. At
        // scale 1 with a0 = 100, q = -50 and v = 0, the edge is met at a = 150, so a = 190 gives
        // 40.
        const double over = a - (a0 - q + v / s0);
        return v + reach * mEase(clamp01(over / vSize));
    }
    if (mode == -1 && m > 0) {
        // The same measure for the far edge. At scale 1 with viewport 800, content 1000, q = 0 and
        // a0 = 500, the edge is met at a = 300, so a = 260 gives 40.
        const double over = a0 + ((vSize + v) / s0 - (contentSize * mScale / s0 + q)) - a;
        return v + vSize - contentSize * mScale - reach * mEase(clamp01(over / vSize));
    }
    // Within the edges, or when dragged back from beyond one, the content follows the finger one
    // to one.
    return position - m;
}

double ScrollView::overZoom(double ratio) const {
    double s;
    if (mDuckMode && ratio > 0) {
        const double spread = distance(mA, mB) - mABStartDistance;
        // Past the maximum the added scale depends on the spread gained since over-zoom began, not
        // on the frame's ratio: 150 units out of a duck distance of 600 give r = 0.25.
        const double r = mDuckDistance > 0 ? clamp01(spread / mDuckDistance) : 1;
        s = mMaxScale + mParamDuckAddScale * mEase(r);
    } else {
        s = mScale * ratio;
    }
    return s < mMinScale ? mMinScale : s;
}

// ---- tweens ----

void ScrollView::startMoveTween(double x, double y, double time, bool thenCheckBorders) {
    stopMoveTween();
    auto target = mTarget.lock();
    if (!target) return;
    auto tween = std::make_shared<animation::Tween>(target, time, animation::Transitions::EASE_OUT);
    tween->moveTo(x, y);
    tween->setOnComplete([this, thenCheckBorders] {
        // Cleared before checkBorders, which may store a new tween in this member; clearing
        // afterwards would drop that one.
        mTweenMove.reset();
        if (thenCheckBorders) checkBorders(true);
    });
    mTweenMove = std::move(tween);
}

void ScrollView::stopMoveTween() {
    if (!mTweenMove) return;
    // advanceTime may still hold a copy of the tween, so dropping the pointer alone would not keep
    // its completion from running.
    mTweenMove->setOnComplete(nullptr);
    mTweenMove.reset();
}

void ScrollView::startScaleTween(double scale, double x, double y, double time, bool duckReturn) {
    stopScaleTween();
    auto target = mTarget.lock();
    if (!target) return;
    auto tween = std::make_shared<animation::Tween>(target, time, animation::Transitions::EASE_OUT);
    tween->animate("scaleX", scale);
    tween->animate("scaleY", scale);
    tween->animate("x", x);
    tween->animate("y", y);
    // Keeps mScale in step with the sprite during the tween, since the border limits are computed
    // from it.
    tween->setOnUpdate([this] {
        if (auto t = mTarget.lock()) mScale = t->scaleX();
    });
    if (duckReturn) {
        tween->setOnComplete([this] {
            // Over-zoom mode lasts until the return is complete; until then processPan leaves the
            // position alone.
            mDuckMode = 0;
            mTweenScale.reset();
            checkBorders(true);
        });
    }
    // Without duckReturn no handler clears this member at the end, which is why isScaling also
    // asks whether the tween is complete.
    mTweenScale = std::move(tween);
}

void ScrollView::stopScaleTween() {
    if (!mTweenScale) return;
    mTweenScale->setOnUpdate(nullptr);
    mTweenScale->setOnComplete(nullptr);
    mTweenScale.reset();
}

void ScrollView::scaleTo(Point pivot, double scale, double time) {
    if (!mTarget.lock() || !(mScale > 0)) return;
    const Point t = position();
    // Keeps the content under the pivot in place: with pivot 400, x = 0 and a scale going from 1
    // to 2, x ends at -400.
    startScaleTween(scale, pivot.x - (pivot.x - t.x) * scale / mScale, pivot.y - (pivot.y - t.y) * scale / mScale,
                    time, false);
}

// ---- the frame step ----

void ScrollView::advanceTime(double time) {
    // The tap flag lasts for one step, the one in which the touch ended.
    mTapEnabled = false;
    auto target = mTarget.lock();
    if (target) {
        // Local copies: a completion may drop or replace the tween it belongs to.
        if (auto tween = mTweenMove) tween->advanceTime(time);
        if (auto tween = mTweenScale) tween->advanceTime(time);
        const double s = OApplication::scale();
        // Done after the tweens, so the anchors taken below start from this frame's position, in
        // the same units as the touches.
        target->setPrX(target->x() / s);
        target->setPrY(target->y() / s);
        const Point p{target->prX(), target->prY()};

        // Begins go first, so a touch that starts and ends within one frame is tracked by the time
        // its end is handled and can still be a tap.
        if (!mEventsBegin.empty()) processBegins(*target, p);
        if (!mEventsMove.empty() && !mTouches.empty()) {
            // Without multi-touch the first tracked finger pans, however many are down.
            if (mTouches.size() == 1 || !mMultiTouch)
                processPan(*target, p);
            else
                processPinch(*target);
        }
        if (!mEventsEnd.empty()) processEnds(*target);
        if (!mWheel.empty()) processWheel(*target);
    }
    // Emptied even when the target is gone, so events do not pile up or reach a later frame.
    mEventsBegin.clear();
    mEventsMove.clear();
    mEventsEnd.clear();
    mWheel.clear();
}

void ScrollView::processBegins(display::OSprite& target, const Point& p) {
    // A touch that stops a glide is no tap.
    if (mTweenMove) ++mDisableTapCount;
    // Taken from the sprite again, in case its scale was changed elsewhere.
    mScale = target.scaleX();
    stopMoveTween();
    // A repeated begin for a tracked id is ignored.
    for (const Touch& t : mEventsBegin)
        if (!tracked(t.touchPointID)) mTouches.push_back(t);
    if (mTouches.size() == 1) {
        setAFresh(mTouches[0].point);
        // This point and the target position below form the anchor from which rubberBand measures
        // the drag.
        mAStart = mA;
        mTargetStartPosition = p;
    } else if (mTouches.size() >= 2) {
        auto [a, b] = chooseAB();
        mAID = mTouches[a].touchPointID;
        moveA(mTouches[a].point);
        mB = mTouches[b].point;
        mC = {(mA.x + mB.x) / 2, (mA.y + mB.y) / 2};
        mCStart = mC;
        // The content point under the pinch centre, free of scale: centre 300, target at 100 and
        // scale 2 give 100. processPinch uses it to hold that point in place.
        mTargetCStartPosition = {(mC.x - p.x) / mScale, (mC.y - p.y) / mScale};
        mABStartDistance = distance(mA, mB);
    }
    // processEnds subtracts one for each lifted finger after its tap test, so the last finger of a
    // pinch still finds a count above zero and makes no tap.
    if (mTouches.size() > 1) mDisableTapCount = static_cast<std::int32_t>(mTouches.size());
}

void ScrollView::processPan(display::OSprite& target, const Point& p) {
    stopMoveTween();
    // A ratio of 1 marks a step without zoom; processEnds allows a glide only when the last two
    // ratios are 1.
    mSizeDiff = mPrevSizeDiff = 1;
    applyMoves();
    const Point first = mTouches[0].point;
    // Previous minus current: a finger going from 100 to 110 gives -10, and subtracting that moves
    // the content by +10.
    const Point d{mA.x - first.x, mA.y - first.y};
    moveA(first);
    const double s = OApplication::scale();
    const Point m{d.x * s, d.y * s};
    const Point t = position();
    const Rectangle& v = mViewPort;

    // Gives 1 past the left or top edge, -1 past the right or bottom one, and 0 in between or when
    // the content does not exceed the viewport. With a viewport from 0 to 800 and content 1000
    // wide, 20 gives 1 and -230 gives -1.
    auto mode = [](double next, double low, double high, bool wider) {
        if (!wider) return 0;
        if (next > low) return 1;
        if (next < high) return -1;
        return 0;
    };
    const int prevX = mCloserXMode, prevY = mCloserYMode;
    mCloserXMode = mode(t.x - m.x, v.x, v.x + v.width - mWidth * mScale, mWidth * mScale > v.width);
    mCloserYMode = mode(t.y - m.y, v.y, v.y + v.height - mHeight * mScale, mHeight * mScale > v.height);
    // Crossing between the edges starts the rubber band afresh from here.
    if (prevX != 0 && prevX != mCloserXMode) {
        mAStart.x = mA.x;
        mTargetStartPosition.x = p.x;
    }
    if (prevY != 0 && prevY != mCloserYMode) {
        mAStart.y = mA.y;
        mTargetStartPosition.y = p.y;
    }
    // The anchors and modes above are kept up to date, but the position is left to the scale
    // return.
    if (mDuckMode) return;
    double x = rubberBand(mCloserXMode, m.x, mA.x, mAStart.x, mTargetStartPosition.x, v.x, v.width, mWidth, t.x);
    double y = rubberBand(mCloserYMode, m.y, mA.y, mAStart.y, mTargetStartPosition.y, v.y, v.height, mHeight, t.y);
    // For content wider than the viewport, mode 0 already means in range, so this clamp acts on
    // content that is not wider.
    if (mCloserXMode == 0) x = clampX(x);
    if (mCloserYMode == 0) y = clampY(y);
    target.setX(x);
    target.setY(y);
}

void ScrollView::processPinch(display::OSprite& target) {
    auto [a, b] = chooseAB();
    // Must be read before applyMoves overwrites the touches; for A, moveA keeps the previous
    // point.
    mBPrev = mTouches[b].point;
    applyMoves();
    mAID = mTouches[a].touchPointID;
    moveA(mTouches[a].point);
    mB = mTouches[b].point;
    mPrevSizeDiff = mSizeDiff;
    // Fingers going from 100 to 110 units apart give 1.1. Two zero distances give NaN, which the
    // next line replaces.
    double ratio = distance(mA, mB) / distance(mAPrev, mBPrev);
    if (std::isnan(ratio)) ratio = 0;
    mSizeDiff = ratio;
    const int wasDuck = mDuckMode;
    mDuckMode = mScale * ratio > mMaxScale ? 1 : 0;
    // The spread is counted from the moment the maximum is passed, so the added scale grows from
    // there without a jump.
    if (mDuckMode && !wasDuck) mABStartDistance = distance(mA, mB);
    mScale = overZoom(ratio);
    target.setScaleX(mScale);
    target.setScaleY(mScale);
    // The content point under the pinch centre stays under it.
    target.setPrX(mC.x - mTargetCStartPosition.x * mScale);
    // The centre is not updated while the fingers move, so zooming stays around the point set at
    // the last begin or end.
    target.setPrY(mC.y - mTargetCStartPosition.y * mScale);
}

void ScrollView::processEnds(display::OSprite& target) {
    // True only if at least two fingers were down and all of them lift in this frame; such a
    // release starts no glide. This must be worked out before the touches are erased below.
    bool allEnd = mTouches.size() > 1;
    for (const Touch& t : mTouches) {
        if (!allEnd) break;
        allEnd = std::any_of(mEventsEnd.begin(), mEventsEnd.end(),
                             [&](const Touch& e) { return e.touchPointID == t.touchPointID; });
    }
    const bool skip = allEnd || mDuckMode;
    for (const Touch& e : mEventsEnd)
        std::erase_if(mTouches, [&](const Touch& t) { return t.touchPointID == e.touchPointID; });

    // Two or more fingers remain: the pair is chosen again and the centre taken afresh, so the
    // pinch continues without a jump.
    if (mTouches.size() > 1) {
        auto [a, b] = chooseAB();
        mAID = mTouches[a].touchPointID;
        moveA(mTouches[a].point);
        mB = mTouches[b].point;
        mC = {(mA.x + mB.x) / 2, (mA.y + mB.y) / 2};
        mCStart = mC;
        mTargetCStartPosition = {(mC.x - target.prX()) / mScale, (mC.y - target.prY()) / mScale};
    }
    if (mTouches.size() < 2) {
        mAID = -1;
        mABStartDistance = -1;
        if (mScale > mMaxScale) {
            // Back to the maximum scale about the pinch centre.
            const double s = OApplication::scale();
            const Point t = position();
            // The distance from the content's corner to the pinch centre, brought to the maximum
            // scale: centre 400, x = -200, scale 3 and maximum 2 give 600 * 2 / 3 = 400, so x
            // returns to 0.
            const Point pivot{(mCStart.x * s - t.x) * mMaxScale / mScale, (mCStart.y * s - t.y) * mMaxScale / mScale};
            // The clamps work with the current mScale; checkBorders, run on completion, settles
            // the position for the final scale.
            startScaleTween(mMaxScale, clampX(mC.x * s - pivot.x), clampY(mC.y * s - pivot.y), mParamTimeDuck, true);
        } else {
            mDuckMode = 0;
        }
    }
    if (mTouches.empty()) {
        if (std::trunc(distance(mAStart, mA)) <= mParamDistanceToTap && mDisableTapCount == 0) mTapEnabled = true;
        if (!skip && mAPrev.x >= 0 && mAPrev.y >= 0) {
            // The mean travel of the last two samples: steps of 10 and 6 units give 8.
            const double v = (distance(mAPrev, mA) + distance(mAPrevPrev, mAPrev)) / 2;
            // Points against the motion, so subtracting it below carries the content on in the
            // finger's direction.
            const Point u{((mAPrev.x - mA.x) + (mAPrevPrev.x - mAPrev.x)) / 2,
                          ((mAPrev.y - mA.y) + (mAPrevPrev.y - mAPrev.y)) / 2};
            if (v > mParamMinDistanceForCloser && mSizeDiff == 1 && mPrevSizeDiff == 1) {
                // The travel stays in design units against the pixel position.
                const Point t = position();
                startMoveTween(clampX(t.x - u.x * kGlideFactor), clampY(t.y - u.y * kGlideFactor), mParamTimeCloser,
                               true);
            } else {
                checkBorders(true);
            }
        } else {
            checkBorders(true);
        }
        setAFresh(mA);
    } else if (mTouches.size() == 1) {
        // The finger left over from a pinch becomes a new pan anchor; otherwise the next drag
        // would be measured from the old one.
        setAFresh(mTouches[0].point);
        mAStart = mA;
        mTargetStartPosition = {target.prX(), target.prY()};
        checkBorders(true);
    }
    if (mDisableTapCount > 0)
        mDisableTapCount = std::max<std::int32_t>(0, mDisableTapCount - static_cast<std::int32_t>(mEventsEnd.size()));
}

void ScrollView::processWheel(display::OSprite& target) {
    // Wheel steps that arrive during a touch or a scale tween are dropped, since advanceTime
    // empties the queue anyway.
    if (!mTouches.empty() || isScaling()) return;
    double steps = 0;
    for (const Wheel& w : mWheel) steps += w.delta;
    // All steps of the frame are summed, and the last event's position serves as the pivot.
    const Wheel& at = mWheel.back();
    mScale = target.scaleX();
    if (!(mScale > 0)) return;
    // Steps multiply: a step factor of 1.1 and a sum of 2 would give 1.21 times the scale. The
    // constructor may raise the minimum above the maximum, and std::clamp needs ordered bounds,
    // hence the inner max.
    const double scale = std::clamp(mScale * std::pow(mParamWheelStep, steps), mMinScale, std::max(mMinScale, mMaxScale));
    if (scale == mScale) return;
    // A running glide would overwrite the position set below.
    stopMoveTween();
    const double s = OApplication::scale();
    const Point pivot{at.x * s, at.y * s};
    const Point t = position();
    target.setScaleX(scale);
    target.setScaleY(scale);
    target.setX(pivot.x - (pivot.x - t.x) * scale / mScale);
    target.setY(pivot.y - (pivot.y - t.y) * scale / mScale);
    // Set after the pivot formula, which needs the old scale, and before checkBorders, which needs
    // the new one.
    mScale = scale;
    checkBorders(false);
}

}  // namespace engine::utils::scrollview
