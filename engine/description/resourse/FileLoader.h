#pragma once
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

namespace engine::description::resourse {

// Fetches what a resource needs: images, sounds, XML documents and bytes.
// A file is looked for, in turn, in the program's embedded files (priority
// "embed" only), in the asset packs (when they serve the node's root) and at
// the node's root + url; with priority "external" the embedded files are
// still tried when the file fails. Embedded and packed files complete within
// the call, files from the folder one timer tick later. At most one load of
// each kind is in flight: starting one abandons the previous.
class FileLoader : public std::enable_shared_from_this<FileLoader> {
public:
    using Bitmap = platform::display::Bitmap;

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

    // The file at root + url: "app:/" and "app-storage:/" name those folders,
    // anything else (leading "/" included) is inside the application folder.
    // None for a name that would leave its folder.
    static std::optional<std::string> resolve(const std::string& path);

protected:
    FileLoader() = default;

    virtual void loadImage(const std::string& url, const std::string& priority);
    virtual void unloadImage();
    // Rasterises the image into dataImage.
    virtual void onLoadImageComplete(const Bitmap& content);
    virtual void onLoadImageError();

    virtual void loadSound(const std::string& url, const std::string& priority);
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
    // The embedded picture of that path.
    std::optional<Bitmap> getExistingImage(const std::string& url) const;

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
    bool mError = false;

private:
    void xmlFromText(const std::string& text, const std::string& url);
    void failXML(const std::string& url);
    void failBytes(const std::string& url);

    core::OTimer::TimerId mImageTimer = 0;
    core::OTimer::TimerId mSoundTimer = 0;
    core::OTimer::TimerId mXMLTimer = 0;
    core::OTimer::TimerId mBytesTimer = 0;
};

}  // namespace engine::description::resourse
