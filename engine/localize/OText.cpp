/*
 * Copies a string once, turning each backslash-and-n pair into one line feed.
 */
#include "engine/localize/OText.h"

namespace engine::localize {

OText::OText(std::string id, const std::string& str) : mId(std::move(id)) {
    mStr.reserve(str.size());
    for (std::size_t i = 0; i < str.size(); ++i) {
        // The bound check keeps a lone trailing backslash as it stands.
        if (str[i] == '\\' && i + 1 < str.size() && str[i + 1] == 'n') {
            mStr += '\n';
            ++i;
        } else {
            mStr += str[i];
        }
    }
}

}  // namespace engine::localize
