/*
 * Maps the board's cell codes to new pictures. The three lookups choose a static field and pass it
 * to copy(), except for the bomb, which OLCommon supplies. A null result can therefore mean an
 * unknown code or a field with no art bound yet.
 */
#include "game/libraries/OLField.h"

#include "game/libraries/OLCommon.h"

namespace game::libraries {

OLField::OLField(std::string window, Args params) : OLibrary(std::move(window), std::move(params)) {}

std::shared_ptr<platform::display::DisplayObject> OLField::getBlock(int code) {
    switch (code) {
        case 1: return copy(block);
        case 2: return copy(block2);
        case 3: return copy(liftH);
        case 4: return copy(liftV);
        case 7: return OLCommon::getElementByID("bomb");
        case 8: return copy(dynamiteH);
        case 9: return copy(dynamiteV);
        case 10: return copy(coin1);
        case 11: return copy(blue);
        case 12: return copy(green);
        case 13: return copy(red);
        case 14: return copy(yellow);
        case 15: return copy(purple);
        case 16: return copy(lightBlue);
        // Codes such as 0, 5 and 6 end here too.
        default: return nullptr;
    }
}

std::shared_ptr<engine::display::OImage> OLField::getDiamond(int code, bool forBar) {
    // The tables hold the addresses of static fields, not their art, so they can be built once and
    // still see later bindings.
    static const Res<engine::display::OImage>* plain[] = {&blueD, &greenD, &redD, &yellowD, &purpleD, &lightBlueD};
    static const Res<engine::display::OImage>* bar[] = {&blueDBar,   &greenDBar,  &redDBar,
                                                         &yellowDBar, &purpleDBar, &lightBlueDBar};
    if (code < 11 || code > 16) return nullptr;
    // Code 13 gives index 2: redD, or redDBar for the bar.
    return copy(*(forBar ? bar : plain)[code - 11]);
}

std::shared_ptr<engine::display::OImage> OLField::getMegaBomb(int code) {
    static const Res<engine::display::OImage>* bombs[] = {&megaBombBlue,   &megaBombGreen,  &megaBombRed,
                                                           &megaBombYellow, &megaBombPurple, &megaBombLightBlue};
    // Keeps the index within 0 to 5.
    if (code < 11 || code > 16) return nullptr;
    return copy(*bombs[code - 11]);
}

}  // namespace game::libraries
