#include "engine/textures/ImageLoader.h"

#include "engine/core/OFileSystem.h"
#include "engine/description/AssetsData.h"
#include "engine/textures/WindowCachePair.h"
#include "engine/utils/Log.h"

namespace engine::textures {

namespace {

std::optional<platform::display::Bitmap> decode(const ImageLoader::Entry& entry) {
    using core::OFileSystem;
    if (entry.pair && entry.pair->getIsFromAssets()) {
        platform::amf::Value bytes =
            description::AssetsData::getAsset(entry.url, "", OFileSystem::DATATYPE_BYTEARRAY);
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

void ImageLoader::load() {
    mBuildDone = false;
    // The handlers may clean or drop this loader: nothing is touched after them.
    for (std::size_t i = 0; i < mQueue.size(); ++i) {
        auto image = decode(mQueue[i]);
        if (!image) {
            auto onError = mOnError;
            if (onError) onError();
            utils::Log::e("Не удалось загрузить кэш в формате PNG.");
            return;
        }
        if (mImages) (*mImages)[mQueue[i].url] = std::make_shared<platform::display::Bitmap>(std::move(*image));
    }
    mBuildDone = true;
    auto onComplete = mOnComplete;
    if (onComplete) onComplete();
}

void ImageLoader::clean(bool final) {
    mImages.reset();
    mOnComplete = nullptr;
    mOnError = nullptr;
    if (final) mQueue.clear();
}

}  // namespace engine::textures
