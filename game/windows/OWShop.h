/*
 * Declares a popup window that can hold several goods pages in one object and moves between them
 * by a page type string. Pages and row buttons sit in maps belonging to the window, while the
 * public getters hand out raw pointers or references into that state. A purchase is spread over
 * several private steps and two public answer handlers, so its progress lives in members such as
 * the pending product rather than on the stack. Text, picture and button elements are bound by
 * resource name while the object is being constructed.
 */
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/display/OButton.h"
#include "engine/display/OImage.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"
#include "engine/gui/Resourse.h"
#include "game/windows/OWPopUp.h"

namespace game::windows {

// The store: one page per kind of goods, a header with lives, coins and gems,
// "+" buttons that switch pages and a close button that walks back through
// the pages left after a failed purchase. A tap on a row's button runs the
// purchase: confirmation, spending, credit and the success or failure alert.
class OWShop : public OWPopUp {
    O_CLASS(game::windows, OWShop)
public:
    static inline const std::string WindowParams = "WINDOW_PARAMS_POPUP";

    // Page types are plain strings compared by content, so a misspelt literal would still compile;
    // pass these constants instead.
    static inline const std::string TYPE_BUY_LIVES = "buy_lives";
    static inline const std::string TYPE_BUY_COINS = "buy_coins";
    static inline const std::string TYPE_BUY_GEMS = "buy_gems";
    static inline const std::string TYPE_BUY_SOLUTIONS1 = "buy_solutions1";
    static inline const std::string TYPE_BUY_SOLUTIONS2 = "buy_solutions2";
    static inline const std::string TYPE_BUY_SOLUTIONS3 = "buy_solutions3";
    static inline const std::string TYPE_BUY_SOLUTIONS4 = "buy_solutions4";
    static inline const std::string TYPE_BUY_UNDO = "buy_undo";

    // Both arguments have defaults, so a plain OWShop() asks for the coins page. The explicit
    // keyword keeps a bare string from turning into a window by accident.
    explicit OWShop(std::string type = TYPE_BUY_COINS, bool baseList = false);
    // From the window manager's arguments: page type, baseList.
    static std::shared_ptr<OWShop> make(const Args& args);

    void init() override;
    void onTap(engine::events::OTouchEvent& event) override;
    void dispose() override;

    void showPage(const std::string& type);
    // Has the same signature as onFailPurchaseHandler because openAlert takes its answer handler
    // as a member pointer of exactly this shape.
    void onPurchaseConfirm(const std::string& answer);
    void onFailPurchaseHandler(const std::string& answer);
    void onPurchaseComplete();
    void lifeRestored();

    // This getter and the next two return references to live members, not snapshots: copy the
    // value if it must outlast a page change or a purchase step.
    const std::string& currentType() const { return mType; }
    const std::vector<std::string>& backList() const { return mBackList; }
    const std::string& pendingProduct() const { return mPending; }
    int progressLevel() const { return mProgressLevel; }
    // The row button of a catalogue id on the pages built so far.
    engine::display::OButton* rowButton(const std::string& id) const;
    // The pointer is borrowed: the shared pointers in mPages hold the pages, so do not keep it
    // longer than the window.
    engine::display::OSprite* page(const std::string& type) const;
    // Null as long as mBtnClose is unset; the window keeps its own share of the button.
    engine::display::OButton* closeButton() const { return mBtnClose.get(); }
    engine::display::OButton* askButton() const { return mBtnAsk.get(); }

    template <class T>
    using Res = engine::gui::Resourse<T>;
    // These bindings are default member initializers, so they receive the window and the element's
    // name before a constructor body runs. Changing a name string still compiles but binds to a
    // different element.
    Res<engine::display::OTextField> tittleTxt{this, "tittleTxt"};
    Res<engine::display::OTextField> livesNum{this, "livesNum"};
    Res<engine::display::OTextField> coinsNum{this, "coinsNum"};
    Res<engine::display::OTextField> gemsNum{this, "gemsNum"};
    Res<engine::display::OImage> heartsValueIcon{this, "heartsValueIcon"};
    Res<engine::display::OImage> coinsValueIcon{this, "coinsValueIcon"};
    Res<engine::display::OImage> gemsValueIcon{this, "gemsValueIcon"};
    Res<engine::display::OButton> btnPlusLife{this, "btnPlusLife"};
    Res<engine::display::OButton> btnPlusCoins{this, "btnPlusCoins"};
    Res<engine::display::OButton> btnPlusGems{this, "btnPlusGems"};
    // The lookup name is "timeIs" and differs from the member name; timeIsLife is a separate
    // binding.
    Res<engine::display::OTextField> timeTxt{this, "timeIs"};
    Res<engine::display::OImage> ramka1{this, "ramka1"};
    Res<engine::display::OButton> btnAskLife{this, "btnAskLife"};
    Res<engine::display::OTextField> lifeRegen{this, "lifeRegen"};
    Res<engine::display::OTextField> timeIsLife{this, "timeIsLife"};
    Res<engine::display::OTextField> numItems{this, "numItems"};
    Res<engine::display::OTextField> priceInGemsTxt{this, "priceInGemsTxt"};

private:
    void setCounters();
    void buildPage(const std::string& type);
    void buildSolutionPages();
    std::shared_ptr<engine::display::OSprite> newPage();
    void addRow(engine::display::OSprite& page, int index, const std::string& id, const std::string& iconKind,
                int iconNumber, double iconScale, bool widerAmount);
    std::shared_ptr<engine::display::OImage> makeIcon(const std::string& kind, int number);
    std::shared_ptr<engine::display::OButton> makePriceButton(const std::string& id);
    void showHeader();
    void closePage();
    void startPurchase(const std::string& id);
    // Signed in: refreshes the progress through "getMyInfo" first, then goes on.
    void readStep(void (OWShop::*next)());
    void takeOffer();
    void confirm();
    void bindCountdown(const std::shared_ptr<engine::display::OTextField>& field);
    void sendPageStatistics(const std::string& type);
    void sendPurchaseStatistics(const std::string& id);
    // Adds the goods of a row to the player data; the lives added.
    static int credit(const std::string& id, std::int32_t amount);
    void onSpent(const std::string& id, std::int32_t amount);
    void onSpendFailed(const std::string& id, const std::string& reason);
    void writeProgress(int livesAdded);
    void endPurchase();
    void openAlert(const std::string& type, void (OWShop::*answer)(const std::string&));
    // A weak pointer does not keep the window alive: a holder has to lock it and check the result,
    // which is empty once the window is gone.
    std::weak_ptr<OWShop> weakSelf();
    static bool isSolutionType(const std::string& type);
    static bool isRealRow(const std::string& id);
    template <class T>
    std::shared_ptr<T> made(const std::string& id);

    std::string mType;
    // Has no default here, unlike the two counters further down, so a constructor has to set it.
    bool mBaseList;
    // Keyed by page type, so a type has at most one sprite at a time.
    std::map<std::string, std::shared_ptr<engine::display::OSprite>> mPages;
    std::set<std::string> mBuilt;
    // Keyed by catalogue id, so two rows sharing an id could not both be found here.
    std::map<std::string, std::shared_ptr<engine::display::OButton>> mRowButtons;
    std::set<std::string> mLockedRows;
    std::string mPending;
    int mFailCurrency = 0;
    int mProgressLevel = 0;
    std::string mReturnPage;
    // A vector rather than a set: the order of the pages is kept and the same page may appear
    // twice.
    std::vector<std::string> mBackList;
    std::shared_ptr<platform::display::DisplayObject> mBg;
    std::shared_ptr<engine::display::OButton> mBtnClose;
    std::shared_ptr<engine::display::OButton> mBtnAsk;
};

}  // namespace game::windows
