/*
 * Lends out display objects cloned from prototypes and takes them back by id. Each pool owns its
 * copies in one list and tracks the idle ones by raw pointer in another; those pointers stay valid
 * because a copy leaves the owning list only on dispose. A pool also points at its record inside
 * mRecords, so that vector must not be resized while pools exist.
 */
#include "game/objects/OPooler.h"

#include <algorithm>

#include "engine/display/OSprite.h"
#include "engine/utils/Log.h"

namespace game::objects {

using engine::utils::Log;
using platform::display::DisplayObject;

namespace {
std::string textOf(const DisplayObject* object) {
    if (!object) return "null";
    if (auto* sprite = dynamic_cast<const engine::display::OSprite*>(object)) return sprite->toString();
    return object->name().empty() ? "[object DisplayObject]" : "[object " + object->name() + "]";
}
}  // namespace

OPooler::OPooler(std::vector<ObjectPool> pools) : mRecords(std::move(pools)) {
    for (const ObjectPool& record : mRecords) {
        Pool pool;
        pool.record = &record;
        const int size = std::max(0, record.iPoolSize);
        pool.all.resize(size);
        // The first copy made takes the last slot.
        for (int slot = size - 1; slot >= 0; --slot) pool.all[slot] = record.cloneInstance();
        // Failed clones are dropped here, so neither list holds a null and dispose can call every
        // copy unchecked.
        std::erase(pool.all, nullptr);
        for (const Object& o : pool.all) pool.free.push_back(o.get());
        mPools[record.ID] = std::move(pool);
    }
}

OPooler::Object OPooler::getObject(const std::string& id) {
    auto it = mPools.find(id);
    if (it == mPools.end() || it->second.all.empty()) return nullptr;
    Pool& pool = it->second;
    if (pool.free.empty()) {
        // The new copy joins the owning list but not the free list, since it is handed out at
        // once; freeObject lists it later.
        Object grown = pool.record->cloneInstance();
        if (grown) pool.all.push_back(grown);
        return grown;
    }
    DisplayObject* head = pool.free.front();
    pool.free.pop_front();
    for (const Object& o : pool.all)
        if (o.get() == head) return o;
    return nullptr;
}

void OPooler::freeObject(const std::string& id, const DisplayObject* object) {
    auto it = mPools.find(id);
    if (it == mPools.end() || it->second.all.empty()) {
        Log::d("no object with id = " + id + " or pool for this object = " + textOf(object) + " is empty");
        return;
    }
    Pool& pool = it->second;
    auto owned = std::find_if(pool.all.begin(), pool.all.end(), [&](const Object& o) { return o.get() == object; });
    if (!object || owned == pool.all.end()) {
        Log::d("not find object = " + textOf(object) + " for free with id = " + id);
        return;
    }
    auto* raw = const_cast<DisplayObject*>(object);
    // Erasing first keeps a copy freed twice from being listed twice, which would hand it to two
    // users.
    std::erase(pool.free, raw);
    pool.free.push_front(raw);
}

std::vector<OPooler::Object> OPooler::objects(const std::string& id) const {
    auto it = mPools.find(id);
    return it == mPools.end() ? std::vector<Object>{} : it->second.all;
}

int OPooler::freeCount(const std::string& id) const {
    auto it = mPools.find(id);
    return it == mPools.end() ? 0 : static_cast<int>(it->second.free.size());
}

void OPooler::dispose() {
    for (const ObjectPool& record : mRecords) {
        auto it = mPools.find(record.ID);
        if (it == mPools.end()) continue;
        // The pool is forgotten before its copies are disposed, so a call back into the pooler for
        // this id finds no pool. Walking the records gives a fixed order, which the unordered map
        // lacks.
        std::vector<Object> all = std::move(it->second.all);
        mPools.erase(it);
        for (const Object& o : all) o->dispose();
    }
    mPools.clear();
    mRecords.clear();
}

}  // namespace game::objects
