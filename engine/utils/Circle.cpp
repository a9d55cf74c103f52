/*
 * Formats a circle as text for reading, with numberText writing each number.
 */
#include "engine/utils/Circle.h"

#include "engine/utils/ToText.h"

namespace engine::utils {

std::string Circle::toString() const {
    return "(x=" + numberText(x) + ", y=" + numberText(y) + ", r=" + numberText(r) + ")";
}

}  // namespace engine::utils
