/*
 * Loads a numbered series of asset packs, one timer step per pack, and merges their entries into
 * one index by name. init opens pack 0, the count a pack reports tells how many to go through, and
 * finish completes the progress ticks and runs the callback. Lookups then go through the index to
 * the pack that holds the entry.
 */
#include "engine/description/AssetsData.h"

#include <memory>
#include <utility>

#include "engine/core/OLoaderInfo.h"
#include "engine/core/OTimer.h"
#include "engine/description/format/NodeAbstract.h"
#include "engine/utils/Log.h"

namespace engine::description {

using platform::amf::Value;

namespace {

struct State {
    std::uint32_t packCount = 0;
    std::uint32_t currentPack = 0;
    std::vector<std::shared_ptr<AssetsPack>> packs;
    AssetsData::Header header;
    std::map<std::string, std::shared_ptr<AssetsPack>> packOf;
    int ticks = 0;
    std::function<void()> callback;
    // Steps scheduled before a dispose or a new init do nothing.
    std::uint64_t generation = 0;
    core::OTimer::TimerId timer = 0;
    AssetsData::ProgressHook progress;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void AssetsData::setProgressHook(ProgressHook hook) { state().progress = std::move(hook); }

void AssetsData::tick() {
    State& s = state();
    // The cap keeps the ticks within the TICK_COUNT announced by init.
    if (s.ticks >= TICK_COUNT) return;
    ++s.ticks;
    if (s.progress.tickPreload)
        s.progress.tickPreload();
    else
        core::OLoaderInfo::tickPreload(className());
}

void AssetsData::init(std::function<void()> callback) {
    State& s = state();
    if (s.progress.addPreload)
        s.progress.addPreload(TICK_COUNT);
    else
        core::OLoaderInfo::addPreload(className(), TICK_COUNT);
    // An earlier load still under way is abandoned here: its step is cancelled or made void, and
    // its callback is replaced without being called.
    core::OTimer::clear(s.timer);
    s.timer = 0;
    ++s.generation;
    s.packCount = 0;
    s.packs.clear();
    s.header.clear();
    s.packOf.clear();
    s.ticks = 0;
    s.callback = std::move(callback);
    s.currentPack = 0;
    openPack(0);
}

// Without a queue each step runs inside the previous one, so the callback given to init fires
// before init returns.
void AssetsData::later(void (*step)()) {
    State& s = state();
    const std::uint64_t generation = s.generation;
    s.timer = core::OTimer::setTimeout(1, [generation, step] {
        if (state().generation != generation) return;
        state().timer = 0;
        step();
    });
    // Without a timer queue the set goes on at once rather than never.
    if (s.timer == 0) step();
}

void AssetsData::openNext() { openPack(state().currentPack); }

void AssetsData::openPack(std::uint32_t number) {
    State& s = state();
    auto pack = std::make_shared<AssetsPack>(number);
    if (pack->open()) {
        for (const auto& [name, entry] : pack->entries()) {
            // A name that turns up again in a later pack replaces both the entry and its pack, so
            // the two maps always agree.
            s.header[name] = entry;
            s.packOf[name] = pack;
        }
        s.packs.push_back(pack);
    }
    // A count of 0 ends the loading early and keeps the previous packCount. If pack 0 reports it,
    // packCount stays 0 and isSupported is false.
    if (pack->count() == 0) {
        later(&AssetsData::finish);
        return;
    }
    s.packCount = pack->count();
    ++s.currentPack;
    // With a count of 3, packs 0 and 1 raise currentPack to 1 and 2 and schedule the next; pack 2
    // raises it to 3 and leads to finish.
    if (s.currentPack < s.packCount) {
        // The last tick is held back for finish, so progress is not complete before loading is.
        if (s.ticks < TICK_COUNT - 1) tick();
        later(&AssetsData::openNext);
    } else {
        later(&AssetsData::finish);
    }
}

void AssetsData::finish() {
    State& s = state();
    while (s.ticks < TICK_COUNT) tick();
    // Moved out and cleared before the call, so a callback that starts another init does not lose
    // the new one stored there.
    std::function<void()> callback = std::move(s.callback);
    s.callback = nullptr;
    if (callback) callback();
    if (logAssets) {
        using utils::Log;
        Log::s("---------------------------");
        Log::s("");
        Log::s(" Файлы в " + fileName + ": ");
        for (const auto& [name, entry] : state().header) Log::s("   " + name);
        Log::s("");
        Log::s("---------------------------");
    }
}

bool AssetsData::isSupported() { return state().packCount > 0; }

bool AssetsData::isValidRoot(std::string_view root) {
    // The application URL may stand anywhere in the root, not just at its start.
    return root.empty() || root.find(format::NodeAbstract::URL_APPLICATION) != std::string_view::npos;
}

bool AssetsData::isAsset(const std::string& path, std::string_view root) {
    return isSupported() && isValidRoot(root) && state().header.contains(path);
}

Value AssetsData::getAsset(const std::string& path, std::string_view root, const std::string& dataType) {
    if (!isAsset(path, root)) return Value::null();
    State& s = state();
    const auto pack = s.packOf.find(path);
    const auto entry = s.header.find(path);
    if (pack == s.packOf.end() || entry == s.header.end()) return Value::null();
    return pack->second->getAsset(entry->second, dataType);
}

// Refers to the live index, which init and dispose empty.
const AssetsData::Header& AssetsData::getHeader() { return state().header; }

void AssetsData::dispose() {
    State& s = state();
    core::OTimer::clear(s.timer);
    s.timer = 0;
    // Voids a step that could not be cancelled, for example because the queue was uninstalled
    // first. A waiting callback is dropped uncalled, and the progress hook stays.
    ++s.generation;
    s.packCount = 0;
    s.currentPack = 0;
    s.packs.clear();
    s.header.clear();
    s.packOf.clear();
    s.ticks = 0;
    s.callback = nullptr;
}

}  // namespace engine::description
