#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/amf/Value.h"

namespace engine::core {

// A file inside one of the device's folders, or at a native path; none for no file.
using OFile = std::optional<std::filesystem::path>;

// The engine's one way to read and write files: a static facade over the back
// end installed by the platform's initialiser. Nothing here throws to callers:
// a missing file reads as null, failures are logged and give null or false.
class OFileSystem {
public:
    static constexpr int DIR_APPLICATION = 0;
    static constexpr int DIR_STORAGE = 1;
    static constexpr int DIR_DOCUMENTS = 2;
    static constexpr int DIR_CACHE = 3;
    static constexpr int DIR_OLD_CACHE = 4;  // engine-internal

    static inline const std::string DATATYPE_STRING = "datatype_string";
    static inline const std::string DATATYPE_BYTEARRAY = "datatype_bytearray";
    static inline const std::string DATATYPE_OBJECT = "datatype_object";

    using Value = platform::amf::Value;

    virtual ~OFileSystem() = default;

    // Engine-internal: installs the back end; only the first call has an effect.
    template <class Backend>
    static void init() {
        if (!backend()) install(std::make_unique<Backend>());
    }
    static void init(std::unique_ptr<OFileSystem> backendObject) {
        if (!backend()) install(std::move(backendObject));
    }

    // Writes the whole file: a text, a byte array or any value (as AMF3).
    static bool saveFile(const std::string& fileName, const std::string& dataType, const Value& data,
                         int directory);
    // The content, or null when the file is missing or cannot be read.
    static Value readFile(const std::string& fileName, const std::string& dataType, int directory);

    // Hands a save to the writer thread: the bytes are made here, the durable
    // write (as saveFile's) happens there. A newer save of the same file
    // replaces one still waiting. Returns the save's ticket, 0 when it cannot
    // be made (logged).
    static std::uint64_t saveFileInBackground(const std::string& fileName, const std::string& dataType,
                                              const Value& data, int directory);
    // How the handed save of the ticket ended: none while it waits or is being
    // written, true when it landed, false when it failed (logged here). A
    // replaced save ends as the one that replaced it. Forgets the outcomes of
    // this and earlier tickets.
    static std::optional<bool> writeOutcome(std::uint64_t ticket);
    // Returns once every handed save has landed or failed.
    static void waitForWrites();

    // How a read ended: the content, no such file, a failure before the whole
    // file was read (permissions, too many open files, a folder in its place),
    // or content that was read whole but does not decode as the data type.
    enum class ReadStatus { Ok, Missing, Failed, Damaged };
    // As readFile, telling a missing file from one that could not be read.
    static Value readFile(const std::string& fileName, const std::string& dataType, int directory,
                          ReadStatus& status);
    // Removes the temporary file an interrupted save of this file left
    // behind; true when there was one.
    static bool discardTemporary(const std::string& fileName, int directory);

    // Engine-internal.
    // Reads `length` bytes (0: to the end) from `position`; with keepOpen the
    // file's stream stays open for later reads.
    static Value readFileInstance(const OFile& file, const std::string& dataType, std::size_t position = 0,
                                  std::size_t length = 0, bool keepOpen = false);
    // The named file inside the directory ("/" separates sub-folders); none
    // when the directory has no folder here or the name would leave it, by
    // its text or through a symbolic link.
    static OFile resolvePath(const std::string& name, int directory);
    static OFile resolvePathAbsolute(const std::string& path);
    // The directory's path, "" when the back end has no folder for it.
    static std::string getDirectoryPath(int directory);

    // The installed back end, or null.
    static OFileSystem* backend();
    // Forgets the back end (tests, engine restart).
    static void reset();

    // A relative name that stays inside its folder: not empty, not absolute,
    // no ".." part, no NUL.
    static bool isSafeName(const std::string& name);

    // Writes bytes atomically: a temporary file beside the target, flushed,
    // then renamed over it. Creates missing parent folders. Throws on failure.
    static void writeAtomically(const std::filesystem::path& target, const platform::amf::ByteArray& bytes);

    // Test seam: called after the new content is flushed to its temporary
    // file and before it replaces the old file. An exception from it fails the save.
    static void setBeforeReplaceHook(std::function<void(const std::filesystem::path& target)> hook);

protected:
    OFileSystem() = default;

    virtual bool doSaveFile(const std::string& fileName, const std::string& dataType, const Value& data,
                            int directory);
    virtual Value doReadFile(const std::string& fileName, const std::string& dataType, int directory);
    // Base: a null result counts as a missing file.
    virtual Value doReadFileStatus(const std::string& fileName, const std::string& dataType, int directory,
                                   ReadStatus& status);
    virtual bool doDiscardTemporary(const std::string& fileName, int directory);
    virtual Value doReadFileInstance(const OFile& file, const std::string& dataType, std::size_t position,
                                     std::size_t length, bool keepOpen);
    virtual OFile doResolvePath(const std::string& name, int directory);
    virtual OFile doResolvePathAbsolute(const std::string& path);
    // A save's file and bytes, and the name its errors are logged with.
    struct PreparedSave {
        std::filesystem::path target;
        platform::amf::ByteArray bytes;
        std::string name;
    };
    // What a save of the data writes; throws when it cannot be saved. Base: not supported.
    virtual PreparedSave doPrepareSave(const std::string& fileName, const std::string& dataType, const Value& data,
                                       int directory);
    // A file's native path, "" for none.
    virtual std::string getFilePath(const OFile& file);
    virtual std::string doGetDirectoryPath(int directory);

    // The temporary file writeAtomically uses for the target.
    static std::filesystem::path temporaryOf(const std::filesystem::path& target);
    // Whether the path, with symbolic links resolved, stays inside the folder.
    static bool staysInside(const std::filesystem::path& folder, const std::filesystem::path& path);
    // The bytes of a value by data type; throws for a value of the wrong kind.
    static platform::amf::ByteArray encodeData(const std::string& dataType, const Value& data);

private:
    static void install(std::unique_ptr<OFileSystem> b);
    static std::function<void(const std::filesystem::path&)>& beforeReplaceHook();
};

}  // namespace engine::core
