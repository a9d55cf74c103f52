#pragma once
#include <filesystem>

#include "engine/core/OFileSystem.h"

namespace engine::core {

// Every file is a local shared object named by the file name without
// blanks; data type and directory are not used. Streams, paths and folders
// are not available on this back end.
class OFileSystemSharedObject : public OFileSystem {
public:
    OFileSystemSharedObject();

    // Where the records are kept.
    const std::filesystem::path& folder() const { return mFolder; }

protected:
    bool doSaveFile(const std::string& fileName, const std::string& dataType, const Value& data,
                    int directory) override;
    PreparedSave doPrepareSave(const std::string& fileName, const std::string& dataType, const Value& data,
                               int directory) override;
    Value doReadFile(const std::string& fileName, const std::string& dataType, int directory) override;
    Value doReadFileStatus(const std::string& fileName, const std::string& dataType, int directory,
                           ReadStatus& status) override;
    bool doDiscardTemporary(const std::string& fileName, int directory) override;

private:
    std::filesystem::path mFolder;
};

}  // namespace engine::core
