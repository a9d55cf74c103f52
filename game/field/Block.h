#pragma once
#include <memory>

#include "engine/display/OFrameAnimation.h"
#include "engine/display/OImage.h"
#include "game/field/CellBase.h"
#include "game/field/rules/Piece.h"

namespace game::field {

// The view of one piece: its picture from the board art by type code, the
// selection frame, and the fading of its removal. It shows what the rules
// core holds for the piece; it decides nothing itself.
class Block : public CellBase {
public:
    static inline const std::string REMOVE_TYPE_MAIN = "remove_type_main";
    static inline const std::string REMOVE_TYPE_MATCH3 = "remove_type_match3";
    static inline const std::string REMOVE_TYPE_BOMB = "remove_type_bomb";

    Block(int type, int size);

    // Copies the core's state of the piece; removalTicks is the length of
    // the removal the piece runs, for its fade.
    void show(const rules::Piece& piece, int removalTicks);

    void added() override;
    void removed() override;
    void advanceTime(double time) override;
    void dispose() override;

    void setSelected(bool value);
    bool selected() const { return mRamka && mRamka->visible(); }
    // Coins: play their animation or hold it at a frame.
    void playAnimation();
    void stopAnimation(int frame);

    const std::shared_ptr<platform::display::DisplayObject>& picture() const { return mPicture; }
    const std::shared_ptr<engine::display::OFrameAnimation>& animation() const { return mAnimation; }

protected:
    void applyDisplayParam() override;

private:
    std::shared_ptr<platform::display::DisplayObject> mPicture;
    std::shared_ptr<engine::display::OFrameAnimation> mAnimation;
    std::shared_ptr<engine::display::OImage> mRamka;
    double mAlpha = 1;
};

}  // namespace game::field
