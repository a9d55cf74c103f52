#pragma once
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/description/resourse/IData.h"

namespace game::data {

// Base of the level data providers: the parsed root of their file (none when
// the file did not load) and the ids refused by the checks at load.
class LevelDataFile : public engine::description::resourse::IData {
public:
    explicit LevelDataFile(std::shared_ptr<const nlohmann::json> root);

    void load() override {}
    void save() override {}

    bool isLoaded() const { return mRoot != nullptr && mRoot->is_object(); }
    bool isRefused(const std::string& id) const { return mRefused.count(id) > 0; }
    const std::set<std::string>& refused() const { return mRefused; }

protected:
    // The entry under key, or nullptr when absent or refused.
    const nlohmann::json* entry(const std::string& key, const std::string& id) const;
    void refuse(const std::string& id, const std::string& what, const std::string& fault);

    std::shared_ptr<const nlohmann::json> mRoot;
    std::set<std::string> mRefused;
};

}  // namespace game::data
