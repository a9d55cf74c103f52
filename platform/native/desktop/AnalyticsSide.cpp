/*
 * Checks each analytics call, turns it into a JSON object and appends it to a local queue file.
 * The key and session flags live in memory and last as long as the side. Arguments are checked
 * before anything is written, so a refused call leaves no line behind.
 */
#include "platform/native/desktop/AnalyticsSide.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/amf/Object.h"
#include "platform/native/ExtensionError.h"
#include "platform/runtime/Folders.h"

namespace platform::native::desktop {

namespace {

std::string textArg(const NativeSide::Args& args, std::size_t i, const std::string& function) {
    if (i >= args.size() || !args[i].isString()) throw ExtensionError(function + ": a text argument is expected");
    return args[i].asString();
}

// A missing or non-object argument gives an empty JSON object, so parameters are optional for the
// caller.
nlohmann::json parameters(const NativeSide::Args& args, std::size_t i) {
    nlohmann::json out = nlohmann::json::object();
    if (i >= args.size() || !args[i].isObject()) return out;
    const amf::Object& o = args[i].asObject();
    const auto& sealed = o.traits().sealed;
    // Sealed names come from the traits and their values from the object; the loop stops at the
    // shorter of the two lists.
    for (std::size_t k = 0; k < sealed.size() && k < o.sealedValues().size(); ++k)
        out[sealed[k]] = AnalyticsSide::toText(o.sealedValues()[k]);
    for (const auto& [key, value] : o.dynamicMembers()) out[key] = AnalyticsSide::toText(value);
    return out;
}

}  // namespace

AnalyticsSide::AnalyticsSide(std::filesystem::path folder) : mFolder(std::move(folder)) {}

std::filesystem::path AnalyticsSide::file() const {
    std::filesystem::path folder = mFolder;
    if (folder.empty()) {
        const auto home = runtime::Folders::userDataDir();
        // With neither a given folder nor a user data folder the path stays empty, which record
        // reports as an error.
        if (!home.empty()) folder = home / "storage";
    }
    return folder.empty() ? std::filesystem::path() : folder / FILE_NAME;
}

std::string AnalyticsSide::toText(const amf::Value& value) {
    if (value.isString()) return value.asString();
    if (value.isBool()) return value.asBool() ? "true" : "false";
    if (value.isInt()) return std::to_string(value.asInt());
    if (value.isDouble()) {
        const double d = value.asDouble();
        if (std::isnan(d)) return "NaN";
        if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
        // Whole numbers print without a fraction or exponent, so 3.0 gives "3". The 1e15 bound
        // also keeps the cast within range of long long.
        if (d == std::trunc(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
        char buf[32];
        // Fifteen digits hide binary rounding: 0.1 + 0.2 gives "0.3".
        std::snprintf(buf, sizeof buf, "%.15g", d);
        return buf;
    }
    if (value.isNull()) return "null";
    if (value.isUndefined()) return "undefined";
    return value.describe(1);
}

void AnalyticsSide::record(const std::string& line) {
    const auto path = file();
    if (path.empty()) throw ExtensionError("no folder for the analytics queue");
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // For a file that does not exist yet file_size returns a huge value and sets ec, so ec has to
    // be tested after the size. The limit is checked before writing, so the last line may carry
    // the file past it.
    if (std::filesystem::file_size(path, ec) >= FILE_LIMIT && !ec) {
        auto old = path;
        old += ".1";
        std::filesystem::rename(path, old, ec);
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << line << '\n';
    // Flushing first makes a failed write show in the stream state tested next.
    out.flush();
    if (!out) throw ExtensionError("the analytics queue cannot be written");
}

amf::Value AnalyticsSide::call(const std::string& functionName, const Args& args) {
    nlohmann::json line{{"call", functionName}};
    if (functionName == "setAndroidAPIKey") {
        // Called only for its check; the key's text is dropped and just the fact that one was
        // given is kept.
        textArg(args, 0, functionName);
        mHasKey = true;
    } else if (functionName == "startSession") {
        if (!mHasKey) throw ExtensionError("startSession: no API key");
        mSession = true;
    } else if (functionName == "stopSession") {
        mSession = false;
    } else if (functionName == "logEvent") {
        line["event"] = textArg(args, 0, functionName);
        line["parameters"] = parameters(args, 1);
        // Events are accepted outside a session too; this flag tells them apart.
        line["session"] = mSession;
    } else if (functionName == "startTimedEvent" || functionName == "endTimedEvent") {
        line["event"] = textArg(args, 0, functionName);
    } else if (functionName == "logError") {
        line["id"] = textArg(args, 0, functionName);
        line["message"] = textArg(args, 1, functionName);
    } else if (functionName == "setAppVersion") {
        line["version"] = textArg(args, 0, functionName);
    } else if (functionName == "setUserId") {
        // Taken, not written: ids stay out of files.
        textArg(args, 0, functionName);
    } else {
        throw ExtensionError("unknown function " + functionName);
    }
    // Line breaks inside texts are escaped, which keeps one call on one line. Bytes that are not
    // UTF-8 are replaced, where the default handler would throw.
    record(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return amf::Value();
}

}  // namespace platform::native::desktop
