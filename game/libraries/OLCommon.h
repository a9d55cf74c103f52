/*
 * Gives the interface code one place to ask for shared elements by string id, without passing the
 * library object around. A lookup goes from the typed template to the untyped one, then to the
 * current library instance, so a library has to be built before the first request. The id
 * constants and the full id list don't depend on that instance and can be read earlier. Callers
 * are meant to name elements through the constants, since some constant names differ from the id
 * they hold.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/libraries/OLibrary.h"

namespace platform::display {
// A forward declaration is enough for the shared_ptr in the signatures below. Code that calls
// getElement<T> needs the full class, because the dynamic cast is compiled there.
class DisplayObject;
}

namespace game::libraries {

// The shared interface elements: buttons, icons, panels and counters. Each
// element asked for is a new object; only textures are shared.
class OLCommon : public OLibrary {
    O_CLASS(game::libraries, OLCommon)
public:
    // Both arguments have defaults, so the library can be built with none; explicit stops a lone
    // string from turning into a library unnoticed.
    explicit OLCommon(std::string window = {}, Args params = {});
    ~OLCommon() override;
    static std::shared_ptr<OLCommon> make(const Args& args) { return makeLibrary<OLCommon>(args); }

    // The library built last, or null before the first is built and after that one is destroyed.
    // The pointer does not own the library, so don't keep it past the library's life.
    static OLCommon* instance();

    // A new object of the element of that id; null (logged) for an id the
    // library does not hold. Throws before the library is built.
    static std::shared_ptr<platform::display::DisplayObject> getElementByID(const std::string& id);
    // Fetches the element and casts it to T. Null means either that no element was made or that it
    // is not a T; the two cases look the same to the caller. The exception for a library not yet
    // built passes through. The element is created before the cast, so a wrong T still costs a
    // creation.
    template <class T>
    static std::shared_ptr<T> getElement(const std::string& id) {
        return std::dynamic_pointer_cast<T>(getElementByID(id));
    }

    // Every element id.
    static const std::vector<std::string>& ids();

    // These are std::string objects, so passing one to getElementByID builds no temporary. Being
    // inline, they have one definition across all the sources that include this header.
    static inline const std::string btnPlusLife = "btnPlusLife";
    static inline const std::string btnPlusStars = "btnPlusStars";
    static inline const std::string btnMessage = "btnMessage";
    static inline const std::string btnLeader = "btnLeader";
    static inline const std::string btnOptions = "btnOptions";
    static inline const std::string btnMoreGames = "btnMoreGames";
    static inline const std::string messageNo = "messageNo";
    static inline const std::string messageYes = "messageYes";
    static inline const std::string messageNum = "messageNum";
    static inline const std::string panelLife = "panelLife";
    static inline const std::string panelStar = "panelStar";
    // The capital L is part of the id, and the entry in ids() has it too.
    static inline const std::string LevelIco = "LevelIco";
    static inline const std::string chest = "chest";
    static inline const std::string line1 = "line1";
    static inline const std::string line2 = "line2";
    static inline const std::string line3 = "line3";
    static inline const std::string star = "star";
    static inline const std::string life = "life";
    static inline const std::string friendIco = "friendIco";
    static inline const std::string icoItemRamka = "icoItemRamka";
    static inline const std::string icoItemRamkaUser = "icoItemRamkaUser";
    static inline const std::string ramka1 = "ramka1";
    static inline const std::string ramka2 = "ramka2";
    static inline const std::string catIcon = "catIcon";
    static inline const std::string catIconBig = "catIconBig";
    static inline const std::string clockIcoPopUp = "clockIcoPopUp";
    static inline const std::string friendIcoPopUp = "friendIcoPopUp";
    static inline const std::string icoItemPopUp = "icoItemPopUp";
    static inline const std::string friendGiftPopUp = "friendGiftPopUp";
    static inline const std::string btnInviteTopPopUp = "btnInviteTopPopUp";
    static inline const std::string btnAcceptPopUp = "btnAcceptPopUp";
    static inline const std::string btnSendPopUp = "btnSendPopUp";
    static inline const std::string btnAsk = "btnAsk";
    static inline const std::string coins = "coins";
    static inline const std::string lives = "lives";
    // This set counts from 1, while icon0 to icon2 below count from 0; mind the start when
    // building an id from an index.
    static inline const std::string solution1 = "solution1";
    static inline const std::string solution2 = "solution2";
    static inline const std::string solution3 = "solution3";
    static inline const std::string solution4 = "solution4";
    static inline const std::string undoes = "undoes";
    // The double l in this id and the next is repeated in ids(), so a change of spelling has to be
    // made in both places.
    static inline const std::string btnAcceptAllert = "btnAcceptAllert";
    static inline const std::string btnCancelAllert = "btnCancelAllert";
    static inline const std::string progressBg = "progressBg";
    static inline const std::string progressLineMain = "progressLineMain";
    static inline const std::string timeIcon = "timeIcon";
    // Name and id differ here and in btnUndo, btnPauseMatch3 and btnMix. The string "btnPauseMain"
    // is not an element id; "backMain" is.
    static inline const std::string btnPauseMain = "backMain";
    static inline const std::string btnUndo = "undo";
    static inline const std::string countUndo = "countUndo";
    static inline const std::string undoAddBtn = "undoAddBtn";
    static inline const std::string btnReuse = "btnReuse";
    static inline const std::string bomb = "bomb";
    static inline const std::string starsBase = "starsBase";
    static inline const std::string starsReal = "starsReal";
    static inline const std::string icon0 = "icon0";
    static inline const std::string icon1 = "icon1";
    static inline const std::string icon2 = "icon2";
    static inline const std::string progressLineMatch3 = "progressLineMatch3";
    // The match-3 counterpart of btnPauseMain, with an id of its own, so the two can be requested
    // separately.
    static inline const std::string btnPauseMatch3 = "backMatch3";
    static inline const std::string btnMix = "mix";
    static inline const std::string gemsCounter = "gemsCounter";
    static inline const std::string btnInvite = "btnInvite";
    static inline const std::string btnNext = "btnNext";
    static inline const std::string btnMenu = "btnMenu";
    static inline const std::string btnReplay = "btnReplay";
    static inline const std::string btnShare = "btnShare";
    static inline const std::string sendCoins = "sendCoins";
    static inline const std::string sendLives = "sendLives";
    static inline const std::string sendSolution3 = "sendSolution3";
    static inline const std::string sendUndoes = "sendUndoes";
    static inline const std::string strelka = "strelka";
    // Written with an underscore, unlike the other ids; ids() holds the same form.
    static inline const std::string loading_icon = "loading_icon";
    static inline const std::string btnClose = "btnClose";
    static inline const std::string btnLoginFb = "btnLoginFb";
    static inline const std::string btnLogoutFb = "btnLogoutFb";
    static inline const std::string tutorialErase = "tutorialErase";
};

}  // namespace game::libraries
