#pragma once
#include <any>
#include <memory>
#include <string>

#include "engine/core/OTimer.h"
#include "engine/description/resourse/FileLoader.h"
#include "engine/description/resourse/IResourse.h"
#include "engine/utils/ClassName.h"

namespace engine::description {
class SupportType;
}

namespace engine::description::resourse {

// The base of every resource builder: build starts loading, isBuildDone says
// when the resource is ready (loaded, or failed: a failed resource does not
// hold up its window), prepare files raster data with the window's texture
// library, create makes a new run-time object, dispose frees everything.
class ResourseAbstract : public FileLoader, public IResourse {
    O_CLASS(engine::description::resourse, ResourseAbstract)

public:
    explicit ResourseAbstract(std::shared_ptr<format::NodeAbstract> node, bool preload = false,
                              bool autoPrepare = false);
    ~ResourseAbstract() override;

    void build() override {}
    void prepare() override {}
    std::any create() override { return {}; }
    bool isBuildDone() override { return dataImage.has_value() || mError; }
    virtual double percentLoaded() { return 0; }

    // The node's id, type and skip flag.
    const std::string& id() const { return mId; }
    const std::string& type() const { return mType; }
    bool skip() const { return mNode ? mNode->skip : mSkip; }
    const std::shared_ptr<format::NodeAbstract>& node() const { return mNode; }

    void dispose() override;

    // Restarts the repeating timer: every `interval` ms, or every
    // preloaderInteval ms for 0 or less; it stops by itself after 9999 ticks.
    void startTimer(double interval = 0);
    void stopTimer();
    virtual void onTimer() {}

    // The registry's record of a type (default: the node's own).
    const SupportType& getInstanseClass(const std::string& forType = {}) const;
    const SupportType& getResourseClass(const std::string& forType = {}) const;

    // Engine-internal.
    void preloadDone() { _preloadDone = true; }
    bool isPreloadDone() const { return _preloadDone; }
    bool _preload = false;
    bool _preloadDone = false;
    bool _autoPrepare = false;
    // Set by a container once it has called build.
    bool buildStarted = false;
    // Never bound to a window field.
    bool INTERNAL = false;

    static constexpr int TIMER_TICKS = 9999;

protected:
    void onLoadImageComplete(const ImageContent& content) override;
    void onImageRasterised() override;
    virtual void afterLoadImageComplete();

private:
    std::string mId;
    std::string mType;
    bool mSkip = false;
    core::OTimer::TimerId mTimer = 0;
    int mTicks = 0;
};

}  // namespace engine::description::resourse
