/*
 * Reads the files of a NodePlist one at a time into data providers collected in one shared OPlist.
 * next() requests the file at mIndex, and both load callbacks end in entryDone(), which advances
 * mIndex and calls next() again, so a failed file does not stop the rest. makeProvider() does the
 * conversion for a file that arrived.
 */
#include "engine/description/resourse/ResoursePlist.h"

#include <exception>

#include "engine/description/ClassRegistry.h"
#include "engine/description/format/NodePlist.h"
#include "engine/description/resourse/IData.h"
#include "engine/utils/Log.h"
#include "engine/xml/OPlist.h"

namespace engine::description::resourse {

using utils::Log;

namespace {
const std::vector<format::NodePlist::PlistInfo>& entriesOf(const std::shared_ptr<format::NodeAbstract>& node) {
    static const std::vector<format::NodePlist::PlistInfo> none;
    auto* plist = dynamic_cast<format::NodePlist*>(node.get());
    return plist ? plist->plistInfo : none;
}
}  // namespace

void ResoursePlist::build() {
    mPlist = std::make_shared<xml::OPlist>();
    mIndex = 0;
    mDone = false;
    next();
}

// One entry after another; an entry that completes within the call goes on
// in this loop, not deeper in the stack.
void ResoursePlist::next() {
    if (mInNext) {
        mPending = true;
        return;
    }
    mInNext = true;
    do {
        mPending = false;
        const auto& entries = entriesOf(mNode);
        if (mIndex >= entries.size()) {
            mDone = true;
            break;
        }
        const std::size_t started = mIndex;
        mError = false;
        const std::string& url = entries[mIndex].url;
        // An empty url is passed on as UNDEFINED, so it ends as a failed load and the entry is
        // skipped.
        loadXML(url.empty() ? format::NodeAbstract::UNDEFINED : url, format::NodeAbstract::PRIORITY_EMBED);
        // An "undefined" url fails without a callback.
        if (mIndex == started && mError && !mPending) entryDone();
    } while (mPending);
    mInNext = false;
}

void ResoursePlist::entryDone() {
    ++mIndex;
    next();
}

void ResoursePlist::onLoadXMLComplete() {
    // Runs first because it reads the entry at mIndex; entryDone() moves the index on and may
    // start the next load.
    makeProvider();
    entryDone();
}

void ResoursePlist::onLoadXMLError() { entryDone(); }

void ResoursePlist::makeProvider() {
    const auto& entry = entriesOf(mNode)[mIndex];
    if (!dataXML || !mPlist) return;
    std::string error;
    auto document = xml::OPlist::read(*dataXML, &error);
    dataXML.reset();
    if (!document) {
        Log::e("[PLIST] Не удалось прочитать " + root() + entry.url + ": " + error);
        return;
    }
    const auto* factory = ClassRegistry::factory<IData::Factory>(entry.cl);
    if (!factory || !*factory) {
        Log::e("[PLIST] Не удалось найти класс: " + entry.cl);
        return;
    }
    try {
        std::shared_ptr<IData> provider = (*factory)(*document);
        if (!provider) return;
        // The add() comes after load(), so a provider whose load() throws is logged and does not
        // reach the OPlist.
        provider->load();
        mPlist->add(entry.cl, std::move(provider));
    } catch (const std::exception& e) {
        Log::e("[PLIST] " + entry.cl + ": " + e.what());
    }
}

std::any ResoursePlist::create() {
    if (!mPlist) return {};
    // A caller that takes the list before mDone is set sees later providers appear in it, as the
    // pointer is shared.
    return mPlist;
}

void ResoursePlist::dispose() {
    // The OPlist belongs to whoever took it.
    mPlist.reset();
    ResourseAbstract::dispose();
}

}  // namespace engine::description::resourse
