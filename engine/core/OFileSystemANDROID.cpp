/*
 * Redirects two directory ids once the base constructor has filled the map, if storage exists.
 */
#include "engine/core/OFileSystemANDROID.h"

namespace engine::core {

OFileSystemANDROID::OFileSystemANDROID() {
    if (auto storage = folderOf(DIR_STORAGE)) {
        mFolders[DIR_DOCUMENTS] = *storage;
        mFolders[DIR_OLD_CACHE] = *storage;
    }
}

}  // namespace engine::core
