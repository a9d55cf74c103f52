#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/OTimer.h"
#include "engine/description/format/NodeAbstract.h"
#include "platform/amf/ByteArray.h"
#include "platform/display/Bitmap.h"

namespace platform::audio {
class Sound;
}
namespace platform::vector {
class Document;
}

namespace engine::description::resourse {

// Fetches what a resource needs: images, sounds, XML documents and bytes.
// A file is looked for, in turn, in the program's embedded files (priority
// "embed" only), in the asset packs (when they serve the node's root) and at
// the node's root + url; with priority "external" the embedded files are
// still tried when the file fails. Embedded and packed files complete within
// the call, files from the folder one timer tick later. At most one load of
// each kind is in flight: starting one abandons the previous.
//
// An image is a PNG or JPEG picture or a vector-art document; a loaded image
// is rasterised at the application scale into dataImage. An image source
// without a file extension also names source + ".svg". Remote images are
// fetched through the loop, under the HTTP client's address rule.
class FileLoader : public std::enable_shared_from_this<FileLoader> {
public:
    using Bitmap = platform::display::Bitmap;
    using DocumentPtr = std::shared_ptr<platform::vector::Document>;

    // A loaded image: a picture or a vector-art document.
    struct ImageContent {
        std::shared_ptr<const Bitmap> bitmap;
        DocumentPtr document;
    };

    // A remote transfer in flight; dropping the handle cancels it.
    struct Transfer;
    using TransferPtr = std::shared_ptr<Transfer>;
    using ReceiveBytes = std::function<void(std::shared_ptr<const platform::amf::ByteArray>)>;

    // The largest remote file taken.
    static constexpr std::size_t REMOTE_LIMIT = 8 * 1024 * 1024;

    virtual ~FileLoader();
    FileLoader(const FileLoader&) = delete;
    FileLoader& operator=(const FileLoader&) = delete;

    // One bitmap per rasterised frame; none until an image was rasterised.
    std::optional<std::vector<Bitmap>> dataImage;
    std::shared_ptr<pugi::xml_document> dataXML;
    std::shared_ptr<platform::audio::Sound> dataSound;
    std::shared_ptr<platform::amf::ByteArray> dataBytes;
    // Where an effect moved the picture.
    int offsetX = 0;
    int offsetY = 0;

    // Engine-internal.
    virtual void disposeDataImage();

    // While one is open, loaders hand their symbols to the worker pool;
    // when the outermost closes, it waits for the drawings and finishes each
    // loader (effect, dataImage, onImageRasterised) on this thread. Opened
    // around the building of a list of resources.
    class RasterBatch {
    public:
        RasterBatch();
        ~RasterBatch();
        RasterBatch(const RasterBatch&) = delete;
        RasterBatch& operator=(const RasterBatch&) = delete;
    };
    // A drawing handed to the pool is not back yet.
    bool isRasterPending() const { return mPendingRaster; }

    // The file at root + url: "app:/" and "app-storage:/" name those folders,
    // anything else (leading "/" included) is inside the application folder.
    // None for a name that would leave its folder.
    static std::optional<std::string> resolve(const std::string& path);
    // The bytes of the file at root + url; null when it cannot be read.
    static std::shared_ptr<const platform::amf::ByteArray> readBytes(const std::string& path);
    // A PNG or JPEG picture, else a vector-art document; none for other bytes.
    static std::optional<ImageContent> decodeImage(const platform::amf::ByteArray& bytes);

    // An http or https address.
    static bool isRemote(const std::string& url);
    // One that may be fetched: the HTTP client's address rule.
    static bool isFetchable(const std::string& url);
    // Fetches the address through the HTTP client, polled by the timer
    // queue; `done` runs from a later timer tick with the bytes, or
    // with null when the address is refused, the transfer fails, the reply
    // is not 200 or holds more than REMOTE_LIMIT bytes.
    static TransferPtr fetchRemote(const std::string& url, ReceiveBytes done);

protected:
    FileLoader() = default;

    virtual void loadImage(const std::string& url, const std::string& priority);
    virtual void unloadImage();
    // Rasterises the image into dataImage.
    virtual void onLoadImageComplete(const ImageContent& content);
    virtual void onLoadImageError();
    // A drawing from the pool has set dataImage, or failed.
    virtual void onImageRasterised();

    // A streamed sound (music) is read while it plays instead of decoded whole.
    virtual void loadSound(const std::string& url, const std::string& priority, bool stream = false);
    virtual void unloadSound();
    virtual void onLoadSoundComplete() {}
    virtual void onLoadSoundError();

    virtual void loadXML(const std::string& url, const std::string& priority);
    virtual void unloadXML();
    virtual void onLoadXMLComplete() {}
    // After the failure was logged.
    virtual void onLoadXMLError() {}
    // A file was found but is not well-formed XML; logs it and fails the load.
    virtual void onLoadXMLParseError(const std::string& message);
    std::shared_ptr<pugi::xml_document> getExistingXML(const std::string& url) const;

    virtual void loadBytes(const std::string& url, const std::string& priority);
    virtual void unloadBytes();
    virtual void onLoadBytesComplete() {}
    // After the failure was logged.
    virtual void onLoadBytesError() {}
    std::shared_ptr<const platform::amf::ByteArray> getExistingBytes(const std::string& url) const;
    std::shared_ptr<platform::audio::Sound> getExistingSound(const std::string& url) const;
    // The embedded image of that path, else the preloaded vector-art document.
    std::optional<ImageContent> getExistingImage(const std::string& url) const;

    const std::string& root() const;
    // Runs the step one timer tick later (at once without a timer queue),
    // unless this loader is gone by then.
    core::OTimer::TimerId later(std::function<void()> step);

    std::shared_ptr<format::NodeAbstract> mNode;
    bool mMultiFrame = false;
    std::string mImageURL;
    std::string mXMLURL;
    std::string mBytesURL;
    std::string mSoundURL;
    bool mSoundStream = false;
    bool mError = false;

private:
    // Draws the content as the node describes; none with the reason logged.
    std::optional<std::vector<Bitmap>> rasterize(const ImageContent& content);
    void xmlFromText(const std::string& text, const std::string& url);
    void failXML(const std::string& url);
    void failBytes(const std::string& url);

    bool mPendingRaster = false;
    std::uint64_t mRasterGeneration = 0;
    core::OTimer::TimerId mImageTimer = 0;
    TransferPtr mImageTransfer;
    core::OTimer::TimerId mSoundTimer = 0;
    core::OTimer::TimerId mXMLTimer = 0;
    core::OTimer::TimerId mBytesTimer = 0;
};

}  // namespace engine::description::resourse
