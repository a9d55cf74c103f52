/*
 * Detaches the items of a vector and releases them together on destruction.
 */
#include "platform/amf/ObjectVector.h"

namespace platform::amf {

ObjectVector::~ObjectVector() {
    std::vector<Value> pending;
    for (auto& e : items) detail::detachOwned(e, pending);
    detail::releaseValues(pending);
}

}  // namespace platform::amf
