/*
 * Gathers the owned values of both parts in one list, then releases them together.
 */
#include "platform/amf/Array.h"

namespace platform::amf {

Array::~Array() {
    std::vector<Value> pending;
    for (auto& e : dense) detail::detachOwned(e, pending);
    for (auto& e : associative) detail::detachOwned(e.second, pending);
    detail::releaseValues(pending);
}

}  // namespace platform::amf
