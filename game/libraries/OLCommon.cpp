/*
 * Keeps a pointer to the most recently built library, so that static calls can create elements
 * without being handed the object. The constructor sets the pointer and the destructor clears it;
 * element lookups in between go through it to createRes, inherited from the base library.
 */
#include "game/libraries/OLCommon.h"

#include "engine/errors/OError.h"
#include "platform/display/DisplayObject.h"

namespace game::libraries {

namespace {
// Returns a reference to the pointer, so the constructor and destructor can assign through the
// call.
OLCommon*& sInstance() {
    static OLCommon* instance = nullptr;
    return instance;
}
}  // namespace

OLCommon::OLCommon(std::string window, Args params) : OLibrary(std::move(window), std::move(params)) {
    sInstance() = this;
}

OLCommon::~OLCommon() {
    // Clears the pointer just when it still names this object: if a second library was built
    // meanwhile, destroying the first leaves the second reachable.
    if (sInstance() == this) sInstance() = nullptr;
}

OLCommon* OLCommon::instance() { return sInstance(); }

std::shared_ptr<platform::display::DisplayObject> OLCommon::getElementByID(const std::string& id) {
    OLCommon* library = sInstance();
    if (!library) throw engine::OError("[OLCommon] Библиотека не создана.");
    std::any made = library->createRes(id);
    // The pointer form of any_cast yields null on a mismatch instead of throwing. It matches the
    // exact held type, so a shared_ptr to a derived class would also end up as null here.
    if (auto* d = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(&made)) return *d;
    return nullptr;
}

const std::vector<std::string>& OLCommon::ids() {
    // Holds the id values, not the constant names: "backMain" stands here for btnPauseMain. A new
    // element id has to be added both here and among the header's constants.
    static const std::vector<std::string> all = {"btnPlusLife", "btnPlusStars", "btnMessage", "btnLeader", "btnOptions", "btnMoreGames", "messageNo", "messageYes", "messageNum", "panelLife", "panelStar", "LevelIco", "chest", "line1", "line2", "line3", "star", "life", "friendIco", "icoItemRamka", "icoItemRamkaUser", "ramka1", "ramka2", "catIcon", "catIconBig", "clockIcoPopUp", "friendIcoPopUp", "icoItemPopUp", "friendGiftPopUp", "btnInviteTopPopUp", "btnAcceptPopUp", "btnSendPopUp", "btnAsk", "coins", "lives", "solution1", "solution2", "solution3", "solution4", "undoes", "btnAcceptAllert", "btnCancelAllert", "progressBg", "progressLineMain", "timeIcon", "backMain", "undo", "countUndo", "undoAddBtn", "btnReuse", "bomb", "starsBase", "starsReal", "icon0", "icon1", "icon2", "progressLineMatch3", "backMatch3", "mix", "gemsCounter", "btnInvite", "btnNext", "btnMenu", "btnReplay", "btnShare", "sendCoins", "sendLives", "sendSolution3", "sendUndoes", "strelka", "loading_icon", "btnClose", "btnLoginFb", "btnLogoutFb", "tutorialErase"};
    return all;
}

}  // namespace game::libraries
