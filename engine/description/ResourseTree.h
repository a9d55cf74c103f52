#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/description/format/NodeHost.h"
#include "engine/description/format/NodeScreen.h"
#include "engine/gui/ResourseField.h"

namespace engine::description {

// The description at run time: the application node (under the main class's
// name) and one node per screen, the vector-art documents the display nodes
// name, and, in a tree read from the tree cache, the tagged fields of the
// window classes.
struct ResourseTree {
    using FieldMap = std::map<std::string, std::vector<gui::ResourseField::Info>>;

    std::map<std::string, std::shared_ptr<format::NodeScreen>> screens;
    // Screen names in the order they were entered.
    std::vector<std::string> order;
    std::vector<format::NodeHost::CaptureRecord> vectorCapture;
    std::optional<FieldMap> describeType;

    bool has(const std::string& name) const { return screens.contains(name); }
    std::shared_ptr<format::NodeScreen> get(const std::string& name) const {
        auto it = screens.find(name);
        return it == screens.end() ? nullptr : it->second;
    }
    // Keeps an entry that exists.
    void add(const std::string& name, std::shared_ptr<format::NodeScreen> node) {
        if (screens.emplace(name, std::move(node)).second) order.push_back(name);
    }
    void clear() {
        screens.clear();
        order.clear();
        vectorCapture.clear();
        describeType.reset();
    }
};

}  // namespace engine::description
