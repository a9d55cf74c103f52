#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/OFileSystem.h"

namespace engine::core {

// Files in the device's folders: the install folder (read only), and the
// storage, documents and cache folders under the per-user data folder. No
// folder of older versions.
class OFileSystemRuntime : public OFileSystem {
public:
    OFileSystemRuntime();
    ~OFileSystemRuntime() override;

    // The folder of a directory id, or none.
    std::optional<std::filesystem::path> folderOf(int directory) const;
    // Read streams kept open for later reads.
    std::size_t heldStreams() const { return mHeld.size(); }

protected:
    bool doSaveFile(const std::string& fileName, const std::string& dataType, const Value& data,
                    int directory) override;
    PreparedSave doPrepareSave(const std::string& fileName, const std::string& dataType, const Value& data,
                               int directory) override;
    Value doReadFile(const std::string& fileName, const std::string& dataType, int directory) override;
    Value doReadFileStatus(const std::string& fileName, const std::string& dataType, int directory,
                           ReadStatus& status) override;
    bool doDiscardTemporary(const std::string& fileName, int directory) override;
    Value doReadFileInstance(const OFile& file, const std::string& dataType, std::size_t position, std::size_t length,
                             bool keepOpen) override;
    OFile doResolvePath(const std::string& name, int directory) override;
    OFile doResolvePathAbsolute(const std::string& path) override;
    std::string doGetDirectoryPath(int directory) override;

    std::map<int, std::filesystem::path> mFolders;

private:
    Value readInstance(const OFile& file, const std::string& dataType, std::size_t position, std::size_t length,
                       bool keepOpen, ReadStatus& status);

    // Open descriptors by the file's URL.
    std::map<std::string, int> mHeld;
};

}  // namespace engine::core
