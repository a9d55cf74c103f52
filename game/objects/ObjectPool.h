#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"

namespace game::objects {

// The description of one pool: its id, the prototype its copies are cloned
// from and how many copies it starts with. The prototype's type must offer
// clone(); the copies are display objects, disposed with the pool.
struct ObjectPool {
    using Object = std::shared_ptr<platform::display::DisplayObject>;

    ObjectPool() = default;
    template <class T>
    ObjectPool(std::string id, std::shared_ptr<T> prototype, int poolSize)
        : ID(std::move(id)), idInstance(prototype), iPoolSize(poolSize) {
        if (prototype)
            mClone = [](const platform::display::DisplayObject& p) -> Object {
                return static_cast<const T&>(p).clone();
            };
    }

    // A new copy of the prototype; null without one.
    Object cloneInstance() const { return idInstance && mClone ? mClone(*idInstance) : nullptr; }

    std::string ID;
    Object idInstance;
    int iPoolSize = 0;

private:
    std::function<Object(const platform::display::DisplayObject&)> mClone;
};

}  // namespace game::objects
