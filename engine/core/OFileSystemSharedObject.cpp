/*
 * Stores each value as one encoded record file in a single folder, with the value under the
 * record's "iData" member. Saving strips blanks from the name, wraps and encodes the value, and
 * writes it atomically; reading reverses this and then empties the parts of the decoded graph that
 * the caller does not receive. Saving, reading and discarding must derive the file name in the
 * same way, or they would miss each other's files. An empty mFolder means there is no place for
 * records, and the operations then fail or report Missing.
 */
#include "engine/core/OFileSystemSharedObject.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>
#include <stdexcept>
#include <system_error>

#include "engine/utils/Log.h"
#include "platform/amf/Array.h"
#include "platform/amf/Dictionary.h"
#include "platform/amf/Object.h"
#include "platform/amf/ObjectVector.h"
#include "platform/amf/Reader.h"
#include "platform/amf/Writer.h"
#include "platform/runtime/Folders.h"

namespace engine::core {

namespace {

using Value = platform::amf::Value;

// "my save" becomes "mysave", so both spellings address one record.
std::string withoutBlanks(const std::string& name) {
    std::string out;
    // isspace is undefined for negative arguments other than EOF, hence the cast for bytes above
    // 127.
    for (char c : name)
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
    return out;
}

// Empties the containers reachable from root that keep cannot reach, so that
// what the caller does not take is freed even when it holds cycles.
void releaseAllBut(const Value& root, const Value& keep) {
    // Two passes: the first marks what keep reaches, the second collects what root reaches outside
    // that set. For a record holding iData = A, where A contains B, and another member C that
    // contains itself, kept is {A, B}, found is {record, C}, and only those two are emptied.
    std::set<const void*> kept;
    std::vector<Value> found;
    // Uses a work list instead of recursion, so deep nesting does not exhaust the stack. The
    // visitor must return true just once per identity, otherwise a cycle would keep the loop
    // running.
    auto walk = [](const Value& from, auto&& visit) {
        std::vector<Value> work{from};
        while (!work.empty()) {
            const Value v = std::move(work.back());
            work.pop_back();
            auto next = [&](const Value& child) {
                // Values without an identity are skipped, as they are not containers to follow.
                if (child.identity() && visit(child)) work.push_back(child);
            };
            switch (v.type()) {
                case Value::Type::Array:
                    for (const auto& e : v.asArray().dense) next(e);
                    for (const auto& e : v.asArray().associative) next(e.second);
                    break;
                case Value::Type::Object:
                    for (const auto& e : v.asObject().sealedValues()) next(e);
                    for (const auto& e : v.asObject().dynamicMembers()) next(e.second);
                    break;
                case Value::Type::VectorObject:
                    for (const auto& e : v.asVectorObject().items) next(e);
                    break;
                case Value::Type::Dictionary:
                    for (const auto& e : v.asDictionary().entries) {
                        next(e.first);
                        next(e.second);
                    }
                    break;
                default: break;
            }
        }
    };
    // A plain value such as a number or null has no identity; kept then stays empty and the whole
    // graph under root is emptied.
    if (keep.identity()) {
        kept.insert(keep.identity());
        walk(keep, [&](const Value& v) { return kept.insert(v.identity()).second; });
    }
    // Happens when keep is root or refers back to it; everything reachable from root is then in
    // use by the caller.
    if (kept.count(root.identity())) return;
    std::set<const void*> seen{root.identity()};
    found.push_back(root);
    walk(root, [&](const Value& v) {
        if (kept.count(v.identity()) || !seen.insert(v.identity()).second) return false;
        found.push_back(v);
        return true;
    });
    // Emptying waits until the walk is over, because clearing a container earlier would hide its
    // children from the walk. The handles in found keep later entries usable while earlier ones
    // are cleared.
    for (auto& v : found) {
        switch (v.type()) {
            case Value::Type::Array:
                v.asArray().dense.clear();
                v.asArray().associative.clear();
                break;
            case Value::Type::Object:
                // Sealed slots are overwritten in place so that their number stays the same; only
                // dynamic members are erased.
                for (auto& e : v.asObject().sealedValues()) e = Value();
                v.asObject().dynamicMembers().clear();
                break;
            case Value::Type::VectorObject: v.asVectorObject().items.clear(); break;
            case Value::Type::Dictionary: v.asDictionary().entries.clear(); break;
            default: break;
        }
    }
}

}  // namespace

OFileSystemSharedObject::OFileSystemSharedObject() {
    const auto home = platform::runtime::Folders::userDataDir();
    if (!home.empty()) mFolder = home / "sharedobjects";
}

OFileSystem::PreparedSave OFileSystemSharedObject::doPrepareSave(const std::string& fileName, const std::string&,
                                                                 const Value& data, int) {
    const std::string name = withoutBlanks(fileName);
    if (mFolder.empty()) throw std::runtime_error("no folder for shared objects");
    if (!isSafeName(name)) throw std::runtime_error("invalid name");
    // The "iData" key is what doReadFileStatus looks up, so the two must change together.
    Value record = Value::object();
    record.asObject().set("iData", data);
    return {mFolder / (name + ".sol"), platform::amf::encode(record), name};
}

bool OFileSystemSharedObject::doSaveFile(const std::string& fileName, const std::string& dataType, const Value& data,
                                         int directory) {
    // Needed only for the log line; doPrepareSave gets the raw name and strips it itself.
    const std::string name = withoutBlanks(fileName);
    try {
        const PreparedSave save = doPrepareSave(fileName, dataType, data, directory);
        writeAtomically(save.target, save.bytes);
        return true;
    } catch (const std::exception& e) {
        utils::Log::e("Error in save File: " + name + " (" + e.what() + ")");
        return false;
    }
}

OFileSystem::Value OFileSystemSharedObject::doReadFile(const std::string& fileName, const std::string& dataType,
                                                       int directory) {
    ReadStatus status;
    return doReadFileStatus(fileName, dataType, directory, status);
}

// The status is advanced before each stage, so the plain returns below report the stage that
// failed. A null result alone does not mean failure, as a stored null comes back with Ok.
OFileSystem::Value OFileSystemSharedObject::doReadFileStatus(const std::string& fileName, const std::string&, int,
                                                             ReadStatus& status) {
    status = ReadStatus::Missing;
    const std::string name = withoutBlanks(fileName);
    if (mFolder.empty() || !isSafeName(name)) return Value::null();
    const auto path = mFolder / (name + ".sol");
    std::error_code ec;
    const auto kind = std::filesystem::status(path, ec).type();
    // Tested before ec, which may also be set for a missing file; otherwise a first start without
    // a record would count as Failed.
    if (kind == std::filesystem::file_type::not_found) return Value::null();
    status = ReadStatus::Failed;
    if (ec || kind != std::filesystem::file_type::regular || !staysInside(mFolder, path)) return Value::null();
    std::ifstream in(path, std::ios::binary);
    if (!in) return Value::null();
    const platform::amf::ByteArray bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return Value::null();
    // The bytes are complete by now, so what can still go wrong is their content.
    status = ReadStatus::Damaged;
    Value record;
    try {
        record = platform::amf::decode(bytes);
    } catch (const std::exception&) {
        return Value::null();
    }
    status = ReadStatus::Ok;
    Value data = record["iData"];
    // A record that decodes but has no "iData" counts as Ok with a null value, not as Damaged.
    if (data.isUndefined()) data = Value::null();
    // Must follow the lookup: data is what marks the part of the graph to spare. Reference cycles
    // elsewhere in the record would otherwise keep themselves alive after it goes out of scope.
    releaseAllBut(record, data);
    return data;
}

bool OFileSystemSharedObject::doDiscardTemporary(const std::string& fileName, int) {
    const std::string name = withoutBlanks(fileName);
    if (mFolder.empty() || !isSafeName(name)) return false;
    std::error_code ec;
    // The path is built as in doPrepareSave, so that temporaryOf starts from the same target.
    return std::filesystem::remove(temporaryOf(mFolder / (name + ".sol")), ec);
}

}  // namespace engine::core
