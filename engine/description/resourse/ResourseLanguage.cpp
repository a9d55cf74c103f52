/*
 * Loads the XML text files of the languages a NodeLanguage lists and hands them to OLocalizer.
 * build() starts next(), which requests one file at a time; the load callbacks put the result, or
 * null for a failure, into the next free slot through fill(), which calls next() again. Once both
 * slot lists are as long as the language list, finish() registers the languages. The sizes of the
 * two lists serve as the record of progress.
 */
#include "engine/description/resourse/ResourseLanguage.h"

#include "engine/description/OResourseManager.h"
#include "engine/description/format/NodeLanguage.h"
#include "engine/localize/OLocalizer.h"

namespace engine::description::resourse {

using localize::OLocalizer;

namespace {
format::NodeLanguage* languageNode(const std::shared_ptr<format::NodeAbstract>& node) {
    return dynamic_cast<format::NodeLanguage*>(node.get());
}

std::string attribute(const std::map<std::string, std::string>& lang, const std::string& name) {
    auto it = lang.find(name);
    return it == lang.end() ? std::string() : it->second;
}
}  // namespace

ResourseLanguage::ResourseLanguage(std::shared_ptr<format::NodeAbstract> node, bool preload, bool autoPrepare)
    : ResourseAbstract(std::move(node), preload, autoPrepare) {
    INTERNAL = true;
}

std::size_t ResourseLanguage::languageCount() const {
    const auto* node = languageNode(mNode);
    return node ? node->lang.size() : 0;
}

bool ResourseLanguage::isBuildDone() { return mStarted && mCommonFiles.size() >= languageCount(); }

void ResourseLanguage::build() {
    if (mStarted) return;
    mStarted = true;
    if (!languageNode(mNode)) {
        mError = true;
        return;
    }
    next();
}

// The next file of the list being filled; a file that completes within the
// call goes on in this loop, not deeper in the stack.
void ResourseLanguage::next() {
    // A callback that fires inside loadXML comes back here through fill() while the loop below is
    // still running. It leaves only the flag, and the loop takes another turn.
    if (mInNext) {
        mPending = true;
        return;
    }
    mInNext = true;
    do {
        mPending = false;
        const auto* node = languageNode(mNode);
        if (!node) break;
        const std::size_t count = node->lang.size();
        // Without a common file name the second list is filled with nulls in one step, so the
        // check below ends the run as soon as the first list is full.
        if (mFiles.size() >= count && node->fileNameCommon.empty()) mCommonFiles.resize(count);
        if (mCommonFiles.size() >= count) {
            finish();
            break;
        }
        // With 3 languages and a common name, the requests fill mFiles 0, 1, 2 and then
        // mCommonFiles 0, 1, 2.
        const bool common = mFiles.size() >= count;
        const std::size_t index = common ? mCommonFiles.size() : mFiles.size();
        const std::string path = OResourseManager::locURL + attribute(node->lang[index], "id") + "/" +
                                 (common ? node->fileNameCommon : node->fileName);
        // Cleared first, so that an error seen after loadXML belongs to this path and not to an
        // earlier file.
        mError = false;
        loadXML(path, node->priority);
        // An "undefined" path fails without a callback.
        if (mError && !mPending && (common ? mCommonFiles.size() : mFiles.size()) == index) fill(nullptr);
    } while (mPending);
    mInNext = false;
}

void ResourseLanguage::fill(std::shared_ptr<pugi::xml_document> document) {
    const auto* node = languageNode(mNode);
    if (!node) return;
    // A null is pushed too: slot i must stay the slot of language i, as finish() pairs the lists
    // by index.
    if (mFiles.size() < node->lang.size())
        mFiles.push_back(std::move(document));
    else
        mCommonFiles.push_back(std::move(document));
    next();
}

void ResourseLanguage::onLoadXMLComplete() { fill(dataXML); }

void ResourseLanguage::onLoadXMLError() { fill(nullptr); }

void ResourseLanguage::finish() {
    const auto* node = languageNode(mNode);
    if (!node) return;
    for (std::size_t i = 0; i < node->lang.size(); ++i) {
        const auto& file = mFiles[i];
        const auto& common = mCommonFiles[i];
        if (!file && !common) continue;
        OLocalizer::addLanguage(attribute(node->lang[i], "id"), attribute(node->lang[i], "name"),
                                file ? pugi::xml_node(*file) : pugi::xml_node(),
                                common ? pugi::xml_node(*common) : pugi::xml_node());
    }
    OLocalizer::setDafaultLanguage(node->def);
    // Without any language there is nothing to make current.
    if (!node->lang.empty()) {
        // A language reported by languageInit() wins over the node's default.
        const std::string init = OLocalizer::languageInit();
        OLocalizer::setLanguage(init.empty() ? node->def : init);
    }
    OLocalizer::complete();
    dataXML.reset();
}

void ResourseLanguage::dispose() {
    mFiles.clear();
    mCommonFiles.clear();
    ResourseAbstract::dispose();
}

}  // namespace engine::description::resourse
