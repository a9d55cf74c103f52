#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/description/format/NodeHost.h"

namespace engine::description::resourse {

// What windows and the resource manager need of the start-up preloading of
// vector-art documents: the list of documents, the start and whether it is
// complete. The vector-art capture serves unless another implementation is
// installed; this base keeps the list and completes at once when started.
// Before any start-up it counts as complete, since nothing waits to be loaded.
class VectorDocuments {
public:
    using Record = format::NodeHost::CaptureRecord;

    virtual ~VectorDocuments() = default;

    virtual void addUrl(const Record& record);
    // Calls the callback when every document is in, then counts as complete.
    virtual void start(std::function<void()> callback);
    virtual bool isComplete() const;
    // Empties the list and waits for the next start.
    virtual void dispose();

    const std::vector<std::string>& urls() const { return mUrls; }

    static VectorDocuments& current();
    // Null goes back to the capture.
    static void install(VectorDocuments* documents);

protected:
    std::vector<std::string> mUrls;
    bool mComplete = true;
};

}  // namespace engine::description::resourse
