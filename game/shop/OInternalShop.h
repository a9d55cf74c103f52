/*
 * Keeps one process-wide flag that init sets and nothing in the class clears.
 */
#pragma once

namespace game::shop {

// The store catalogue.
class OInternalShop {
public:
    OInternalShop() = delete;
    static void init() { sInited = true; }
    static bool isInited() { return sInited; }

private:
    static inline bool sInited = false;
};

}  // namespace game::shop
