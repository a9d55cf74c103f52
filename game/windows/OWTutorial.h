#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/OButton.h"
#include "engine/display/OImage.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"
#include "engine/gui/Resourse.h"
#include "engine/utils/Callback.h"
#include "game/windows/OWPopUp.h"

namespace engine::animation {
class Tween;
}
namespace engine::display {
class OFrameAnimation;
}
namespace game::field {
class Block;
class Teleport;
}  // namespace game::field

namespace game::windows {

class PieceTarget;

// The pop-up that shows a special piece at work: a scripted demonstration on
// a 7 x 6 board that loops until the pop-up is closed, with one line of
// explanation. "tutorial_stars" shows the three star lines instead.
// Closing it records the tutorial progress.
class OWTutorial : public OWPopUp {
    O_CLASS(game::windows, OWTutorial)
public:
    static inline const std::string WindowParams = "WINDOW_PARAMS_POPUP";

    static inline const std::string TYPE_STONES = "tutorial_stones";
    static inline const std::string TYPE_LIFT_H = "tutorial_liftH";
    static inline const std::string TYPE_LIFT_V = "tutorial_liftV";
    static inline const std::string TYPE_DYNAMITE_V = "tutorial_dynamiteV";
    static inline const std::string TYPE_DYNAMITE_H = "tutorial_dynamiteH";
    static inline const std::string TYPE_BOMB = "tutorial_bomb";
    static inline const std::string TYPE_TELEPORT = "tutorial_teleport";
    static inline const std::string TYPE_STARS = "tutorial_stars";

    static constexpr int COLUMNS = 7;
    static constexpr int ROWS = 6;
    static constexpr int BLOCK_SIZE = 76;
    static constexpr int TELEPORT_SIZE = 75;
    static constexpr double ORIGIN_X = 58;
    static constexpr double ORIGIN_Y = 142;

    // The tutorial progress from which a demonstration is no longer shown;
    // closing it raises the progress to this. 0 for the other types.
    static int seenProgress(const std::string& type);

    explicit OWTutorial(std::string type = {});
    static std::shared_ptr<engine::gui::OWindow> make(const engine::utils::Args& args);

    void init() override;
    void onTap(engine::events::OTouchEvent& event) override;
    void advanceTime(double time) override;
    void dispose() override;

    // A piece of the demonstration: its view and the cell it starts from.
    struct Piece {
        std::shared_ptr<field::Block> block;
        std::shared_ptr<PieceTarget> target;
        int col = 0, row = 0;
        double blastLeft = 0;
        std::shared_ptr<engine::display::OFrameAnimation> blast;
        std::function<void()> onBlastEnd;
        bool blasting() const { return blastLeft > 0; }
    };

    const std::string& type() const { return mType; }
    const std::vector<Piece>& pieces() const { return mPieces; }
    // The script step running now, counted from 0.
    int step() const { return mStep; }
    // Whole cycles started so far, the first included.
    int cycles() const { return mCycles; }
    field::Teleport* teleport() const { return mTeleport.get(); }
    engine::display::OButton* closeButton() const { return mCloseBtn.get(); }
    engine::display::OSprite* boardArt() const { return mGameField.get(); }

    template <class T>
    using Res = engine::gui::Resourse<T>;
    Res<engine::display::OImage> star1{this, "star1"};
    Res<engine::display::OImage> star2{this, "star2"};
    Res<engine::display::OImage> star3{this, "star3"};
    Res<engine::display::OTextField> tutorialStar1{this, "tutorialStar1"};
    Res<engine::display::OTextField> tutorialStar2{this, "tutorialStar2"};
    Res<engine::display::OTextField> tutorialStar3{this, "tutorialStar3"};
    Res<engine::display::OTextField> tutorialGame{this, "tutorialGame"};

private:
    struct ScriptStep {
        enum Kind { Move, Ride, Teleport, Blast, Wait } kind;
        int code = 0;
        int dx = 0, dy = 0;
        double time = 0.8;
        int rideCode = 0;
    };

    void setUpBoard(const std::string& textId);
    void setUpStars();
    void runStep(int index);
    void reset();
    void blast();
    void startBlast(Piece& piece);
    static void dropBlast(Piece& piece);
    Piece* first(int code);
    std::shared_ptr<engine::animation::Tween> moveTween(std::size_t slot, Piece& piece, int dx, int dy, double time);
    void clearPieces();

    std::string mType;
    std::vector<ScriptStep> mScript;
    std::vector<Piece> mPieces;
    std::vector<std::shared_ptr<engine::animation::Tween>> mTweens;
    std::shared_ptr<field::Teleport> mTeleport;
    double mTeleportPause = 0;
    bool mTeleportPauseOn = false;
    int mStep = -1;
    int mCycles = 0;
    std::shared_ptr<engine::display::OButton> mCloseBtn;
    std::shared_ptr<engine::display::OSprite> mGameField;
    std::shared_ptr<engine::display::OSprite> mBackground;
};

}  // namespace game::windows
