#pragma once
#include <string>
#include <string_view>

namespace engine::utils {

class Utils {
public:
    Utils() = delete;

    // The decimal text of the next 15-bit random value; texts repeat.
    static std::string generateUniqueId();
    // "package::Class" becomes "package.Class".
    static std::string parseClassName(std::string_view className);
};

}  // namespace engine::utils
