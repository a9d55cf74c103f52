/*
 * Selects the runtime back ends for files and device information; the other set-up steps are
 * inherited from OInitializerBase unchanged.
 */
#include "engine/core/OInitializerBaseRuntime.h"

#include "engine/core/OFileSystem.h"
#include "engine/core/OFileSystemRuntime.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/SystemInfoRuntime.h"

namespace engine::core {

void OInitializerBaseRuntime::initFileSystem() { OFileSystem::init<OFileSystemRuntime>(); }

void OInitializerBaseRuntime::initSystemInfo() { SystemInfo::init<SystemInfoRuntime>(); }

}  // namespace engine::core
