/*
 * Makes random number texts from one shared generator and rewrites class name separators.
 */
#include "engine/utils/Utils.h"

#include "engine/utils/ORandomInt.h"

namespace engine::utils {

namespace {
ORandomInt& random() {
    // Built on first use, so the frame clock service must be available by then.
    static ORandomInt r;
    return r;
}
}  // namespace

std::string Utils::generateUniqueId() { return std::to_string(random().Rand()); }

std::string Utils::parseClassName(std::string_view className) {
    std::string out;
    out.reserve(className.size());
    for (std::size_t i = 0; i < className.size(); ++i) {
        if (className[i] == ':' && i + 1 < className.size() && className[i + 1] == ':') {
            // Pairs are taken from the left: "a:::b" becomes "a.:b".
            out += '.';
            ++i;
        } else {
            out += className[i];
        }
    }
    return out;
}

}  // namespace engine::utils
