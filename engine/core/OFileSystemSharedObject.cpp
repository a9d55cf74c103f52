#include "engine/core/OFileSystemSharedObject.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "engine/utils/Log.h"
#include "platform/amf/Object.h"
#include "platform/amf/Reader.h"
#include "platform/amf/Writer.h"
#include "platform/runtime/Folders.h"

namespace engine::core {

namespace {

std::string withoutBlanks(const std::string& name) {
    std::string out;
    for (char c : name)
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
    return out;
}

}  // namespace

OFileSystemSharedObject::OFileSystemSharedObject() {
    const auto home = platform::runtime::Folders::userDataDir();
    if (!home.empty()) mFolder = home / "sharedobjects";
}

bool OFileSystemSharedObject::doSaveFile(const std::string& fileName, const std::string&, const Value& data, int) {
    const std::string name = withoutBlanks(fileName);
    try {
        if (mFolder.empty()) throw std::runtime_error("no folder for shared objects");
        if (!isSafeName(name)) throw std::runtime_error("invalid name");
        Value record = Value::object();
        record.asObject().set("iData", data);
        writeAtomically(mFolder / (name + ".sol"), platform::amf::encode(record));
        return true;
    } catch (const std::exception& e) {
        utils::Log::e("Error in save File: " + name + " (" + e.what() + ")");
        return false;
    }
}

OFileSystem::Value OFileSystemSharedObject::doReadFile(const std::string& fileName, const std::string&, int) {
    const std::string name = withoutBlanks(fileName);
    if (mFolder.empty() || !isSafeName(name)) return Value::null();
    std::ifstream in(mFolder / (name + ".sol"), std::ios::binary);
    if (!in) return Value::null();
    const platform::amf::ByteArray bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        const Value record = platform::amf::decode(bytes);
        const Value& data = record["iData"];
        return data.isUndefined() ? Value::null() : data;
    } catch (const std::exception&) {
        return Value::null();
    }
}

}  // namespace engine::core
