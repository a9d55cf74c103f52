#pragma once
#include <memory>
#include <string>

#include "engine/display/OButton.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"
#include "engine/utils/Callback.h"
#include "game/windows/OWPopUp.h"

namespace gui::touchlist {
class TouchList;
}

namespace game::windows {

// The terms of use with an accept and a close button. The opener's callback
// hears once whether the player accepted. On this desktop edition the page
// is shown as plain text in a scrolling field, there being no web view.
class OWTerms : public OWPopUp {
    O_CLASS(game::windows, OWTerms)
public:
    static inline const std::string WindowParams = "WINDOW_PARAMS_POPUP";

    explicit OWTerms(Callback callback = {});
    static std::shared_ptr<engine::gui::OWindow> make(const engine::utils::Args& args);
    // The terms file of a language: "en" serves every language without its own.
    static std::string termsFile(const std::string& language);
    // The readable text of a page: tags dropped, paragraphs and breaks kept.
    static std::string pageText(const std::string& page);

    void init() override;
    void onTap(engine::events::OTouchEvent& event) override;
    void advanceTime(double time) override;
    void dispose() override;

    engine::display::OButton* acceptButton() const { return mBtnAccept.get(); }
    engine::display::OButton* closeButton() const { return mBtnClose.get(); }
    engine::display::OSprite* view() const { return mView.get(); }
    engine::display::OTextField* textField() const { return mText.get(); }
    bool viewAttached() const { return mAttached; }

private:
    void answer(bool accepted);

    Callback mCallback;
    std::shared_ptr<engine::display::OButton> mBtnClose, mBtnAccept;
    std::shared_ptr<engine::display::OSprite> mBg, mView;
    std::shared_ptr<gui::touchlist::TouchList> mList;
    std::shared_ptr<engine::display::OTextField> mText;
    bool mAttached = false;
};

}  // namespace game::windows
