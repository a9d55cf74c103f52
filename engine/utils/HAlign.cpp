/*
 * Checks alignment names by exact match; DEFAULT is not among the accepted ones.
 */
#include "engine/utils/HAlign.h"

#include "engine/errors/OError.h"

namespace engine::utils {

HAlign::HAlign() { throw errors::OError("Abstract Error"); }

bool HAlign::isValid(std::string_view value) { return value == LEFT || value == CENTER || value == RIGHT; }

}  // namespace engine::utils
