#pragma once
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/textures/RasterData.h"

namespace engine::textures {

class WindowCachePair;

// Decodes the cached images of a window into a map from URL to bitmap, then
// calls its completion; a failed image calls the failure handler and stops.
// load() decodes them one after another; startDecoding() hands them to the
// raster workers and poll() collects them, in order, once they are done.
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
    // Pack bytes are read here; the decoding runs on the workers.
    void startDecoding();
    // True once the completion or the failure handler has run; with wait
    // it waits for the workers and so always answers.
    bool poll(bool wait = false);
    // Forgets the map and both handlers; with final also the queue.
    void clean(bool final);

private:
    using Decoded = std::optional<platform::display::Bitmap>;
    // Stores an image; false (after the failure handler) when it is missing.
    bool take(std::size_t index, Decoded image);
    void finish();

    std::vector<Entry> mQueue;
    std::vector<std::future<Decoded>> mDecoding;
    std::shared_ptr<ImageMap> mImages;
    std::function<void()> mOnComplete;
    std::function<void()> mOnError;
    bool mBuildDone = false;
};

}  // namespace engine::textures
