/*
 * Builds a pop-up whose scrolling list explains the rules of the puzzle, one row per id from
 * rowIds. init makes the nine animations first, then passes the ids in order to makeRow, which
 * picks art and text by id and puts an animation into its row. The section number travels by
 * reference through these calls: a title row sets it and the rows after it read it. Later
 * advanceTime drives the animations, and a tap on the close button disposes the window. dispose
 * empties the animation and row vectors, so animation and rowContent return null from then on.
 */
#include "game/windows/OWHelp.h"

#include "engine/display/DisplayHost.h"
#include "engine/display/OTextField.h"
#include "engine/events/OTouchEvent.h"
#include "engine/localize/OLocalizer.h"
#include "engine/localize/OText.h"
#include "game/edition/PlatformSpecific.h"
#include "game/windows/help/HelpAnimations.h"
#include "game/windows/WindowText.h"
#include "gui/GuiMaker.h"
#include "gui/touchlist/TouchList.h"
#include "gui/touchlist/TouchListItemRenderer.h"
#include "platform/display/Quad.h"

namespace game::windows {

using engine::display::OSprite;
using engine::display::OTextField;
using namespace help;

namespace {

struct TextFix {
    double shift, cut;
};

// Text shift and cut of the animation rows, by animation number.
TextFix textFix(int number) {
    // makeRow adds the shift to y 5 and takes the cut, times the scale, off the height. For
    // animation 1 the text starts at 5 + 10 = 15 and loses 20 * s. Numbers without a case, such as
    // 3 and 4, stay at y 5 with full height.
    switch (number) {
        case 1: return {10, 20};
        case 2: return {30, 40};
        case 5: return {35, 0};
        case 6: return {20, 0};
        case 7: return {80, 0};
        case 8: return {15, 0};
        case 9: return {70, 0};
        default: return {0, 0};
    }
}

}  // namespace

std::shared_ptr<engine::gui::OWindow> OWHelp::make(const engine::utils::Args&) {
    return engine::gui::OWindow::create<OWHelp>();
}

// The order carries meaning: a title id has to stand before the rows of its section, since makeRow
// takes the section from the last title it saw.
const std::vector<std::string>& OWHelp::rowIds() {
    static const std::vector<std::string> ids = {
        "helpTittle1",   "helpAnimate_1", "helpAnimate_2", "helpAnimate_3", "helpAnimate_4", "helpAnimate_5",
        "helpAnimate_6", "helpAnimate_7", "helpAnimate_8", "helpAnimate_9", "helpTittle2",   "help2_1",
        "help2_2",       "help2_3",       "helpTittle3",   "help3_1",       "help3_2",       "help3_3",
        "help3_4",       "help3_5",       "helpTittle4",   "help4_1",       "helpTittle5",   "help5_1"};
    return ids;
}

std::shared_ptr<platform::display::DisplayObject> OWHelp::made(const std::string& id) {
    std::any res = createRes(id);
    // The pointer form of any_cast gives null instead of throwing. It matches the exact type, so a
    // resource held as a pointer to a derived class also ends as null.
    if (auto* d = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(&res)) return *d;
    return nullptr;
}

void OWHelp::init() {
    OWPopUp::init();
    mBg = gui::GuiMaker::getPopupBg(gui::GuiMaker::POPUP_BG_LONG);
    addChildAt(mBg, 0);
    mBtnClose = gui::GuiMaker::getPopupClose(601, 10);
    if (mBtnClose) addChild(mBtnClose);
    showBlocker();

    // The Pr setters get the design numbers as they are, while sizes and plain x and y are
    // multiplied by s. With s at 0.5 the clip is 310 by 415.
    const double s = engine::display::DisplayHost::scale();
    mListLayer = std::make_shared<OSprite>();
    mListLayer->setPrX(LIST_X);
    mListLayer->setPrY(LIST_Y);
    mListLayer->setClipRect(platform::display::Rectangle{0, 0, LIST_WIDTH * s, LIST_HEIGHT * s});
    addChild(mListLayer);
    auto thumb = made("scrollBtn");
    if (thumb) thumb->setVisible(true);
    mList = gui::touchlist::TouchList::create(LIST_WIDTH * s, LIST_HEIGHT * s, thumb);
    mListLayer->addChild(mList);

    // Has to run before the rows are made: makeRow takes animation n from index n - 1 of this
    // vector.
    for (int n = 1; n <= 9; ++n) mAnimations.push_back(makeAnimation(n));

    int section = 1;
    const auto& ids = rowIds();
    // The content enters mRows at the same index its renderer gets, so rowContent(i) answers for
    // list item i.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto content = makeRow(ids[i], section);
        mRows.push_back(content);
        auto row = std::make_shared<gui::touchlist::TouchListItemRenderer>();
        row->setIndex(static_cast<double>(i));
        row->setData(content);
        mList->addListItem(row);
    }
    if (mBtnClose) addChild(mBtnClose);
}

// Art or text that cannot be made is left out and the row is still returned. For example,
// "help3_4" after "helpTittle3" has section 3 and item 4, and takes its text from the key
// "strHelp3_4".
std::shared_ptr<OSprite> OWHelp::makeRow(const std::string& id, int& section) {
    auto content = std::make_shared<OSprite>();
    // Rows stack by their height: an unseen mark at the origin makes it run
    // from the row's top rather than from its first picture.
    auto origin = std::make_shared<platform::display::Quad>(1, 1, 0xFFFFFF);
    origin->setVisible(false);
    content->addChild(origin);
    // Reads one digit, so an id ending in "10" would count as 0.
    const int last = id.back() - '0';
    const double s = engine::display::DisplayHost::scale();
    if (id.find("Tittle") != std::string::npos) {
        section = last;
        auto title = std::dynamic_pointer_cast<OTextField>(made("tittleTxt"));
        if (title) {
            title->setVisible(true);
            title->setText(text("strHelpTittle" + std::to_string(section)));
            title->setPrX(120);
            title->setPrY(section == 1 ? 5 : 25);
            // With the first title fixed on the window, its row stays empty.
            if (section == 1 && !edition::PlatformSpecific::isAddTitleOnScrollList()) {
                // These are window coordinates: y 40 lies above the list, which begins at LIST_Y
                // 100, so this title does not scroll with the rows.
                title->setPrX(180);
                title->setPrY(40);
                addChild(title);
            } else {
                content->addChild(title);
            }
        }
        return content;
    }
    const int item = last;
    bool withPicture = false;
    TextFix fix{0, 0};
    if (id.find("Animate") != std::string::npos) {
        // The range test guards the index item - 1. A row left without its animation gets the
        // wide, centred text layout below.
        if (item >= 1 && item <= 9 && mAnimations[item - 1]) {
            content->addChild(mAnimations[item - 1]);
            withPicture = true;
        }
        fix = textFix(item);
    } else if (auto picture = made(id)) {
        picture->setVisible(true);
        picture->setX(10 * s);
        picture->setY(10 * s);
        content->addChild(picture);
        withPicture = true;
    }
    auto message = std::dynamic_pointer_cast<OTextField>(made("MessTxt"));
    if (!message) return content;
    message->setVisible(true);
    if (withPicture) {
        message->setPrX(230);
        message->setHAlign("left");
    } else {
        message->setWidth(580 * s);
        message->setPrX(0);
        message->setHAlign("center");
    }
    // Section 2 has its own keys, such as "strTutorialStar2" for "help2_2", and a taller text
    // field. The fix plays no part here.
    if (section == 2) {
        message->setText(text("strTutorialStar" + std::to_string(item)));
        message->setPrY(10);
        message->setHeight(message->height() + 40 * s);
    } else {
        message->setText(text("strHelp" + std::to_string(section) + "_" + std::to_string(item)));
        message->setPrY(5 + fix.shift);
        message->setHeight(message->height() - fix.cut * s);
    }
    content->addChild(message);
    return content;
}

std::shared_ptr<HelpAnimation> OWHelp::makeAnimation(int number) {
    auto p = [this](const char* id) { return made(id); };
    switch (number) {
        case 1: return std::make_shared<Help1>(p("coin1"), p("coin1"), p("strelka"));
        case 2: return std::make_shared<Help2>(p("red"), p("blue"), p("strelka"), p("wrong"));
        case 3: return std::make_shared<Help3>(p("block2"), p("block2"));
        case 4: return std::make_shared<Help4>(p("red"), p("liftH"));
        case 5: return std::make_shared<Help5>(p("blue"), p("liftV"));
        case 6: return std::make_shared<Help6>(p("green"), p("teleportIn"), p("teleportOut"));
        case 7:
            return std::make_shared<Help7>(p("bomb"), p("explosionDinamite"), p("red"), p("blue"), p("green"),
                                           p("yellow"), p("purple"));
        case 8: return std::make_shared<Help8>(p("dynamiteH"), p("explosionDinamite"), p("blue"), p("yellow"));
        case 9: return std::make_shared<Help9>(p("dynamiteV"), p("explosionDinamite"), p("red"), p("green"));
        default: return nullptr;
    }
}

// Numbers start at 1 here, while rowContent counts from 0. The raw pointer does not keep the
// animation alive, so do not hold it past dispose.
HelpAnimation* OWHelp::animation(int number) const {
    if (number < 1 || number > static_cast<int>(mAnimations.size())) return nullptr;
    return mAnimations[number - 1].get();
}

OSprite* OWHelp::rowContent(int i) const {
    if (i < 0 || i >= static_cast<int>(mRows.size())) return nullptr;
    return mRows[i].get();
}

void OWHelp::advanceTime(double time) {
    OWPopUp::advanceTime(time);
    // Tested after the base call, so a window disposed during that call does not go on to its
    // animations.
    if (isDisposed()) return;
    for (auto& a : mAnimations)
        if (a) a->advanceTime(time);
}

void OWHelp::onTap(engine::events::OTouchEvent& event) {
    if (mBtnClose && event.target() == mBtnClose.get()) dispose();
}

// The guard turns a second call into a no-op. The base class goes last, after the members of this
// class have been released.
void OWHelp::dispose() {
    if (isDisposed()) return;
    if (mListLayer) {
        mListLayer->dispose();
        mListLayer.reset();
    }
    if (mList) {
        mList->dispose();
        mList.reset();
    }
    for (auto& a : mAnimations)
        if (a) a->dispose();
    mAnimations.clear();
    mRows.clear();
    OWPopUp::dispose();
}

}  // namespace game::windows
