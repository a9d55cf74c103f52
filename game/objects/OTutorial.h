#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/OImage.h"
#include "engine/display/OTextField.h"
#include "game/objects/OSpriteSilent.h"
#include "game/objects/OStrelka.h"

namespace game::objects {

// The overlay of an in-level tutorial: a text and swinging arrows, placed in
// design units from the board's origin. Its owner steps it each frame.
class OTutorial : public OSpriteSilent {
    O_CLASS(game::objects, OTutorial)

public:
    static inline const std::string TUTORIAL1 = "tutorial_one";
    static inline const std::string TUTORIAL2 = "tutorial_two";
    static inline const std::string TUTORIAL3 = "tutorial_three";
    static inline const std::string TUTORIAL5 = "tutorial_five";
    static inline const std::string TUTORIAL9 = "tutorial_four";
    static inline const std::string NO_SOLUTIONS = "no solutions warning";
    // The eight columns of the board under the overlay.
    static constexpr double BOARD_WIDTH = 8 * 76;

    // The type of the constant "TUTORIAL" + n; empty when there is none.
    static std::string typeOfSlot(int slot);

    OTutorial(std::string type, std::shared_ptr<engine::display::OTextField> text,
              std::shared_ptr<engine::display::OImage> arrow, std::shared_ptr<engine::display::OImage> cross);

    void advanceTime(double time);
    void hideArrow();
    // Empties the text, or shows the second part; the progress becomes slot + 1.
    void callSecondPart(bool clearOnly = false);
    const std::string& getTutorialType() const { return mType; }
    void dispose() override;

    bool isArrowHide = false;

    const std::shared_ptr<engine::display::OTextField>& text() const { return mText; }
    const std::vector<std::shared_ptr<OStrelka>>& arrows() const { return mArrows; }

private:
    enum class Swing { Left, Right, Up, Down };
    enum class Turn { None, Flip, Up, Down };
    std::shared_ptr<OStrelka> addArrow(double x, double y, Swing swing, Turn turn, bool withCross = false);
    void setText(const std::string& id, double y);

    std::string mType;
    std::shared_ptr<engine::display::OTextField> mText;
    std::shared_ptr<engine::display::OImage> mArrow, mCross;
    std::vector<std::shared_ptr<OStrelka>> mArrows;
};

}  // namespace game::objects
