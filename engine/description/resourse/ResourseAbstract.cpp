/*
 * Takes a builder from its node to a finished picture: identity is copied from the node at
 * construction, and an image completed at once or by the worker pool ends in the same preload
 * step. One repeating timer drives onTimer for derived builders. Disposal stops that timer before
 * it releases the data.
 */
#include "engine/description/resourse/ResourseAbstract.h"

#include "engine/core/OConfiguration.h"
#include "engine/description/OResourseManager.h"
#include "engine/description/SupportType.h"

namespace engine::description::resourse {

ResourseAbstract::ResourseAbstract(std::shared_ptr<format::NodeAbstract> node, bool preload, bool autoPrepare)
    : _preload(preload), _autoPrepare(autoPrepare) {
    mNode = std::move(node);
    if (mNode) {
        mId = mNode->name;
        mType = mNode->type;
        mSkip = mNode->skip;
    }
}

ResourseAbstract::~ResourseAbstract() { stopTimer(); }

void ResourseAbstract::onLoadImageComplete(const ImageContent& content) {
    FileLoader::onLoadImageComplete(content);
    // When the drawing went to the pool, dataImage is still empty here and onImageRasterised takes
    // this step later.
    if (dataImage) afterLoadImageComplete();
}

void ResourseAbstract::onImageRasterised() {
    if (dataImage) afterLoadImageComplete();
}

void ResourseAbstract::afterLoadImageComplete() {
    if (!_preload) return;
    preloadDone();
    if (_autoPrepare) prepare();
}

void ResourseAbstract::dispose() {
    stopTimer();
    unloadImage();
    disposeDataImage();
    unloadXML();
    dataXML.reset();
    // skip() falls back to this copy once the node is gone.
    if (mNode) mSkip = mNode->skip;
    mNode.reset();
}

void ResourseAbstract::startTimer(double interval) {
    stopTimer();
    if (interval <= 0) interval = core::OConfiguration::preloaderInteval;
    mTicks = 0;
    std::weak_ptr<FileLoader> weak = weak_from_this();
    // The locked pointer keeps the object alive for the whole tick, even if onTimer drops its last
    // owner.
    mTimer = core::OTimer::setInterval(interval, [this, weak] {
        auto self = weak.lock();
        if (!self) return;
        // Tick 9999 clears the timer first but still reaches onTimer, which leaves a derived class
        // one last call to give up in.
        if (++mTicks >= TIMER_TICKS) stopTimer();
        onTimer();
    });
}

void ResourseAbstract::stopTimer() {
    core::OTimer::clear(mTimer);
    mTimer = 0;
}

const SupportType& ResourseAbstract::getInstanseClass(const std::string& forType) const {
    return OResourseManager::getSupportType(forType.empty() ? mType : forType);
}

const SupportType& ResourseAbstract::getResourseClass(const std::string& forType) const {
    return OResourseManager::getSupportType(forType.empty() ? mType : forType);
}

}  // namespace engine::description::resourse
