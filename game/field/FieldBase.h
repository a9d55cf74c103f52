#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/events/OTouchEvent.h"
#include "game/field/CellBase.h"
#include "game/objects/OSpriteSilent.h"

namespace game::field {

// The base of the game boards: grid parameters, the cells and the layer that
// shows them, touch points in cell-layer units, the pause flag and timeouts
// counted down by the board's own frame step. Made with create<T>(), which
// owns the board before init runs.
class FieldBase : public objects::OSpriteSilent {
    O_CLASS(game::field, FieldBase)
public:
    struct Point {
        double x = 0, y = 0;
    };
    struct Rect {
        double x = 0, y = 0, width = 0, height = 0;
    };

    template <class T, class... A>
    static std::shared_ptr<T> create(A&&... args) {
        auto field = std::make_shared<T>(std::forward<A>(args)...);
        field->init();
        return field;
    }

    virtual void init();
    virtual void start() {}
    virtual void advanceTime(double time);
    virtual void touchBegin(engine::events::OTouchEvent& event) { (void)event; }
    virtual void touchEnd(engine::events::OTouchEvent& event) { (void)event; }
    virtual void touchMove(engine::events::OTouchEvent& event) { (void)event; }
    virtual void pause() { mPaused = true; }
    virtual void resume() { mPaused = false; }
    bool isPaused() const { return mPaused; }
    void dispose() override;

    const std::shared_ptr<objects::OSpriteSilent>& cellLayer() const { return mLayerCells; }
    const std::vector<std::shared_ptr<CellBase>>& cells() const { return mCellList; }
    const Point& helpTouchPoint() const { return mHelpTouchPoint; }
    const Point& helpStartTouchPoint() const { return mHelpStartTouchPoint; }

    // Closure, delay in milliseconds, arguments; the id of the record.
    using TimeoutFn = std::function<void(const std::vector<std::any>&)>;
    int setTimeout(TimeoutFn fn, double delay, std::vector<std::any> args = {});
    void clearTimeout(int id);

protected:
    void applyDisplayParams(double time);
    void addCell(const std::shared_ptr<CellBase>& cell);
    static double distance(const Point& a, const Point& b);
    void setHelpTouchPoint(double stageX, double stageY);
    void setHelpStartTouchPoint(double stageX, double stageY);

    bool mPaused = false;
    bool mFinished = false;
    std::shared_ptr<objects::OSpriteSilent> mLayerCells;
    std::vector<std::shared_ptr<CellBase>> mCellList;
    std::shared_ptr<CellBase> mActiveBlock;
    bool mIsActiveTouch = false;
    int mFieldCol = 0, mFieldRow = 0;
    int mBlockSize = 0;
    double mLevelTime = 0;
    int mTotalBlocksCrushed = 0;
    int mTotalScore = 0;
    Rect mHelpTouchRect;
    Point mHelpStartTouchPoint;
    Point mHelpTouchPoint;
    Point mHelpBlockPoint;

private:
    Point toCellLayer(double stageX, double stageY) const;

    struct Timeout {
        TimeoutFn fn;
        double delay = 0;
        std::vector<std::any> args;
    };
    int mTimeoutIndex = 0;
    std::map<int, Timeout> mTimeoutList;
};

}  // namespace game::field
