/*
 * Runs a paged shop window: showPage builds a page of rows on first use, swaps it in and sets up
 * the header, title and life countdown. A tap on a row goes to startPurchase, which holds the row
 * in mPending and refreshes the player's data; store-paid rows then go straight to payment, while
 * the others ask for confirmation. A success is credited, shown in the counters and written; a
 * lack of coins or gems can lead to the page that sells them. Callbacks hold the window weakly,
 * since it may close before they run.
 */
#include "game/windows/OWShop.h"

#include <algorithm>

#include "engine/errors/OError.h"
#include "engine/events/OTouchEvent.h"
#include "engine/localize/OLocalizer.h"
#include "engine/localize/OText.h"
#include "engine/utils/Log.h"
#include "game/Kestrune.h"
#include "game/Synchronization.h"
#include "game/data/OGameInfo.h"
#include "game/edition/SocialSpecific.h"
#include "game/libraries/OLCommon.h"
#include "game/objects/OInternalShop.h"
#include "game/objects/OLife.h"
#include "game/objects/OTimedUndo.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWRequestGift.h"
#include "game/windows/WindowText.h"
#include "gui/GuiMaker.h"
#include "engine/display/OTextField.h"
#include "platform/billing/Billing.h"
#include "platform/display/ColorMatrixFilter.h"
#include "engine/social/OSocial.h"
#include "net/data/ConnectionSettings.h"
#include "net/data/DataStackLoader.h"
#include "service/statistics/StatisticHelper.h"
#include "game/data/Credit.h"

namespace game::windows {

using engine::display::OButton;
using engine::display::OImage;
using engine::display::OSprite;
using engine::display::OTextField;
using objects::OInternalShop;
using service::statistics::StatisticHelper;

namespace {

// The fifth row of the longest pages starts at 160 + 4 * 92 = 528 and its slot ends at 620, just
// above the ask button at 625. A sixth row would run into that button.
constexpr double kRowTop = 160;
constexpr double kRowStep = 92;
constexpr double kRowX = 40;
constexpr double kAskY = 625;

// Hidden parts also stop taking touches, and shown ones take them again. Null is skipped, so
// callers can pass a resource unchecked.
void setShown(platform::display::DisplayObject* d, bool on) {
    if (!d) return;
    d->setVisible(on);
    d->setTouchable(on);
}

// The search goes on after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would never end.
void replaceAll(std::string& s, const std::string& what, const std::string& with) {
    for (auto at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
}

// rfind from position 0 can match only at the very start, so the rest of the string is not
// scanned.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Rows of each page, top to bottom.
const std::vector<std::string>& rowsOf(const std::string& page) {
    // The order of a list is the order on screen and also picks the icon on the coins and gems
    // pages, so moving a pack changes its picture too.
    static const std::map<std::string, std::vector<std::string>> rows = {
        {OWShop::TYPE_BUY_LIVES, {OInternalShop::LIVES_PACK1}},
        {OWShop::TYPE_BUY_COINS,
         {OInternalShop::COINS_PACK1, OInternalShop::COINS_PACK2, OInternalShop::COINS_PACK3,
          OInternalShop::COINS_PACK4}},
        {OWShop::TYPE_BUY_GEMS,
         {OInternalShop::GEMS_PACK1, OInternalShop::GEMS_PACK2, OInternalShop::GEMS_PACK3, OInternalShop::GEMS_PACK4,
          OInternalShop::GEMS_PACK5}},
        {OWShop::TYPE_BUY_UNDO,
         {OInternalShop::UNDOES_PACK1, OInternalShop::UNDOES_PACK2, OInternalShop::UNDOES_PACK3,
          OInternalShop::UNDOES_PACK4, OInternalShop::UNDOES_PACK5}},
        {OWShop::TYPE_BUY_SOLUTIONS1,
         {OInternalShop::SOLUTIONS1_PACK1, OInternalShop::SOLUTIONS1_PACK2, OInternalShop::SOLUTIONS1_PACK3}},
        {OWShop::TYPE_BUY_SOLUTIONS2,
         {OInternalShop::SOLUTIONS2_PACK1, OInternalShop::SOLUTIONS2_PACK2, OInternalShop::SOLUTIONS2_PACK3}},
        {OWShop::TYPE_BUY_SOLUTIONS3,
         {OInternalShop::SOLUTIONS3_PACK1, OInternalShop::SOLUTIONS3_PACK2, OInternalShop::SOLUTIONS3_PACK3}},
        {OWShop::TYPE_BUY_SOLUTIONS4,
         {OInternalShop::SOLUTIONS4_PACK1, OInternalShop::SOLUTIONS4_PACK2, OInternalShop::SOLUTIONS4_PACK3}},
    };
    // A static empty list lets an unknown page return a reference that stays valid.
    static const std::vector<std::string> none;
    auto it = rows.find(page);
    return it == rows.end() ? none : it->second;
}

const std::vector<std::string>& pageTypes() {
    // showPage goes through this list to hide pages, so a type left out of it would stay on screen
    // after a switch.
    static const std::vector<std::string> all = {
        OWShop::TYPE_BUY_LIVES,      OWShop::TYPE_BUY_COINS,      OWShop::TYPE_BUY_GEMS,
        OWShop::TYPE_BUY_SOLUTIONS1, OWShop::TYPE_BUY_SOLUTIONS2, OWShop::TYPE_BUY_SOLUTIONS3,
        OWShop::TYPE_BUY_SOLUTIONS4, OWShop::TYPE_BUY_UNDO};
    return all;
}

// The kind the confirmation alert names; "" for rows it does not confirm.
std::string confirmKind(const std::string& id) {
    if (startsWith(id, "coinsPack")) return "coins";
    if (startsWith(id, "undoesPack")) return "undoes";
    // The prefix has eight letters, so position 8 holds the grade: an id that begins with
    // "solution3" gives "solution3".
    if (startsWith(id, "solution")) return "solution" + id.substr(8, 1);
    return {};
}

// The level being played, as players count levels.
int currentLevelNumber(const data::OGameInfo& info) {
    return StatisticHelper::levelNumber(info.currentPack(), info.currentLevel());
}

// The statistics type of a row bought with coins or gems; "" for none.
std::string statisticsType(const std::string& id) {
    // These keys are not those of confirmKind: undo rows give "undo" instead of "undoes", and the
    // four solution grades share one key.
    if (startsWith(id, "coinsPack")) return "coins";
    if (startsWith(id, "undoesPack")) return "undo";
    if (startsWith(id, "solution")) return "solutions";
    return {};
}

}  // namespace

OWShop::OWShop(std::string type, bool baseList) : mType(std::move(type)), mBaseList(baseList) {}

std::shared_ptr<OWShop> OWShop::make(const Args& args) {
    std::string type = TYPE_BUY_COINS;
    bool baseList = false;
    if (!args.empty()) {
        // The pointer form of any_cast gives null on a mismatch instead of throwing, so a first
        // argument that is neither kind of string leaves the coins page as the default.
        if (auto* s = std::any_cast<std::string>(&args[0])) type = *s;
        if (auto* c = std::any_cast<const char*>(&args[0])) type = *c;
    }
    if (args.size() > 1) baseList = engine::events::fromAny<bool>(args[1]);
    return engine::gui::OWindow::create<OWShop>(std::move(type), baseList);
}

std::weak_ptr<OWShop> OWShop::weakSelf() {
    // weak_from_this knows only the base type, so the handle is locked and cast down. It is empty
    // when no shared_ptr owns the window.
    return std::dynamic_pointer_cast<OWShop>(weak_from_this().lock());
}

// Makes a display object from a resource id and narrows it to T. any_cast matches the exact stored
// type, so anything but a shared_ptr to DisplayObject gives null, and so does an object of another
// class. Callers have to check the result.
template <class T>
std::shared_ptr<T> OWShop::made(const std::string& id) {
    std::any res = createRes(id);
    if (auto* d = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(&res))
        return std::dynamic_pointer_cast<T>(*d);
    return nullptr;
}

void OWShop::init() {
    OWPopUp::init();
    // Rows read their amounts and prices from the catalogue, so it has to be filled before
    // showPage builds the first page. A catalogue that already has items is kept.
    if (OInternalShop::items().empty()) OInternalShop::init();
    mBg = gui::GuiMaker::getPopupBg(gui::GuiMaker::POPUP_BG_MEDIUM_PLUS_LONG);
    // Index 0 puts the background behind everything added before it.
    addChildAt(mBg, 0);
    mBtnClose = gui::GuiMaker::getPopupClose(582, 4);
    if (mBtnClose) addChild(mBtnClose);
    mBtnAsk = libraries::OLCommon::getElement<OButton>("btnAsk");
    if (mBtnAsk) addChild(mBtnAsk);
    // The factor multiplies the scale that the button already has, so running this twice would
    // shrink the buttons to 0.36.
    for (auto* plus : {btnPlusLife.get().get(), btnPlusCoins.get().get(), btnPlusGems.get().get()})
        if (plus) plus->setScaleX(plus->scaleX() * 0.6), plus->setScaleY(plus->scaleY() * 0.6);
    setCounters();
    showBlocker();
    // Taken once on opening and kept for the purchase statistics, which send it beside the level
    // current at the time of purchase.
    mProgressLevel = Synchronization::getLevelId();
    showPage(mType);
    if (mBtnAsk) addChild(mBtnAsk);
}

void OWShop::setCounters() {
    auto* info = data::OGameInfo::current();
    // Without player data the counters keep the text they have.
    if (!info) return;
    if (livesNum) livesNum->setText(std::to_string(info->prLife()));
    if (coinsNum) coinsNum->setText(std::to_string(info->prCoin()));
    if (gemsNum) gemsNum->setText(std::to_string(info->prPrimeCoin()));
}

std::shared_ptr<OSprite> OWShop::newPage() {
    auto page = std::make_shared<OSprite>();
    addChild(page);
    return page;
}

// The kind "coins" with number 2 gives the id "coins2". Lives and undo have a single picture, so
// their number is ignored. An unknown kind throws instead of leaving a row without its icon.
std::shared_ptr<OImage> OWShop::makeIcon(const std::string& kind, int number) {
    std::string id;
    if (kind == "lives") id = "lives1";
    else if (kind == "coins" || kind == "gems" || kind == "solution") id = kind + std::to_string(number);
    else if (kind == "undo1") id = "undo1";
    else throw engine::OError("Не известный тип элемента для магазина");
    return made<OImage>(id);
}

std::shared_ptr<OButton> OWShop::makePriceButton(const std::string& id) {
    // The text before the underscore names the currency and the rest is the amount: "gems_15"
    // takes the gems button and shows "15". A price without an underscore is shown whole.
    const std::string price = OInternalShop::getPriceById(id);
    auto button = made<OButton>(price.find("gems_") != std::string::npos ? "buyBtnGems" : "buyBtnCoins");
    if (!button) return nullptr;
    const auto cut = price.find('_');
    button->setText(cut == std::string::npos ? price : price.substr(cut + 1));
    return button;
}

// Builds one row and records its button in mRowButtons, where onTap recognises the tap and
// endPurchase finds the button to enable again. The index sets only the height, and the scale
// applies to the icon alone.
void OWShop::addRow(OSprite& page, int index, const std::string& id, const std::string& iconKind, int iconNumber,
                    double iconScale, bool widerAmount) {
    auto row = std::make_shared<OSprite>();
    row->setPrX(kRowX);
    row->setPrY(kRowTop + index * kRowStep);
    if (Kestrune::itemPanelShop) row->addChild(gui::GuiMaker::getDuet(*Kestrune::itemPanelShop.get()));

    auto icon = makeIcon(iconKind, iconNumber);
    if (icon) {
        icon->setVisible(true);
        icon->setScaleX(icon->scaleX() * iconScale);
        icon->setScaleY(icon->scaleY() * iconScale);
        // The shift keeps the point 40 units into an icon of base scale 1 in place while its size
        // changes: a scale of 0.9 gives x 34 and y 8, and 1.1 gives x 26 and y 0.
        icon->setPrX(30 + 40 * (1 - iconScale));
        icon->setPrY(4 + 40 * (1 - iconScale));
        row->addChild(icon);
    }

    const std::int32_t num = OInternalShop::getNumById(id);
    // The value -1 means that the row has no free part; 0 or more adds the label below.
    const std::int32_t free = OInternalShop::getNumFreeById(id);
    auto amount = made<OTextField>("numItems");
    if (amount) {
        amount->setVisible(true);
        if (widerAmount) amount->setWidth(amount->width() + 20 * engine::display::DisplayHost::scale());
        // Packs 4 and 5 sell hours of undo, not a count, so their number is followed by the word
        // for hours.
        const bool timed = id == OInternalShop::UNDOES_PACK4 || id == OInternalShop::UNDOES_PACK5;
        // The free part is taken out because it has its own label: 12 with 2 free shows "x10" and
        // the label gets the 2. The max stops -1 from adding one, so 12 with no free part shows
        // "x12" and not "x13".
        amount->setText(timed ? std::to_string(num) + " " + text("strHour")
                              : "x" + std::to_string(num - std::max<std::int32_t>(free, 0)));
        row->addChild(amount);
    }
    if (free != -1) {
        if (auto label = made<OTextField>("priceInGemsTxt")) {
            label->setWidth(label->width() + 50 * engine::display::DisplayHost::scale());
            label->setVisible(true);
            label->setHAlign("left");
            std::string s = text("strFree");
            replaceAll(s, "[num]", std::to_string(free));
            label->setText(s);
            row->addChild(label);
        }
    }

    std::shared_ptr<OButton> button =
        iconKind == "gems" ? made<OButton>("btnBuy") : makePriceButton(id);
    if (button) {
        button->setVisible(true);
        button->setName(id);
        button->setPrX(450);
        button->setPrY(16);
        row->addChild(button);
        mRowButtons[id] = button;
    }
    page.addChild(row);
}

// Opening one solutions page builds all four and marks them built, so a later showPage for another
// grade finds its page ready and adds no second copy. The types put together here must equal the
// TYPE_BUY_SOLUTIONS constants, or rowsOf would return no rows.
void OWShop::buildSolutionPages() {
    for (int grade = 1; grade <= 4; ++grade) {
        const std::string type = "buy_solutions" + std::to_string(grade);
        auto page = newPage();
        mPages[type] = page;
        mBuilt.insert(type);
        // One scale for each of the three rows. A fourth pack in rowsOf needs a fourth scale here,
        // or the index would run past the array.
        const double scales[] = {0.9, 1.0, 1.1};
        int i = 0;
        for (const auto& id : rowsOf(type)) {
            addRow(*page, i, id, "solution", grade, scales[i], false);
            ++i;
        }
    }
}

// Adds a new page on each call, so showPage calls it only for types that are not in mBuilt. Lives
// has a single large offer laid out by itself; the other types are lists made by addRow.
void OWShop::buildPage(const std::string& type) {
    if (isSolutionType(type)) {
        buildSolutionPages();
        return;
    }
    auto page = newPage();
    mPages[type] = page;
    mBuilt.insert(type);
    if (type == TYPE_BUY_LIVES) {
        const std::string id = OInternalShop::LIVES_PACK1;
        if (Kestrune::itemPanelShop) {
            auto panel = gui::GuiMaker::getDuet(*Kestrune::itemPanelShop.get(), kRowX, kRowTop);
            panel->setScaleY(3);
            page->addChild(panel);
        }
        if (auto icon = makeIcon("lives", 1)) {
            icon->setVisible(true);
            page->addChild(icon);
        }
        if (auto amount = made<OTextField>("numItemsLives")) {
            amount->setVisible(true);
            amount->setText("x" + std::to_string(OInternalShop::getNumById(id)));
            page->addChild(amount);
        }
        if (auto button = made<OButton>("btnBuyBig")) {
            button->setVisible(true);
            button->setName(id);
            // Paid with real money: the store's price, or that it cannot be bought here.
            if (isRealRow(id)) {
                // The price is empty when billing is unavailable or has no price to give, and both
                // cases show the not-available text.
                const std::string price =
                    OInternalShop::billing().available() ? OInternalShop::billing().price(id) : std::string();
                const std::string shown = price.empty() ? std::string("strNotAvailable") : price;
                // An engine text field is given the text id itself; with another kind of label the
                // text is looked up here and set on the button.
                if (auto* label = dynamic_cast<engine::display::OTextField*>(button->label().object.get()))
                    label->setTextId(shown);
                else
                    button->setText(text(shown));
            }
            button->setPrX(250);
            button->setPrY(400);
            page->addChild(button);
            mRowButtons[id] = button;
        }
        return;
    }
    const std::string kind = type == TYPE_BUY_COINS ? "coins" : type == TYPE_BUY_GEMS ? "gems" : "undo1";
    int i = 0;
    for (const auto& id : rowsOf(type)) {
        // Rows count from 0 and icons from 1, so the second gem pack is drawn with "gems2". The
        // coins page alone asks for the wider amount field.
        addRow(*page, i, id, kind, i + 1, 1.0, type == TYPE_BUY_COINS);
        ++i;
    }
    if (type == TYPE_BUY_UNDO) {
        auto* info = data::OGameInfo::current();
        // Having bought either timed undo closes both timed rows.
        if (info && (info->getBoughtTimedUndo("2h_undo") || info->getBoughtTimedUndo("24h_undo"))) {
            for (const auto& id : {OInternalShop::UNDOES_PACK4, OInternalShop::UNDOES_PACK5}) {
                auto it = mRowButtons.find(id);
                if (it == mRowButtons.end()) continue;
                auto grey = std::make_shared<platform::display::ColorMatrixFilter>();
                grey->adjustSaturation(-1);
                it->second->setFilter(grey);
                it->second->setTouchable(false);
                // onTap checks this set as well, so the row stays closed even if its button is
                // enabled.
                mLockedRows.insert(id);
            }
        }
    }
}

bool OWShop::isSolutionType(const std::string& type) { return startsWith(type, "buy_solutions"); }

// An id missing from the catalogue counts as not real, so it takes the path through confirm.
bool OWShop::isRealRow(const std::string& id) {
    for (const auto& item : OInternalShop::items())
        if (item.id == id) return item.currencyType == objects::OInternalShopItem::CURRENCY_REAL;
    return false;
}

// Brings the header back to its full state, and showPage then hides what the page does not need.
// In the other order a plus button hidden for one page would stay hidden on the next.
void OWShop::showHeader() {
    for (platform::display::DisplayObject* d :
         std::initializer_list<platform::display::DisplayObject*>{
             btnPlusLife.get().get(), btnPlusCoins.get().get(), btnPlusGems.get().get(), tittleTxt.get().get(),
             livesNum.get().get(), coinsNum.get().get(), gemsNum.get().get(), heartsValueIcon.get().get(),
             coinsValueIcon.get().get(), gemsValueIcon.get().get()})
        if (d) d->setVisible(true), d->setTouchable(true);
    // The loop above made these texts touchable with the rest, so they are taken out of touch
    // again.
    for (auto* d : {tittleTxt.get().get(), livesNum.get().get(), coinsNum.get().get(), gemsNum.get().get()})
        if (d) d->setTouchable(false);
    if (mBtnAsk) {
        mBtnAsk->setPrX(275);
        mBtnAsk->setPrY(kAskY);
        setShown(mBtnAsk.get(), true);
    }
    setShown(btnAskLife.get().get(), false);
    if (lifeRegen) lifeRegen->setVisible(false);
    if (timeIsLife) timeIsLife->setVisible(false);
}

// mType is set first, because taps, purchases and the countdown callback read it to decide what to
// do. The header is reset before the changes for the page are applied on top of it.
void OWShop::showPage(const std::string& type) {
    mType = type;
    if (!mBuilt.count(type)) buildPage(type);
    for (const auto& t : pageTypes()) {
        const bool always = t == TYPE_BUY_LIVES || t == TYPE_BUY_COINS || t == TYPE_BUY_GEMS;
        if (!always && mBaseList) continue;
        if (auto it = mPages.find(t); it != mPages.end()) it->second->setVisible(false);
    }
    showHeader();
    if (auto it = mPages.find(type); it != mPages.end()) it->second->setVisible(true);

    std::string title;
    if (type == TYPE_BUY_LIVES) {
        // The lives page does without the counters, the plus buttons and the small countdown. The
        // title is in this list too, which is why it is shown again below.
        for (auto* d : std::initializer_list<platform::display::DisplayObject*>{
                 btnPlusLife.get().get(), btnPlusCoins.get().get(), btnPlusGems.get().get(), tittleTxt.get().get(),
                 livesNum.get().get(), coinsNum.get().get(), gemsNum.get().get(), heartsValueIcon.get().get(),
                 coinsValueIcon.get().get(), gemsValueIcon.get().get(), timeTxt.get().get(), ramka1.get().get()})
            setShown(d, false);
        setShown(mBtnAsk.get(), false);
        setShown(btnAskLife.get().get(), true);
        setShown(tittleTxt.get().get(), true);
        title = "strLivesTitle";
    } else if (type == TYPE_BUY_COINS) {
        title = "strCoins";
        // This button would only lead to the page that is already open.
        setShown(btnPlusCoins.get().get(), false);
    } else if (type == TYPE_BUY_GEMS) {
        title = "strGems";
        setShown(btnPlusGems.get().get(), false);
        setShown(mBtnAsk.get(), false);
    } else if (isSolutionType(type)) {
        // The last character is the grade: "buy_solutions3" gives "strSolutionsType3".
        title = "strSolutionsType" + type.substr(type.size() - 1);
    } else if (type == TYPE_BUY_UNDO) {
        title = "strUndoes";
    }
    if (tittleTxt && !title.empty()) tittleTxt->setText(text(title));

    // Lives countdown.
    if (type == TYPE_BUY_LIVES) {
        if (lifeRegen) lifeRegen->setVisible(true);
        if (timeIsLife) timeIsLife->setVisible(true);
        bindCountdown(timeIsLife.get());
    } else if (timeTxt && ramka1) {
        timeTxt->setVisible(true);
        // The alpha also tells onSpent whether a countdown is on show, so it starts at 1 and drops
        // to 0 when the lives are full.
        timeTxt->setAlpha(1);
        ramka1->setVisible(true);
        auto* info = data::OGameInfo::current();
        if (info && Kestrune::life && info->prLife() >= Kestrune::life->iLifeNum()) {
            timeTxt->setAlpha(0);
            ramka1->setVisible(false);
        } else {
            bindCountdown(timeTxt.get());
        }
    }
    sendPageStatistics(type);
    // A page built during this call was added after these buttons, so they are added again to end
    // up above it.
    if (mBtnAsk) addChild(mBtnAsk);
    if (mBtnClose) addChild(mBtnClose);
}

// Ties a text field to the life timer and has lifeRestored called when the timer reports back. The
// isDisposed check is needed beside the weak handle, since a closed window can live on for a while
// through another owner.
void OWShop::bindCountdown(const std::shared_ptr<OTextField>& field) {
    if (!Kestrune::life || !field) return;
    // With no timer yet, the time left is brought up to date before the field is tied to it.
    if (!Kestrune::life->timer()) Kestrune::life->updateLeftTime();
    std::weak_ptr<OWShop> self = weakSelf();
    Kestrune::life->doTimeTxt(field, livesNum.get(), nullptr, nullptr, [self] {
        if (auto shop = self.lock(); shop && !shop->isDisposed()) shop->lifeRestored();
    });
}

void OWShop::sendPageStatistics(const std::string& type) {
    // Zero stands for a page without a number, and nothing is sent for it. The four solution
    // grades share number 4.
    int bank = 0;
    if (type == TYPE_BUY_LIVES) bank = 1;
    else if (type == TYPE_BUY_COINS) bank = 2;
    else if (type == TYPE_BUY_GEMS) bank = 3;
    else if (isSolutionType(type)) bank = 4;
    else if (type == TYPE_BUY_UNDO) bank = 5;
    auto* info = data::OGameInfo::current();
    if (!bank || !info) return;
    StatisticHelper::loadBank(bank, currentLevelNumber(*info), info->prCoin(), info->prPrimeCoin(), info->prLife());
}

// On the lives page the wait is over, so the window closes. Elsewhere only the countdown and its
// frame go, and the alpha of 0 marks it as ended.
void OWShop::lifeRestored() {
    if (mType == TYPE_BUY_LIVES) {
        dispose();
        return;
    }
    if (timeTxt) timeTxt->setAlpha(0);
    if (ramka1) ramka1->setVisible(false);
}

// The pointer is borrowed and should not be kept past dispose, which clears the map. An unknown or
// empty id gives null, which endPurchase relies on when nothing is pending.
OButton* OWShop::rowButton(const std::string& id) const {
    auto it = mRowButtons.find(id);
    return it == mRowButtons.end() ? nullptr : it->second.get();
}

OSprite* OWShop::page(const std::string& type) const {
    auto it = mPages.find(type);
    return it == mPages.end() ? nullptr : it->second.get();
}

void OWShop::onTap(engine::events::OTouchEvent& event) {
    const auto* target = event.target();
    if (!target) return;
    // Buttons are matched by address. A tap on a row ends here even when the row is locked or
    // greyed, so it never reaches the checks below.
    for (const auto& [id, button] : mRowButtons)
        if (button.get() == target) {
            if (!mLockedRows.count(id) && button->enabled()) startPurchase(id);
            return;
        }
    if ((mBtnAsk && target == mBtnAsk.get()) || (btnAskLife && target == btnAskLife.get().get())) {
        // The gems page has no request, so it gives an empty string and no window opens. A type
        // not named here is taken as a solutions page.
        const std::string ask = mType == TYPE_BUY_LIVES ? OWRequestGift::livesRequestType
                                : mType == TYPE_BUY_COINS ? OWRequestGift::coinsRequestType
                                : mType == TYPE_BUY_UNDO  ? OWRequestGift::undoesRequestType
                                : mType == TYPE_BUY_GEMS  ? std::string()
                                                          : OWRequestGift::solutionRequestType;
        if (auto* app = Kestrune::current(); app && !ask.empty()) app->openWindow<OWRequestGift>(ask);
        return;
    }
    if (mBtnClose && target == mBtnClose.get()) closePage();
    else if (btnPlusCoins && target == btnPlusCoins.get().get()) showPage(TYPE_BUY_COINS);
    else if (btnPlusGems && target == btnPlusGems.get().get()) showPage(TYPE_BUY_GEMS);
    else if (btnPlusLife && target == btnPlusLife.get().get()) {
        // Remembered so that closePage can lead back to the page the player came from. It stays
        // empty when the shop was opened on the lives page.
        mReturnPage = mType;
        showPage(TYPE_BUY_LIVES);
    }
}

// Leaves the page and not the window while there is somewhere to go back to. The page left through
// the life button comes first, then the pages left for lack of coins or gems, latest first; with
// neither, the window closes.
void OWShop::closePage() {
    if (mType == TYPE_BUY_LIVES && !mReturnPage.empty()) {
        showPage(mReturnPage);
        return;
    }
    if (mBackList.empty()) {
        dispose();
        return;
    }
    // Copied because pop_back destroys the element, while showPage still needs the string.
    const std::string last = mBackList.back();
    mBackList.pop_back();
    showPage(last);
}

// Opens an alert whose answer goes to the given member function, as long as the window is still
// open. A null function leaves the callback empty, for alerts that only inform.
void OWShop::openAlert(const std::string& type, void (OWShop::*answer)(const std::string&)) {
    auto* app = Kestrune::current();
    if (!app) return;
    std::weak_ptr<OWShop> self = weakSelf();
    engine::utils::Callback callback;
    if (answer)
        callback = [self, answer](const std::string& value) {
            if (auto shop = self.lock(); shop && !shop->isDisposed()) (shop.get()->*answer)(value);
        };
    app->openWindow<OWAlerts>(type, callback, 0);
}

// One purchase runs at a time: while mPending holds an id, taps on other rows are ignored. Each
// way out has to pass through endPurchase, or the shop would refuse every later purchase.
void OWShop::startPurchase(const std::string& id) {
    if (!mPending.empty()) return;
    mPending = id;
    // Greyed while the purchase runs, so nothing is paid twice.
    if (auto* button = rowButton(id)) button->setEnabled(false);
    Kestrune::requestConfirmType = confirmKind(id);
    readStep(isRealRow(id) ? &OWShop::takeOffer : &OWShop::confirm);
}

// Refreshes the player's data and then calls the next step, so that the purchase works with
// current amounts. Without a queue or a social connection it goes straight on with the local data.
void OWShop::readStep(void (OWShop::*next)()) {
    auto* queue = Kestrune::dataStack.get();
    auto social = Kestrune::social;
    if (!queue || !social || !edition::SocialSpecific::checkSocialConnect()) {
        (this->*next)();
        return;
    }
    std::weak_ptr<OWShop> self = weakSelf();
    // The length is compared before and after to learn whether the entry was taken: 2 and then 3
    // means the read is queued, 2 and still 2 means it was not added.
    const int before = queue->getStackLength();
    queue->addToStack(
        [social](const engine::utils::Callback& complete, const engine::utils::Callback& fail) {
            social->getMyInfo(complete, fail);
        },
        "getMyInfo", &net::data::ConnectionSettings::dataSyncConnection,
        engine::utils::Callback([self, next]() {
            auto shop = self.lock();
            if (!shop || shop->isDisposed()) return;
            // The local data is updated first, because both the counters and the next step read
            // it.
            Synchronization::readData();
            shop->setCounters();
            (shop.get()->*next)();
        }),
        engine::utils::Callback([self, next](const std::string& error) {
            auto shop = self.lock();
            if (!shop || shop->isDisposed()) return;
            // Having no login does not stop the purchase, which goes on with the local data.
            // Another error ends it, and the row can be tapped again.
            if (error == net::data::DataStackLoader::NO_LOGIN)
                (shop.get()->*next)();
            else
                shop->endPurchase();
        }));
    // A read already waiting in the queue: this purchase does not go on.
    if (queue->getStackLength() == before) {
        endPurchase();
        return;
    }
    // Asking checkExecute first keeps a queue that is already at work from being started a second
    // time.
    if (!queue->checkExecute()) queue->execute();
}

void OWShop::takeOffer() {
    // A copy, because mPending is cleared while the answer is handled and the callbacks still need
    // the id.
    const std::string id = mPending;
    if (id.empty()) return;
    std::weak_ptr<OWShop> self = weakSelf();
    OInternalShop::purchase(
        id,
        [self, id](std::int32_t amount) {
            // Paid goods are the player's even when the store has closed meanwhile.
            auto shop = self.lock();
            // The lambda has no window to call credit on at this point, so credit has to stay
            // static and work on the global player data alone.
            if (shop && !shop->isDisposed()) shop->onSpent(id, amount);
            else credit(id, amount);
        },
        [self, id](const std::string& reason) {
            if (auto shop = self.lock(); shop && !shop->isDisposed()) shop->onSpendFailed(id, reason);
        });
}

void OWShop::confirm() {
    // Set again right before the alert, because the read in between takes time and the field is
    // shared by the whole game.
    Kestrune::requestConfirmType = confirmKind(mPending);
    openAlert(OWAlerts::PURCHASE_CONFIRMATION, &OWShop::onPurchaseConfirm);
}

void OWShop::onPurchaseConfirm(const std::string& answer) {
    // Any answer but acceptance frees the row without starting the purchase.
    if (answer != OWAlerts::ANSWER_ACCEPT || mPending.empty()) {
        endPurchase();
        return;
    }
    const std::string id = mPending;
    std::weak_ptr<OWShop> self = weakSelf();
    // The callbacks write to this local by reference, so purchase has to give its answer before it
    // returns here.
    bool answered = false;
    OInternalShop::purchase(
        id,
        [self, id, &answered](std::int32_t amount) {
            answered = true;
            if (auto shop = self.lock()) shop->onSpent(id, amount);
        },
        [self, id, &answered](const std::string& reason) {
            answered = true;
            if (auto shop = self.lock()) shop->onSpendFailed(id, reason);
        });
    // A row the catalogue does not have: neither answer comes.
    if (!answered) endPurchase();
}

// Adds the bought goods to the player's data and returns the number of lives added, or 0 for other
// goods; onSpent hands that number on to writeProgress. Without player data nothing is added.
int OWShop::credit(const std::string& id, std::int32_t amount) {
    auto* info = data::OGameInfo::current();
    if (!info) return 0;
    if (startsWith(id, "coinsPack")) {
        info->setPrCoin(data::credited(info->prCoin(), amount));
    } else if (id == OInternalShop::UNDOES_PACK4) {
        // The timed packs have to be tested before the general undoesPack prefix, or an id that
        // matches both would be added as a plain count.
        info->setBoughtTimedUndo(objects::OTimedUndo::TYPE_TIMEDUNDO1, true);
        if (Kestrune::undoBoost1) Kestrune::undoBoost1->makeBuy(objects::OTimedUndo::TYPE_TIMEDUNDO1);
    } else if (id == OInternalShop::UNDOES_PACK5) {
        info->setBoughtTimedUndo(objects::OTimedUndo::TYPE_TIMEDUNDO2, true);
        if (Kestrune::undoBoost2) Kestrune::undoBoost2->makeBuy(objects::OTimedUndo::TYPE_TIMEDUNDO2);
    } else if (startsWith(id, "undoesPack")) {
        info->setPrUndoes(data::credited(info->prUndoes(), amount));
    } else if (startsWith(id, "solution")) {
        // Subtracting '0' turns the digit into its number, so '2' gives 2. It is the same position
        // that confirmKind reads, and it must hold a digit.
        const int grade = id[8] - '0';
        info->setPrSolutions(grade, data::credited(info->prSolutions(grade), amount));
    } else if (id == OInternalShop::LIVES_PACK1) {
        info->setPrLife(data::credited(info->prLife(), amount));
        return amount;
    } else if (startsWith(id, "gemsPack")) {
        info->setPrPrimeCoin(data::credited(info->prPrimeCoin(), amount));
    }
    return 0;
}

// The goods are credited first, so that the life check, the counters and the write see the new
// amounts. The id must not be a reference to mPending, which writeProgress clears before the
// statistics are sent.
void OWShop::onSpent(const std::string& id, std::int32_t amount) {
    const int livesAdded = credit(id, amount);
    auto* info = data::OGameInfo::current();
    // The countdown ends only when lives were added, they now reach the full number and the field
    // is on show, which is what an alpha above 0 means.
    if (livesAdded > 0 && info && Kestrune::life && info->prLife() >= Kestrune::life->iLifeNum() && timeTxt &&
        timeTxt->alpha() > 0) {
        if (ramka1) ramka1->setVisible(false);
        Kestrune::life->removeTimeTxt();
    }
    setCounters();
    writeProgress(livesAdded);
    sendPurchaseStatistics(id);
}

void OWShop::sendPurchaseStatistics(const std::string& id) {
    const std::string type = statisticsType(id);
    auto* info = data::OGameInfo::current();
    // Lives and gems have no statistics type, so they are not reported here.
    if (type.empty() || !info) return;
    const int item = StatisticHelper::itemId(id);
    const int level = currentLevelNumber(*info);
    const int replays = info->getLevelReplayCount(level);
    // A coin pack is reported here with the gem figures and then once more as an ordinary item
    // below.
    if (type == "coins")
        StatisticHelper::purchaseCoinsOK(id, mProgressLevel, level, replays, info->getItemSpend("coins"),
                                         info->prPrimeCoin(), info->getItemSpend("gems"));
    if (!info->getIsFirstItemStart(type)) {
        // The flag is stored with the player data, so the first purchase is reported once for each
        // type, and later ones go straight to buyItem.
        info->setIsFirstItemStart(type, true);
        StatisticHelper::firstBuyItem(type, item, level, replays);
    }
    StatisticHelper::buyItem(type, item, mProgressLevel, level, replays, info->prCoin(), info->prPrimeCoin());
}

// The row is freed before anything else, since some paths return early and others open an alert
// that may lead to another page.
void OWShop::onSpendFailed(const std::string& id, const std::string& reason) {
    endPurchase();
    if (isRealRow(id)) {
        // The player backed out of the payment: nothing to tell.
        if (reason == platform::billing::Billing::CANCELLED) return;
        openAlert(OWAlerts::NOT_SUPPORTED_SERVICE, nullptr);
        return;
    }
    // 1 means that gems are short and 2 that coins are. A reason other than FAIL_GEMS is taken as
    // coins, and onFailPurchaseHandler chooses the page by this number.
    mFailCurrency = reason == OInternalShop::FAIL_GEMS ? 1 : 2;
    Kestrune::requestConfirmType = mFailCurrency == 1 ? "not enaugh gems" : "not enaugh coins";
    openAlert(OWAlerts::FAIL_PURCHASE, &OWShop::onFailPurchaseHandler);
}

void OWShop::onFailPurchaseHandler(const std::string& answer) {
    if (answer != OWAlerts::ANSWER_ACCEPT) return;
    // A page already in the list is not added twice. When gems run short on the undo page, the
    // list holds undo and the gems page opens; closing that takes undo off the list and shows it,
    // and the next close ends the window.
    if (std::find(mBackList.begin(), mBackList.end(), mType) == mBackList.end()) mBackList.push_back(mType);
    showPage(mFailCurrency == 1 ? TYPE_BUY_GEMS : TYPE_BUY_COINS);
}

// The purchase is ended before the write starts, so the row can be used again whatever becomes of
// the write. The success alert opens only if the window is still there.
void OWShop::writeProgress(int livesAdded) {
    endPurchase();
    std::weak_ptr<OWShop> self = weakSelf();
    auto success = [self]() {
        auto shop = self.lock();
        auto* app = Kestrune::current();
        if (!shop || shop->isDisposed() || !app) return;
        // Runs when the alert answers, so the lives page closes after the message and not under
        // it.
        engine::utils::Callback done = [self]() {
            if (auto s = self.lock(); s && !s->isDisposed()) s->onPurchaseComplete();
        };
        app->openWindow<OWAlerts>(OWAlerts::SUCCESS_PURCHASE, done, 0);
    };
    // Without a connection there is no write to wait for, so the success alert opens at once.
    if (!edition::SocialSpecific::checkSocialConnect()) {
        success();
        return;
    }
    // A failed write ends the purchase; the goods stay in the local data.
    Synchronization::writeData(engine::utils::Callback(success), engine::utils::Callback([](const std::string&) {}),
                               livesAdded);
}

// With nothing pending this changes nothing, so paths that overlap may each call it.
void OWShop::endPurchase() {
    if (auto* button = rowButton(mPending)) button->setEnabled(true);
    mPending.clear();
}

void OWShop::onPurchaseComplete() {
    // The other pages stay open for further purchases.
    if (mType == TYPE_BUY_LIVES) dispose();
}

// A second call returns at once, so the alert below cannot open twice and the shared queue is not
// reset again by a window already closed.
void OWShop::dispose() {
    if (isDisposed()) return;
    if (Kestrune::tempValue.size() >= 2) {
        // Copied and cleared before the alert opens, so that code run by the opening does not find
        // the values and handle them again. The first value is expected to be a callback and the
        // second a number; a first value of another type leaves the callback empty.
        auto kept = Kestrune::tempValue;
        Kestrune::tempValue.clear();
        if (auto* app = Kestrune::current()) {
            engine::utils::Callback callback;
            if (auto* c = std::any_cast<engine::utils::Callback>(&kept[0])) callback = *c;
            app->openWindow<OWAlerts>(OWAlerts::REPLAY_MATCH3, callback, engine::events::fromAny<int>(kept[1]));
        }
    }
    // The queue and the life timer outlive this window, so the queue is reset and the timer lets
    // go of the window's text fields before they are disposed of.
    if (Kestrune::dataStack) Kestrune::dataStack->resetStack();
    if (Kestrune::life) Kestrune::life->removeTimeTxt();
    // With both maps empty, rowButton and page return null from here on.
    mRowButtons.clear();
    mPages.clear();
    OWPopUp::dispose();
}

}  // namespace game::windows
