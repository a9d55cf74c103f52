/*
 * Turns a queue of image entries into bitmaps filed by URL, either in one blocking call or through
 * futures that are polled. Both ways pass each result through take() in queue order and end in
 * finish() if none is missing. The futures run parallel to the queue, index for index, so the
 * queue must not change between startDecoding() and the poll that collects them.
 */
#include "engine/textures/ImageLoader.h"

#include "engine/core/OFileSystem.h"
#include "engine/description/AssetsData.h"
#include "engine/textures/WindowCachePair.h"
#include "engine/utils/Log.h"
#include "platform/vector/RasterPool.h"

namespace engine::textures {

namespace {

std::optional<platform::display::Bitmap> decode(const ImageLoader::Entry& entry) {
    using core::OFileSystem;
    if (entry.pair && entry.pair->getIsFromAssets()) {
        platform::amf::Value bytes =
            description::AssetsData::getAsset(entry.url, "", OFileSystem::DATATYPE_BYTEARRAY);
        // A missing asset counts as a failed image, just like bytes that do not decode.
        if (!bytes.isByteArray()) return std::nullopt;
        const auto& data = bytes.asByteArray();
        return platform::display::Bitmap::loadFromMemory(data.data(), data.size());
    }
    return platform::display::Bitmap::load(entry.url);
}

}  // namespace

ImageLoader::ImageLoader(std::shared_ptr<ImageMap> images, std::function<void()> onComplete,
                         std::function<void()> onError)
    : mImages(std::move(images)), mOnComplete(std::move(onComplete)), mOnError(std::move(onError)) {}

void ImageLoader::push(Entry entry) { mQueue.push_back(std::move(entry)); }

bool ImageLoader::take(std::size_t index, Decoded image) {
    if (!image) {
        mDecoding.clear();
        // The handler may clean or drop this loader: nothing is touched after it.
        auto onError = mOnError;
        if (onError) onError();
        utils::Log::e("Не удалось загрузить кэш в формате PNG.");
        return false;
    }
    // Images stored before a later one fails stay in the map, and a repeated URL replaces its
    // earlier bitmap. After clean() there is no map and the image is dropped.
    if (mImages) (*mImages)[mQueue[index].url] = std::make_shared<platform::display::Bitmap>(std::move(*image));
    return true;
}

void ImageLoader::finish() {
    mDecoding.clear();
    mBuildDone = true;
    // Called through a copy, because the handler may call clean(), which empties the member.
    auto onComplete = mOnComplete;
    if (onComplete) onComplete();
}

void ImageLoader::load() {
    mBuildDone = false;
    mDecoding.clear();
    for (std::size_t i = 0; i < mQueue.size(); ++i)
        if (!take(i, decode(mQueue[i]))) return;
    finish();
}

void ImageLoader::startDecoding() {
    mBuildDone = false;
    mDecoding.clear();
    mDecoding.reserve(mQueue.size());
    auto& pool = platform::vector::RasterPool::shared();
    for (const Entry& entry : mQueue) {
        if (entry.pair && entry.pair->getIsFromAssets()) {
            platform::amf::Value value =
                description::AssetsData::getAsset(entry.url, "", core::OFileSystem::DATATYPE_BYTEARRAY);
            if (!value.isByteArray()) {
                // An already answered future keeps the indexes in step with the queue; the failure
                // is reported when poll() reaches it.
                std::promise<Decoded> missing;
                missing.set_value(std::nullopt);
                mDecoding.push_back(missing.get_future());
                continue;
            }
            // The job shares ownership of its own copy of the bytes, as the value here is gone
            // before a worker may run.
            auto bytes = std::make_shared<platform::amf::ByteArray>(value.asByteArray());
            mDecoding.push_back(pool.run<Decoded>([bytes] {
                return platform::display::Bitmap::loadFromMemory(bytes->data(), bytes->size());
            }));
        } else {
            mDecoding.push_back(pool.run<Decoded>([url = entry.url] { return platform::display::Bitmap::load(url); }));
        }
    }
}

bool ImageLoader::poll(bool wait) {
    // The sizes differ before startDecoding() and after a finished round has cleared the futures,
    // so a non-empty queue is not reported twice.
    if (mDecoding.size() != mQueue.size()) return false;
    // One unfinished image holds back the whole round: no future is consumed until all are ready.
    // With wait, get() below blocks instead.
    if (!wait)
        for (auto& f : mDecoding)
            if (f.valid() && f.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    for (std::size_t i = 0; i < mDecoding.size(); ++i) {
        Decoded image;
        try {
            // get() rethrows what the worker threw; that becomes a missing image and takes the
            // same failure path.
            image = mDecoding[i].get();
        } catch (const std::exception&) {
            image.reset();
        }
        if (!take(i, std::move(image))) return true;
    }
    finish();
    return true;
}

void ImageLoader::clean(bool final) {
    mImages.reset();
    mOnComplete = nullptr;
    mOnError = nullptr;
    mDecoding.clear();
    if (final) mQueue.clear();
}

}  // namespace engine::textures
