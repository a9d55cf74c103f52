/*
 * Passes the window name to OWindow and stores the extra arguments.
 */
#include "game/libraries/OLibrary.h"

namespace game::libraries {

OLibrary::OLibrary(std::string window, Args params) : OWindow(std::move(window)), mParams(std::move(params)) {}

}  // namespace game::libraries
