#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/textures/RasterData.h"

namespace engine::textures {

class WindowCachePair;

// Decodes the cached images of a window one after another into a map from
// URL to bitmap, then calls its completion; a failed image calls the failure
// handler and stops.
class ImageLoader {
public:
    struct Entry {
        std::string url;
        std::shared_ptr<WindowCachePair> pair;
    };
    using ImageMap = std::map<std::string, BitmapPtr>;

    ImageLoader(std::shared_ptr<ImageMap> images, std::function<void()> onComplete, std::function<void()> onError);

    void push(Entry entry);
    const std::vector<Entry>& getList() const { return mQueue; }
    bool needLoad() const { return !mQueue.empty(); }
    bool isBuildDone() const { return mBuildDone; }

    void load();
    // Forgets the map and both handlers; with final also the queue.
    void clean(bool final);

private:
    std::vector<Entry> mQueue;
    std::shared_ptr<ImageMap> mImages;
    std::function<void()> mOnComplete;
    std::function<void()> mOnError;
    bool mBuildDone = false;
};

}  // namespace engine::textures
