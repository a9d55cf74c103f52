/*
 * Keeps one shared provider per class, keyed by the type named at the call, so that callers can
 * fetch a provider by its class alone.
 */
#pragma once
#include <map>
#include <memory>
#include <typeindex>

#include "engine/description/resourse/IData.h"

namespace game::data {

// The registry of the level data providers, one per provider class.
class OJSON {
public:
    template <class T>
    void add(std::shared_ptr<T> provider) {
        // A second provider of the same class replaces the first.
        mProviders[std::type_index(typeid(T))] = std::move(provider);
    }
    template <class T>
    std::shared_ptr<T> get() const {
        // The lookup matches the type that add was called with, not its bases.
        auto it = mProviders.find(std::type_index(typeid(T)));
        return it == mProviders.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
    }
    void dispose() { mProviders.clear(); }

private:
    std::map<std::type_index, std::shared_ptr<engine::description::resourse::IData>> mProviders;
};

}  // namespace game::data
