#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/OButton.h"
#include "engine/display/OImage.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"
#include "engine/gui/Resourse.h"
#include "game/data/OGameInfo.h"
#include "game/windows/OWPopUp.h"
#include "platform/display/Point.h"

namespace game::objects {
class OGift;
}

namespace game::windows {

// The pop-up in which the player picks one gift for one friend: a strip of
// the configured gifts; a tap sends the chosen one as a social message.
// One gift per opening.
class OWSendGift : public OWPopUp {
    O_CLASS(game::windows, OWSendGift)
public:
    static inline const std::string WindowParams = "WINDOW_PARAMS_POPUP";
    static inline const std::string SEND_TYPE = "send type";
    static inline const std::string ASK_TYPE = "ask type";

    OWSendGift(std::string userID = {}, std::string type = SEND_TYPE);
    // From the window manager's arguments: the friend's user id, the mode.
    static std::shared_ptr<OWSendGift> make(const Args& args);

    void init() override;
    void onTap(engine::events::OTouchEvent& event) override;
    void advanceTime(double time) override;
    void dispose() override;

    // The social network's object id of an item; "" for an unknown item.
    static std::string objectID(const std::string& item);

    const std::string& userID() const { return mSelectedUserID; }
    const std::string& type() const { return mType; }
    // The entry of an item; null when the strip has none.
    objects::OGift* entry(const std::string& item) const;
    const std::vector<std::shared_ptr<objects::OGift>>& entries() const { return mEntries; }
    engine::display::OButton* closeButton() const { return btnClose.get(); }
    engine::display::OSprite* strip() const { return mItemContainer.get(); }
    // The strip's visible rectangle's x, design units.
    double scrollX() const { return mScrollX; }
    bool sliding() const { return mSlideActive; }
    bool giftChosen() const { return mClickedGift != nullptr; }

    template <class T>
    using Res = engine::gui::Resourse<T>;
    Res<engine::display::OTextField> titleTxt{this, "titleTxt"};
    Res<engine::display::OImage> leftStr{this, "leftStr"};
    Res<engine::display::OImage> rightStr{this, "rightStr"};
    Res<engine::display::OTextField> livesNumTxt{this, "livesNumTxt"};
    Res<engine::display::OTextField> coinsNumTxt{this, "coinsNumTxt"};
    Res<engine::display::OTextField> solution3NumTxt{this, "solution3NumTxt"};
    Res<engine::display::OTextField> solution3NameTxt{this, "solution3NameTxt"};
    Res<engine::display::OTextField> undoesNumTxt{this, "undoesNumTxt"};

private:
    void initStrip();
    void onGiftTap(objects::OGift& gift);
    void onGiftConfirm(const std::string& answer);
    void onCompleateSendMess();
    void onFailSendMess(const std::string& errorId);
    void onSentFollowUp();
    void close();
    void onTouchBegin(engine::events::OTouchEvent& event);
    void onTouchMove(engine::events::OTouchEvent& event);
    void onTouchEnd(engine::events::OTouchEvent& event);
    void showPage(int page, bool animate);
    void applyRect();
    std::shared_ptr<engine::display::OButton> buttonOf(const std::string& item) const;
    platform::display::Point touchPoint(engine::events::OTouchEvent& event) const;

    std::string mSelectedUserID;
    std::string mType;
    std::shared_ptr<engine::display::OButton> coins, lives, solution3, undoes;
    std::shared_ptr<engine::display::OButton> btnClose;
    std::shared_ptr<engine::display::OSprite> mItemContainer;
    std::vector<std::shared_ptr<objects::OGift>> mEntries;
    std::vector<data::OGameInfo::GiftData> mGiftsData;
    objects::OGift* mClickedGift = nullptr;
    std::string mObjectID;
    int mCurrentPage = 0;
    int mMaxPage = 1;
    double mTapSensitivity = 50;
    bool mTapEnabled = false;
    bool mTracking = false;
    double mPageWidth = 570;
    double mPageHeight = 200;
    double mScrollX = 0;
    platform::display::Point mStartPoint, mLastPoint;
    // The page slide: from, to, elapsed of 0.75 s.
    bool mSlideActive = false;
    double mSlideFrom = 0, mSlideTo = 0, mSlideTime = 0;
    bool mClosing = false;
};

}  // namespace game::windows
