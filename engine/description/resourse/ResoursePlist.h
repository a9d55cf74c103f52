#pragma once
#include <cstddef>
#include <memory>

#include "engine/description/resourse/ResourseAbstract.h"

namespace engine::xml {
class OPlist;
}

namespace engine::description::resourse {

// Property lists read into data providers, one file after another in
// description order. Each file is loaded with the priority "embed", read,
// and handed to a new provider of the class the entry names (found through
// the class registry, whose factory for it is an IData::Factory); the
// provider is loaded and filed in the OPlist. A file that fails is skipped.
class ResoursePlist : public ResourseAbstract {
    O_CLASS(engine::description::resourse, ResoursePlist)

public:
    using ResourseAbstract::ResourseAbstract;

    void build() override;
    // Every entry was tried.
    bool isBuildDone() override { return mDone; }
    // The OPlist (a std::shared_ptr<engine::xml::OPlist>, the same every time); nothing before build.
    std::any create() override;
    void dispose() override;

protected:
    void onLoadXMLComplete() override;
    void onLoadXMLError() override;

private:
    void next();
    void entryDone();
    void makeProvider();

    std::shared_ptr<xml::OPlist> mPlist;
    std::size_t mIndex = 0;
    bool mDone = false;
    bool mInNext = false;
    bool mPending = false;
};

}  // namespace engine::description::resourse
