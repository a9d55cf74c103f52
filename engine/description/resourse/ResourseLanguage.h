#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "engine/description/resourse/ResourseAbstract.h"

namespace engine::description::resourse {

// The languages of the localiser. The text file of every language is loaded,
// one after another, then (when the node names one) the common file of every
// language; then each language with either file is registered, the default
// and the current language are set and the localiser is marked complete.
// Never bound to a window field; creates nothing.
class ResourseLanguage : public ResourseAbstract {
    O_CLASS(engine::description::resourse, ResourseLanguage)

public:
    explicit ResourseLanguage(std::shared_ptr<format::NodeAbstract> node, bool preload = false,
                              bool autoPrepare = false);

    void build() override;
    // Both lists have a slot for every language.
    bool isBuildDone() override;
    void dispose() override;

protected:
    void onLoadXMLComplete() override;
    void onLoadXMLError() override;

private:
    using Slots = std::vector<std::shared_ptr<pugi::xml_document>>;

    void next();
    void fill(std::shared_ptr<pugi::xml_document> document);
    void finish();
    std::size_t languageCount() const;

    Slots mFiles;
    Slots mCommonFiles;
    bool mStarted = false;
    bool mInNext = false;
    bool mPending = false;
};

}  // namespace engine::description::resourse
