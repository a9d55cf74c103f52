#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/OButton.h"
#include "engine/display/OSprite.h"
#include "engine/utils/Callback.h"
#include "game/windows/OWPopUp.h"

namespace gui::touchlist {
class TouchList;
}

namespace game::windows {

namespace help {
class HelpAnimation;
}

// The help pop-up: a scrolling list of five sections, the first with a small
// looping animation of each rule of the puzzle. It changes no game state.
class OWHelp : public OWPopUp {
    O_CLASS(game::windows, OWHelp)
public:
    static inline const std::string WindowParams = "WINDOW_PARAMS_POPUP_SINGLETON";
    static constexpr double LIST_X = 55;
    static constexpr double LIST_Y = 100;
    static constexpr double LIST_WIDTH = 620;
    static constexpr double LIST_HEIGHT = 830;

    static std::shared_ptr<engine::gui::OWindow> make(const engine::utils::Args& args);
    // The row ids, top to bottom.
    static const std::vector<std::string>& rowIds();

    void init() override;
    void onTap(engine::events::OTouchEvent& event) override;
    void advanceTime(double time) override;
    void dispose() override;

    gui::touchlist::TouchList* list() const { return mList.get(); }
    engine::display::OSprite* listLayer() const { return mListLayer.get(); }
    engine::display::OButton* closeButton() const { return mBtnClose.get(); }
    // Help1 to Help9 by number.
    help::HelpAnimation* animation(int number) const;
    // The content of row i (0 to 23).
    engine::display::OSprite* rowContent(int i) const;

private:
    std::shared_ptr<engine::display::OSprite> makeRow(const std::string& id, int& section);
    std::shared_ptr<help::HelpAnimation> makeAnimation(int number);
    std::shared_ptr<platform::display::DisplayObject> made(const std::string& id);

    std::shared_ptr<platform::display::DisplayObject> mBg;
    std::shared_ptr<engine::display::OButton> mBtnClose;
    std::shared_ptr<engine::display::OSprite> mListLayer;
    std::shared_ptr<gui::touchlist::TouchList> mList;
    std::vector<std::shared_ptr<help::HelpAnimation>> mAnimations;
    std::vector<std::shared_ptr<engine::display::OSprite>> mRows;
};

}  // namespace game::windows
