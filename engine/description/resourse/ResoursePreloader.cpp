/*
 * Creates a child builder for each kept node and reports itself built once the children are.
 * build() makes the builders first and starts them in a second loop; a repeated call skips
 * children already made or started. mKept, mResourses and mByNode describe the same children by
 * node, position and node address.
 */
#include "engine/description/resourse/ResoursePreloader.h"

#include <exception>

#include "engine/description/OResourseManager.h"
#include "engine/description/SupportType.h"
#include "engine/utils/Log.h"

namespace engine::description::resourse {

ResoursePreloader::ResoursePreloader(std::shared_ptr<format::NodeAbstract> node, bool preload, bool autoPrepare,
                                     bool proxy)
    : ResourseDisplay(std::move(node), preload, autoPrepare), mProxy(proxy) {}

void ResoursePreloader::build() {
    // The selection is made once, so later changes to variables add no children.
    if (!mKept && !variables.empty()) {
        Nodes kept;
        for (const auto& n : variables)
            if (n && (!mProxy || std::dynamic_pointer_cast<format::NodeDisplay>(n))) kept.push_back(n);
        mKept = std::move(kept);
    }
    if (mKept) {
        for (std::size_t i = 0; i < mKept->size(); ++i) {
            // On a second call with 3 children made, i runs 0, 1, 2 while the size is 3, so none
            // is made twice.
            if (i != mResourses.size()) continue;
            const auto& n = (*mKept)[i];
            std::shared_ptr<ResourseAbstract> child;
            try {
                child = OResourseManager::getSupportType(n->type).resourse(n, _preload, autoPrepareChild);
            } catch (const std::exception& e) {
                utils::Log::e(e.what());
            }
            if (child) adoptChild(*child);
            // A builder that could not be made is stored as null, which keeps positions equal to
            // those in mKept and lets isBuildDone() pass over it.
            mResourses.push_back(child);
            mByNode[n.get()] = child;
        }
        // The children's symbols are drawn side by side.
        RasterBatch batch;
        for (const auto& child : mResourses) {
            if (!child || child->buildStarted) continue;
            child->buildStarted = true;
            child->build();
        }
    }
    preloadDone();
}

bool ResoursePreloader::isBuildDone() {
    if (!mKept) return ignoreMultiPreloader ? ResourseDisplay::isBuildDone() : true;
    if (mResourses.size() < mKept->size()) return false;
    for (const auto& child : mResourses)
        if (child && !child->isBuildDone()) return false;
    return true;
}

void ResoursePreloader::release() {
    if (isBuildDone()) return;
    _preload = false;
    if (mReleased) return;
    mReleased = true;
    build();
}

std::shared_ptr<ResourseAbstract> ResoursePreloader::getResourse(const std::shared_ptr<format::NodeAbstract>& node) const {
    auto it = mByNode.find(node.get());
    return it == mByNode.end() ? nullptr : it->second;
}

void ResoursePreloader::dispose() {
    ResourseDisplay::dispose();
    // The list is emptied before the children are disposed, so nothing reached from their
    // dispose() finds a half-disposed list.
    Children children = std::move(mResourses);
    mResourses.clear();
    for (const auto& child : children)
        if (child) child->dispose();
    variables.clear();
    mByNode.clear();
    mKept.reset();
}

}  // namespace engine::description::resourse
