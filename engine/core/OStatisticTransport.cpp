/*
 * Keeps the one installed request channel for the whole process; installed() hands out shared
 * ownership, so a later install() cannot destroy a channel still in use.
 */
#include "engine/core/OStatisticTransport.h"

namespace engine::core {

namespace {
std::shared_ptr<OStatisticTransport>& slot() {
    static std::shared_ptr<OStatisticTransport> t;
    return t;
}
}  // namespace

void OStatisticTransport::install(std::shared_ptr<OStatisticTransport> transport) { slot() = std::move(transport); }
std::shared_ptr<OStatisticTransport> OStatisticTransport::installed() { return slot(); }

}  // namespace engine::core
