/*
 * Holds a board's cells, its timers and the touch points, which are kept in the cell layer's
 * coordinates. init must run before cells are added or touches converted, as it creates that
 * layer. After that, advanceTime runs the timers and applyDisplayParams brings the cells' state to
 * the screen.
 */
#include "game/field/FieldBase.h"

#include <cmath>

#include "engine/core/OApplication.h"

namespace game::field {

void FieldBase::init() {
    mHelpTouchRect = {0, 0, 1.5 * mBlockSize, 1.5 * mBlockSize};
    mHelpStartTouchPoint = {};
    mHelpTouchPoint = {};
    mHelpBlockPoint = {};
    mLayerCells = std::make_shared<objects::OSpriteSilent>();
    addChild(mLayerCells);
    setTouchable(false);
}

void FieldBase::advanceTime(double time) {
    // A record set from a callback is first counted in the next step.
    std::vector<int> ids;
    // The ids are copied because a callback may set or clear timers, which could break a direct
    // walk over the list.
    for (const auto& [id, record] : mTimeoutList) ids.push_back(id);
    for (int id : ids) {
        auto it = mTimeoutList.find(id);
        if (it == mTimeoutList.end() || it->second.delay <= 0) continue;
        // The step is in seconds and the delay in milliseconds: a step of 0.016 takes off 16.
        it->second.delay -= time * 1000;
        if (it->second.delay > 0) continue;
        // Taken out of the list before the call, so the callback can change the list freely and
        // the timer fires once.
        Timeout record = std::move(it->second);
        mTimeoutList.erase(it);
        if (record.fn) record.fn(record.args);
    }
}

int FieldBase::setTimeout(TimeoutFn fn, double delay, std::vector<std::any> args) {
    int id = mTimeoutIndex++;
    mTimeoutList[id] = Timeout{std::move(fn), delay, std::move(args)};
    return id;
}

void FieldBase::clearTimeout(int id) { mTimeoutList.erase(id); }

void FieldBase::applyDisplayParams(double time) {
    for (const auto& cell : mCellList) {
        cell->advanceTime(time);
        // Rendered after its own step, so a move made there shows in the same pass.
        cell->render();
    }
}

void FieldBase::addCell(const std::shared_ptr<CellBase>& cell) {
    mCellList.push_back(cell);
    mLayerCells->addChild(cell->getView());
}

double FieldBase::distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

FieldBase::Point FieldBase::toCellLayer(double stageX, double stageY) const {
    double s = engine::core::OApplication::scale();
    if (s <= 0) s = 1;
    // Through the display tree, so any letterbox offset of the root is taken out.
    const auto p = mLayerCells->globalToLocal({stageX * s, stageY * s});
    return {p.x / s, p.y / s};
}

void FieldBase::setHelpTouchPoint(double stageX, double stageY) { mHelpTouchPoint = toCellLayer(stageX, stageY); }

void FieldBase::setHelpStartTouchPoint(double stageX, double stageY) {
    mHelpStartTouchPoint = toCellLayer(stageX, stageY);
    // Both points start equal, so a new touch begins with no drag distance.
    setHelpTouchPoint(stageX, stageY);
}

void FieldBase::dispose() {
    mActiveBlock.reset();
    for (const auto& cell : mCellList) cell->dispose();
    // The check lets dispose run again after the layer is gone.
    if (mLayerCells) {
        removeChild(mLayerCells.get());
        mLayerCells->dispose();
        mLayerCells.reset();
    }
    mCellList.clear();
    mTimeoutList.clear();
    OSpriteSilent::dispose();
}

}  // namespace game::field
