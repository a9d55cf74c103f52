#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::amf {

// The shape of an object: its class name (alias, "" for a plain object), the names of
// its sealed members in order, and whether it also carries dynamic members or writes
// itself (externalizable). Objects share traits through a shared_ptr.
struct Traits {
    std::string className;
    std::vector<std::string> sealed;
    bool dynamic = false;
    bool externalizable = false;

    // Index of a sealed member, or -1.
    int indexOf(std::string_view name) const {
        for (std::size_t i = 0; i < sealed.size(); ++i) {
            if (sealed[i] == name) return static_cast<int>(i);
        }
        return -1;
    }

    // The traits of a plain object: no class name, no sealed members, dynamic.
    static const std::shared_ptr<const Traits>& anonymous() {
        static const std::shared_ptr<const Traits> traits =
            std::make_shared<const Traits>(Traits{"", {}, true, false});
        return traits;
    }

    friend bool operator==(const Traits&, const Traits&) = default;
};

}  // namespace platform::amf
