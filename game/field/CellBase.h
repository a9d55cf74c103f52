#pragma once
#include <memory>

#include "game/objects/OSpriteSilent.h"

namespace game::field {

// A cell of a board: a type code, a size, a position in design units inside
// the board's cell layer and a view of its own. The position reaches the
// view only on render, and only when it changed.
class CellBase {
public:
    CellBase(int type, int size);
    virtual ~CellBase() = default;

    const std::shared_ptr<objects::OSpriteSilent>& getView() const { return mView; }

    virtual void added() { mAdded = true; }
    virtual void removed() { mAdded = false; }
    bool isAdded() const { return mAdded; }

    int getType() const { return mType; }
    void setType(int value) { mType = value; }
    int size() const { return mSize; }

    void setX(double value) {
        mX = value;
        mViewChanged = true;
    }
    void setY(double value) {
        mY = value;
        mViewChanged = true;
    }
    double x() const { return mX; }
    double y() const { return mY; }

    virtual void advanceTime(double time) { (void)time; }
    void render();
    virtual void dispose();

protected:
    virtual void applyDisplayParam();

    std::shared_ptr<objects::OSpriteSilent> mView;
    int mType;
    int mSize;
    double mX = 0, mY = 0;
    bool mViewChanged = false;
    bool mAdded = false;
};

}  // namespace game::field
