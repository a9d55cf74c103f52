#include "game/Kestrune.h"

namespace game {

// Bare sign-in entry points, so windows that offer sign-in can call them.
void Kestrune::initLoginStack(Callback, Callback failCallback) {
    failCallback();
}
void Kestrune::syncAllData() {}
void Kestrune::clearSyncData() {}
void Kestrune::checkFBFlag() {}

}  // namespace game
