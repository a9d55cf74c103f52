/*
 * Times encoding and decoding of one synthetic save tree in a binary format, and the same work on
 * that tree as JSON. saveTree builds the tree from registered classes, and asJson turns it into
 * JSON by recursion. The four benchmarks prepare their input before the timed loop, so building
 * and converting the tree is not counted. One registry serves building, encoding and decoding, so
 * all three work from the same class descriptions.
 */
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/amf/Array.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Object.h"
#include "platform/amf/Reader.h"
#include "platform/amf/Value.h"
#include "platform/amf/Writer.h"

using namespace platform::amf;

namespace {

// Fills itself at first use, so callers may reach it in any order; the first class name stands for
// all five in the check. The flag true goes to the two classes that are given keys beyond their
// listed names, such as "Global" and "custom_value0".
ClassRegistry& registry() {
    static ClassRegistry r;
    if (!r.isRegistered("OCacheClass")) {
        r.registerClass("OCacheClass", {}, true);
        r.registerClass("OPlayerClass",
                        {"iName", "iUniqueCode", "iPassword", "iMode", "iRNDFactor", "iGParams", "iScoreTable", "iLang"},
                        true);
        r.registerClass("OGameParamsClass",
                        {"iLevel", "iScore", "iLevelScore", "iCGamesStart", "iCGamesEnd", "iSavedGame", "iExtended"});
        r.registerClass("OScoresTableClass", {"iMaxElements", "iTable"});
        r.registerClass("OScoreParamsClass", {"iName", "iScore", "iLevel", "iTime"});
    }
    return r;
}

// A save tree: settings, and a players array with one player holding 60 custom
// values and a table of 110 level results.
Value saveTree() {
    const ClassRegistry& r = registry();
    Value root = r.make("OCacheClass");
    Value global = r.make("OCacheClass");
    global["Current Player"] = "DefaultPlayer";
    global["Sound Volume"] = 0.6;
    global["Music Volume"] = 0.3;
    global["Language"] = "en";
    global["ResX"] = 640;
    global["ResY"] = 960;
    global["Full Screen"] = false;
    root["Global"] = global;

    Value player = r.make("OPlayerClass");
    player["iName"] = "DefaultPlayer";
    player["iUniqueCode"] = "DefaultPlayer1700000000000";
    player["iPassword"] = "";
    player["iMode"] = 0;
    player["iRNDFactor"] = 4;
    Value params = r.make("OGameParamsClass");
    for (const char* k : {"iLevel", "iScore", "iLevelScore", "iCGamesStart", "iCGamesEnd"}) params[k] = 0;
    params["iSavedGame"] = nullptr;
    player["iGParams"] = Value::array({params});
    Value table = r.make("OScoresTableClass");
    table["iMaxElements"] = 10;
    Value entry = r.make("OScoreParamsClass");
    entry["iName"] = "DefaultPlayer";
    entry["iScore"] = 12000;
    entry["iLevel"] = 7;
    entry["iTime"] = 1.7e12;
    table["iTable"] = Value::array({Value::array({entry})});
    player["iScoreTable"] = table;
    player["iLang"] = "en";

    for (int i = 0; i < 60; ++i) {
        const std::string key = "custom_value" + std::to_string(i);
        // Four value types in turn, 15 of each: 4 gives the integer 148, 9 gives true, 6 gives
        // "text 6" and 3 gives 4.5. The factor 1.5 meets odd numbers only, so these doubles always
        // have a fraction.
        switch (i % 4) {
            case 0: player[key] = i * 37; break;
            case 1: player[key] = i % 3 == 0; break;
            case 2: player[key] = "text " + std::to_string(i); break;
            default: player[key] = i * 1.5; break;
        }
    }
    Value levels = Value::array();
    // Ten packs of eleven slots, both counted from 1. For i = 25 this gives pack 3, slot 4, 1
    // star, score 7250 and solved true.
    for (int i = 0; i < 110; ++i) {
        Value level = Value::object();
        level["pack"] = i / 11 + 1;
        level["slot"] = i % 11 + 1;
        level["stars"] = i % 4;
        level["score"] = 1000 + i * 250;
        level["solved"] = i % 5 == 0;
        levels.asArray().dense.push_back(level);
    }
    player["custom_levels"] = levels;
    root["players"] = Value::array({player});
    return root;
}

void BM_EncodeSaveTree(benchmark::State& state) {
    const Value tree = saveTree();
    std::size_t size = 0;
    for (auto _ : state) {
        ByteArray bytes = encode(tree, registry());
        // The tree is const, so the size from the last pass can stand for all passes in the byte
        // rate below.
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_EncodeSaveTree);

void BM_DecodeSaveTree(benchmark::State& state) {
    const ByteArray bytes = encode(saveTree(), registry());
    for (auto _ : state) {
        // The decoded tree is destroyed at the end of each pass, so freeing it is part of the
        // measured time.
        Value tree = decode(bytes, registry());
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeSaveTree);

// The same tree as JSON, the anchor the codec is measured against.
nlohmann::json asJson(const Value& v) {
    switch (v.type()) {
        case Value::Type::Bool: return v.asBool();
        case Value::Type::Int: return v.asInt();
        case Value::Type::Double: return v.asDouble();
        case Value::Type::String: return v.asString();
        case Value::Type::Array: {
            nlohmann::json out = nlohmann::json::array();
            // Just the dense part of an array is converted, which is where saveTree puts its
            // elements.
            for (const auto& e : v.asArray().dense) out.push_back(asJson(e));
            return out;
        }
        case Value::Type::Object: {
            nlohmann::json out = nlohmann::json::object();
            const auto& o = v.asObject();
            // Sealed values are stored without names; the name at the same index in the traits
            // belongs to each. The class name itself does not go into the JSON.
            for (std::size_t i = 0; i < o.sealedValues().size(); ++i)
                out[o.traits().sealed[i]] = asJson(o.sealedValues()[i]);
            for (const auto& [k, e] : o.dynamicMembers()) out[k] = asJson(e);
            return out;
        }
        // Null, such as "iSavedGame", and any type not listed above become JSON null.
        default: return nullptr;
    }
}

void BM_EncodeSaveTreeAsJson(benchmark::State& state) {
    const nlohmann::json tree = asJson(saveTree());
    std::size_t size = 0;
    for (auto _ : state) {
        std::string text = tree.dump();
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    // The rate counts bytes of JSON text, not of the binary form, so compare the codecs by time
    // per pass rather than by bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_EncodeSaveTreeAsJson);

void BM_DecodeSaveTreeAsJson(benchmark::State& state) {
    const std::string text = asJson(saveTree()).dump();
    for (auto _ : state) {
        nlohmann::json tree = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeSaveTreeAsJson);

}  // namespace
