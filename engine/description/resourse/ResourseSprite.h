/*
 * Declares a resource that preloads children and also serves as their container: create() makes
 * the sprite and refills the pairs that getResources() hands out.
 */
#pragma once
#include "engine/description/resourse/IResourseContainer.h"
#include "engine/description/resourse/ResoursePreloader.h"

namespace engine::description::resourse {

// A sprite holding the objects of its child resources.
class ResourseSprite : public ResoursePreloader, public IResourseContainer {
    O_CLASS(engine::description::resourse, ResourseSprite)

public:
    explicit ResourseSprite(std::shared_ptr<format::NodeAbstract> node, bool preload = false,
                            bool autoPrepare = false);

    void prepare() override;
    std::any create() override;
    const IResourseContainer::Children& getResourses() const override { return mPairs; }

private:
    // Child ids with their objects, in child order; empty until create() has run.
    IResourseContainer::Children mPairs;
};

}  // namespace engine::description::resourse
