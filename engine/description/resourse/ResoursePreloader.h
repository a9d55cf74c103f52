#pragma once
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/description/resourse/ResourseDisplay.h"

namespace engine::description::resourse {

// A composite builder: one child builder per child node, all building at once.
class ResoursePreloader : public ResourseDisplay {
    O_CLASS(engine::description::resourse, ResoursePreloader)

public:
    using Nodes = std::vector<std::shared_ptr<format::NodeAbstract>>;
    using Children = std::vector<std::shared_ptr<ResourseAbstract>>;

    explicit ResoursePreloader(std::shared_ptr<format::NodeAbstract> node, bool preload = false,
                               bool autoPrepare = false, bool proxy = false);

    // Makes the children not made yet and starts their loading.
    void build() override;
    bool isBuildDone() override;
    void dispose() override;

    // Engine-internal.
    // Finishes any preloading at once; makes no second builder for a node.
    void release();
    // The child builder made for the node; null before build and for nodes
    // that were not kept.
    std::shared_ptr<ResourseAbstract> getResourse(const std::shared_ptr<format::NodeAbstract>& node) const;
    const Children& resourses() const { return mResourses; }
    // Set by composites that have no children in some configurations and
    // load a picture of their own instead.
    bool ignoreMultiPreloader = false;
    bool autoPrepareChild = true;

protected:
    // Called with each child builder once it is made, before it builds.
    virtual void adoptChild(ResourseAbstract& child) { (void)child; }

    // The child nodes, set by the subclass's constructor.
    Nodes variables;
    Children mResourses;

private:
    bool mProxy = false;
    bool mReleased = false;
    std::optional<Nodes> mKept;
    std::map<const format::NodeAbstract*, std::shared_ptr<ResourseAbstract>> mByNode;
};

}  // namespace engine::description::resourse
