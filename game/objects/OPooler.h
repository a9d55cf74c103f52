#pragma once
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/objects/ObjectPool.h"

namespace game::objects {

// Pools of prototype copies by id. A pool hands out only copies that are not
// in use: getObject takes the head of the pool's free list and, when every
// copy is out, clones one more. freeObject puts a copy back at the head of
// the free list, so it is the next one handed out. The prototypes are never
// pooled and never disposed here.
class OPooler {
public:
    using Object = ObjectPool::Object;

    // One pool per record, in order, of iPoolSize copies; a later record with
    // the same id replaces the earlier pool.
    explicit OPooler(std::vector<ObjectPool> pools);

    // A free copy of pool id; null for an id without a pool or a pool made
    // with no copies.
    Object getObject(const std::string& id);
    template <class T>
    std::shared_ptr<T> getObject(const std::string& id) {
        return std::dynamic_pointer_cast<T>(getObject(id));
    }
    void freeObject(const std::string& id, const platform::display::DisplayObject* object);
    void freeObject(const std::string& id, const Object& object) { freeObject(id, object.get()); }

    // Every copy of pool id, free or in use, in pool order.
    std::vector<Object> objects(const std::string& id) const;
    // Copies of pool id that are not in use.
    int freeCount(const std::string& id) const;

    // Disposes every copy of every pool and forgets the pools and records.
    void dispose();

private:
    struct Pool {
        std::vector<Object> all;
        std::deque<platform::display::DisplayObject*> free;
        const ObjectPool* record = nullptr;
    };

    std::vector<ObjectPool> mRecords;
    std::unordered_map<std::string, Pool> mPools;
};

}  // namespace game::objects
