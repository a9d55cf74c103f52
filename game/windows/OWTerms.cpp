/*
 * Shows the terms of use as scrolling text in a popup and reports one yes or no to whoever opened
 * it. The constructor picks the language's file, init loads it, strips its markup through pageText
 * and lays the result out as a single list row. The text stays hidden until advanceTime sees that
 * the opening animation is over. Both buttons and dispose go through answer, which gives up the
 * callback on first use, so a later call has no effect.
 */
#include "game/windows/OWTerms.h"

#include <cstring>

#include "engine/animation/Juggler.h"
#include "engine/core/OApplication.h"
#include "engine/display/DisplayHost.h"
#include "engine/events/OTouchEvent.h"
#include "engine/localize/OLocalizer.h"
#include "engine/localize/OText.h"
#include "game/Kestrune.h"
#include "game/libraries/OLCommon.h"
#include "gui/GuiMaker.h"
#include "gui/touchlist/TouchList.h"
#include "gui/touchlist/TouchListItemRenderer.h"
#include "platform/amf/ByteArray.h"

namespace game::windows {

using engine::display::OButton;
using engine::display::OSprite;
using engine::display::OTextField;

namespace {
// Position and size of the text area before scaling; init multiplies the size by the display scale
// for the clip and the list, while setPrX and setPrY take the position unscaled.
constexpr double kViewX = 53.5, kViewY = 75, kViewW = 540, kViewH = 420;
}

// The file name has to be put into the "terms" resource before init creates it, or init would load
// whatever the resource named before.
OWTerms::OWTerms(Callback callback) : mCallback(std::move(callback)) {
    editRes("terms", "url", platform::amf::Value(termsFile(engine::localize::OLocalizer::language())));
}

std::shared_ptr<engine::gui::OWindow> OWTerms::make(const engine::utils::Args& args) {
    Callback callback;
    // The pointer form of any_cast gives null on a type mismatch, so a missing or foreign first
    // argument leaves the callback empty and the window still opens.
    if (!args.empty())
        if (auto* c = std::any_cast<Callback>(&args[0])) callback = *c;
    return engine::gui::OWindow::create<OWTerms>(std::move(callback));
}

// For example "ko" gives localized/ko/terms.ba, while "fr" gives localized/en/terms.ba.
std::string OWTerms::termsFile(const std::string& language) {
    const std::string lang = language == "ko" ? "ko" : "en";
    return "localized/" + lang + "/terms.ba";
}

// One pass over the characters with two flags: inside a tag, and inside a block whose text is
// dropped. "<li>One</li><li>Two</li>" becomes "- One", a line break and "- Two"; the break after
// the last item is trimmed at the end.
std::string OWTerms::pageText(const std::string& page) {
    std::string out;
    bool inTag = false, skip = false;
    std::string tag;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const char c = page[i];
        if (inTag) {
            if (c == '>') {
                inTag = false;
                // The name ends at the first space, so attributes are ignored: "<BR />" yields
                // "br" but "<br/>" yields "br/", which is why both are listed below.
                std::string name;
                for (char t : tag) {
                    if (t == ' ') break;
                    name += static_cast<char>(std::tolower(static_cast<unsigned char>(t)));
                }
                if (name == "head" || name == "style" || name == "script") skip = true;
                if (name == "/head" || name == "/style" || name == "/script") skip = false;
                if (name == "br" || name == "br/" || name == "/p" || name == "/h1" || name == "/h2" || name == "/li")
                    out += '\n';
                // A second break on top of the one above leaves an empty line after paragraphs and
                // headings.
                if (name == "/p" || name == "/h1" || name == "/h2") out += '\n';
                if (name == "li") out += "- ";
            } else {
                tag += c;
            }
            continue;
        }
        if (c == '<') {
            inTag = true;
            tag.clear();
            continue;
        }
        // Comes after the tag handling, so the closing tag that ends a dropped block is still
        // seen.
        if (skip) continue;
        // Line breaks in the source are mere spacing: they become one space, or nothing after a
        // space, after a break or at the start.
        if (c == '\n' || c == '\r' || c == '\t') {
            if (!out.empty() && out.back() != ' ' && out.back() != '\n') out += ' ';
            continue;
        }
        if (c == ' ' && !out.empty() && (out.back() == ' ' || out.back() == '\n')) continue;
        // Entities are decoded once, since the scan moves past the match: "&amp;lt;" comes out as
        // "&lt;", not "<". Unlisted ones are copied unchanged.
        if (c == '&') {
            static const std::pair<const char*, const char*> entities[] = {
                {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}};
            bool done = false;
            for (const auto& [from, to] : entities)
                if (page.compare(i, std::strlen(from), from) == 0) {
                    out += to;
                    // One less than the entity's length, because the loop adds the last step
                    // itself.
                    i += std::strlen(from) - 1;
                    done = true;
                    break;
                }
            if (done) continue;
        }
        out += c;
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

void OWTerms::init() {
    mBtnClose = gui::GuiMaker::getPopupClose(570, -10);
    mBg = gui::GuiMaker::getPopupBg(gui::GuiMaker::POPUP_BG_MEDIUM);
    addChildAt(mBg, 0);
    mBtnAccept = libraries::OLCommon::getElement<OButton>("btnAsk");
    if (mBtnAccept) {
        mBtnAccept->setPrX(107);
        mBtnAccept->setPrY(547);
        mBtnAccept->setVisible(true);
        mBtnAccept->setText(engine::localize::OLocalizer::getString("strAccept")->str());
        addChild(mBtnAccept);
    }
    if (mBtnClose) addChild(mBtnClose);

    // The page as text, in a scrolling field where the web view would stand.
    std::string page;
    std::any res = createRes("terms");
    // If the resource is absent or of another type, the page stays empty and the window still
    // opens with its buttons.
    if (auto* bytes = std::any_cast<std::shared_ptr<platform::amf::ByteArray>>(&res); bytes && *bytes)
        page.assign((*bytes)->begin(), (*bytes)->end());
    const double s = engine::display::DisplayHost::scale();
    mView = std::make_shared<OSprite>();
    mView->setPrX(kViewX);
    mView->setPrY(kViewY);
    mView->setClipRect(platform::display::Rectangle{0, 0, kViewW * s, kViewH * s});
    // Hidden while the window animates in; advanceTime reveals it.
    mView->setVisible(false);
    std::any field = createRes("termsTxt");
    if (auto* d = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(&field))
        mText = std::dynamic_pointer_cast<OTextField>(*d);
    mList = gui::touchlist::TouchList::create(kViewW * s, kViewH * s);
    if (mText) {
        mText->setVisible(true);
        mText->setVAlign("top");
        // The field is first made very tall so the text has room to be laid out, then cut to the
        // measured bottom plus a margin, but never below the view height. At scale 1 a text ending
        // at 1000 gives 1020, and one ending at 100 gives 420.
        mText->setHeight(20000 * s);
        mText->setText(pageText(page));
        const auto bounds = mText->textBounds();
        mText->setHeight(std::max(kViewH * s, bounds.y + bounds.height + 20 * s));
        auto content = std::make_shared<OSprite>();
        content->addChild(mText);
        auto row = std::make_shared<gui::touchlist::TouchListItemRenderer>();
        row->setIndex(0);
        row->setData(content);
        mList->addListItem(row);
    }
    mView->addChild(mList);
    addChild(mView);
    showBlocker();
    OWPopUp::init();
}

// Waits, tick by tick, for the opening animation to finish, shows the text once and then takes the
// window off the juggler. With no running application there is nothing to wait for and the text
// appears on the first tick.
void OWTerms::advanceTime(double time) {
    OWPopUp::advanceTime(time);
    if (mAttached || isDisposed()) return;
    auto* app = Kestrune::current();
    if (app && app->isAnimateWindow<OWTerms>()) return;
    mAttached = true;
    if (mView) mView->setVisible(true);
    if (auto* juggler = engine::core::OApplication::juggler())
        if (auto self = std::dynamic_pointer_cast<engine::animation::IAnimatable>(weak_from_this().lock()))
            juggler->remove(self);
}

// The callback is moved out and cleared before it is called, so a callback that closes the window
// cannot be called a second time from dispose.
void OWTerms::answer(bool accepted) {
    if (!mCallback) return;
    Callback callback = std::move(mCallback);
    mCallback = nullptr;
    callback(Args{accepted});
}

void OWTerms::onTap(engine::events::OTouchEvent& event) {
    auto* target = event.target();
    if (mBtnAccept && target == mBtnAccept.get()) {
        answer(true);
        dispose();
    } else if (mBtnClose && target == mBtnClose.get()) {
        answer(false);
        dispose();
    }
}

// Closing by any route other than the accept button counts as a refusal. After an acceptance the
// answer(false) here finds no callback and does nothing.
void OWTerms::dispose() {
    if (isDisposed()) return;
    showBlocker(false);
    answer(false);
    if (mList) {
        mList->dispose();
        mList.reset();
    }
    if (mView) {
        mView->dispose();
        mView.reset();
        mAttached = false;
    }
    OWPopUp::dispose();
}

}  // namespace game::windows
