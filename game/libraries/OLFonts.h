#pragma once
#include "game/libraries/OLibrary.h"

namespace game::libraries {

// The font set of the player's language group: the screen
// "game.libraries.OLFonts" + "EU", "RU" or "JP".
class OLFonts : public OLibrary {
    O_CLASS(game::libraries, OLFonts)
public:
    explicit OLFonts(std::string window = {}, Args params = {});
    static std::shared_ptr<OLFonts> make(const Args& args) { return makeLibrary<OLFonts>(args); }
    void init() override;

    // The screen of the current language group.
    static std::string screenName();
    static inline bool created = false;
};

}  // namespace game::libraries
