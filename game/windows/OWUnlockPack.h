#pragma once
#include <memory>
#include <string>

#include "engine/display/OButton.h"
#include "engine/display/OImage.h"
#include "engine/display/OTextField.h"
#include "engine/gui/Resourse.h"
#include "game/windows/OWPopUp.h"

namespace game::windows {

// The pop-up that opens the bridge to the next island: the island's icon and
// name and the stars the bridge needs. Play opens the bridge and writes the
// progress; with too few stars an ask-friends button shows beside it and Play
// takes the bridge offer, which opens the bridge once the payment is confirmed.
class OWUnlockPack : public OWPopUp {
    O_CLASS(game::windows, OWUnlockPack)
public:
    static inline const std::string WindowParams = "WINDOW_PARAMS_POPUP";
    // Island icons in the screen ("packIco1" ...).
    static constexpr int ISLANDS = 10;

    explicit OWUnlockPack(int bridgeID = 1);
    static std::shared_ptr<OWUnlockPack> make(const Args& args);

    void init() override;
    void onTap(engine::events::OTouchEvent& event) override;
    void dispose() override;

    // The stars bridge n needs, from the game configuration; 0 without an entry.
    static int starsNeeded(int bridge);

    int bridgeID = 1;
    int needStar = 0;
    int haveStar = 0;

    engine::display::OButton* closeButton() const { return mBtnClose.get(); }
    engine::display::OButton* requestStarsButton() const { return btnRequestStars.get(); }
    engine::display::OImage* packIcon() const;

    template <class T>
    using Res = engine::gui::Resourse<T>;
    Res<engine::display::OTextField> packName{this, "packName"};
    Res<engine::display::OImage> stars{this, "stars"};
    Res<engine::display::OTextField> starsCountTxt{this, "starsCountTxt"};
    Res<engine::display::OTextField> needTxt{this, "needTxt"};
    Res<engine::display::OTextField> tittleStr{this, "tittleStr"};
    Res<engine::display::OButton> btnPlay{this, "btnPlay"};
    std::shared_ptr<engine::display::OButton> btnRequestStars;

private:
    void onPlay();
    void openBridge();

    std::shared_ptr<engine::display::OButton> mBtnClose;
    std::shared_ptr<platform::display::DisplayObject> mBg;
    bool mPaying = false;
};

}  // namespace game::windows
