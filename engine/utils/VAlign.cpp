/*
 * Checks alignment names; isValid rejects "default", and constructing an instance throws.
 */
#include "engine/utils/VAlign.h"

#include "engine/errors/OError.h"

namespace engine::utils {

VAlign::VAlign() { throw errors::OError("Abstract Error"); }

bool VAlign::isValid(std::string_view value) { return value == TOP || value == CENTER || value == BOTTOM; }

}  // namespace engine::utils
