#pragma once
#include <memory>
#include <set>
#include <string>

#include "engine/display/OButton.h"
#include "engine/display/OImage.h"
#include "engine/display/OTextField.h"
#include "engine/gui/Resourse.h"
#include "engine/social/OSocialGameMessage.h"
#include "game/windows/OWPopUp.h"

namespace game::windows {

// One received gift or ask with the sender's picture and name, the item and
// the amount. Accepting a gift credits it and writes the progress; accepting
// an ask sends the asked item back.
class OWReceiveGift : public OWPopUp {
    O_CLASS(game::windows, OWReceiveGift)
public:
    static inline const std::string WindowParams = "WINDOW_PARAMS_POPUP";

    explicit OWReceiveGift(std::shared_ptr<engine::social::OSocialGameMessage> message = nullptr);
    // From the window manager's arguments: the message (shared or by value).
    static std::shared_ptr<OWReceiveGift> make(const Args& args);

    void init() override;
    void onTap(engine::events::OTouchEvent& event) override;
    void advanceTime(double time) override;
    void dispose() override;

    // What accepting a gift of the item adds to the player's balance: the
    // amount within the item's cap; 0 for an unknown item.
    static int creditOf(const std::string& item, int amount);
    // The statistics type code of an item; 0 for an unknown one.
    static int typeCodeOf(const std::string& item);

    const std::string& messageType() const { return messageTypeValue; }
    const std::string& messageData() const { return mMessageData; }
    engine::display::OButton* acceptButton() const { return btnAccept.get(); }
    engine::display::OButton* cancelButton() const { return btnCancel.get(); }
    engine::display::OButton* closeButton() const { return btnClose.get(); }
    platform::display::DisplayObject* prizeIcon() const { return mPrizeIcon.get(); }
    platform::display::DisplayObject* avatar() const { return friendIco.get(); }

    template <class T>
    using Res = engine::gui::Resourse<T>;
    Res<engine::display::OTextField> titleTxt{this, "titleTxt"};
    Res<engine::display::OTextField> numTxt{this, "numTxt"};
    Res<engine::display::OTextField> MessTxt{this, "MessTxt"};

private:
    void onCompleateAcceptMess();
    void onFailAcceptMess(const std::string& errorId);
    void onAcceptFollowUp();
    void creditGift();
    void answerAsk();
    void close();

    std::shared_ptr<engine::social::OSocialGameMessage> userMessage;
    std::string messageTypeValue;
    std::string mItem;
    int mAmount = 0;
    std::string mMessageData;
    bool mInitInternal = false;
    bool mCloseAtOnce = false;
    bool mFollowUpDone = false;
    bool mClosing = false;
    std::shared_ptr<engine::display::OButton> btnAccept, btnCancel, btnClose;
    std::shared_ptr<platform::display::DisplayObject> friendIco, mFrame, mPrizeIcon;

};

}  // namespace game::windows
