/*
 * Takes a dying object off OLocalizer's list, repeated registrations included.
 */
#include "engine/localize/ILocalizable.h"

#include "engine/localize/OLocalizer.h"

namespace engine::localize {

ILocalizable::~ILocalizable() { OLocalizer::forgetObject(this); }

}  // namespace engine::localize
