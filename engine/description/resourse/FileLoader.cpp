#include "engine/description/resourse/FileLoader.h"

#include <algorithm>
#include <exception>
#include <span>

#include "engine/core/OFileSystem.h"
#include "engine/description/AssetsData.h"
#include "engine/description/OResourseManager.h"
#include "engine/description/format/XmlLoader.h"
#include "engine/utils/Log.h"
#include "platform/audio/Audio.h"
#include "platform/audio/Sound.h"

namespace engine::description::resourse {

using core::OFileSystem;
using format::NodeAbstract;
using platform::amf::Value;

namespace {

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The file's bytes, or null when it cannot be read.
std::shared_ptr<platform::amf::ByteArray> readFile(const std::string& path) {
    const auto resolved = FileLoader::resolve(path);
    if (!resolved) return nullptr;
    const Value v = OFileSystem::readFileInstance(OFileSystem::resolvePathAbsolute(*resolved),
                                                  OFileSystem::DATATYPE_BYTEARRAY);
    if (!v.isByteArray()) return nullptr;
    return std::make_shared<platform::amf::ByteArray>(v.asByteArray());
}

std::optional<FileLoader::Bitmap> decodeImage(const platform::amf::ByteArray& bytes) {
    if (bytes.empty()) return std::nullopt;
    return FileLoader::Bitmap::loadFromMemory(bytes.data(), bytes.size());
}

}  // namespace

FileLoader::~FileLoader() {
    core::OTimer::clear(mImageTimer);
    core::OTimer::clear(mSoundTimer);
    core::OTimer::clear(mXMLTimer);
    core::OTimer::clear(mBytesTimer);
}

std::optional<std::string> FileLoader::resolve(const std::string& path) {
    static const std::string app = NodeAbstract::URL_APPLICATION;
    static const std::string storage = NodeAbstract::URL_APPLICATION_STORAGE;
    core::OFile file;
    if (startsWith(path, storage))
        file = OFileSystem::resolvePath(path.substr(storage.size()), OFileSystem::DIR_STORAGE);
    else if (startsWith(path, app))
        file = OFileSystem::resolvePath(path.substr(app.size()), OFileSystem::DIR_APPLICATION);
    else
        file = OFileSystem::resolvePath(path.substr(std::min(path.find_first_not_of('/'), path.size())),
                                        OFileSystem::DIR_APPLICATION);
    if (!file) return std::nullopt;
    return file->string();
}

const std::string& FileLoader::root() const {
    static const std::string none;
    return mNode ? mNode->root() : none;
}

core::OTimer::TimerId FileLoader::later(std::function<void()> step) {
    std::weak_ptr<FileLoader> weak = weak_from_this();
    if (weak.expired() || !core::OTimer::queue()) {
        step();
        return 0;
    }
    return core::OTimer::setTimeout(0, [weak, step = std::move(step)] {
        if (auto self = weak.lock()) step();
    });
}

void FileLoader::disposeDataImage() { dataImage.reset(); }

// Images.

std::optional<FileLoader::Bitmap> FileLoader::getExistingImage(const std::string& url) const {
    const OResourseManager::Embedded* e = OResourseManager::getEmbedData(url);
    if (!e || !e->bytes) return std::nullopt;
    return decodeImage(*e->bytes);
}

void FileLoader::loadImage(const std::string& url, const std::string& priority) {
    unloadImage();
    if (url == NodeAbstract::UNDEFINED) {
        mError = true;
        return;
    }
    if (priority == NodeAbstract::PRIORITY_EMBED) {
        if (auto content = getExistingImage(url)) {
            onLoadImageComplete(*content);
            return;
        }
    }
    mImageURL = url;
    try {
        std::shared_ptr<platform::amf::ByteArray> packed;
        if (AssetsData::isAsset(url, root())) {
            const Value v = AssetsData::getAsset(url, root(), OFileSystem::DATATYPE_BYTEARRAY);
            packed = std::make_shared<platform::amf::ByteArray>(v.isByteArray() ? v.asByteArray()
                                                                                : platform::amf::ByteArray{});
        }
        const std::string path = root() + url;
        mImageTimer = later([this, packed, path] {
            mImageTimer = 0;
            const auto bytes = packed ? packed : readFile(path);
            std::optional<Bitmap> content = bytes ? decodeImage(*bytes) : std::nullopt;
            if (content)
                onLoadImageComplete(*content);
            else
                onLoadImageError();
        });
    } catch (const std::exception& e) {
        utils::Log::e(e.what());
        mError = true;
    }
}

void FileLoader::unloadImage() {
    core::OTimer::clear(mImageTimer);
    mImageTimer = 0;
}

void FileLoader::onLoadImageComplete(const Bitmap& content) {
    // One frame at the picture's own size.
    dataImage = std::vector<Bitmap>{content};
    unloadImage();
}

void FileLoader::onLoadImageError() {
    if (auto content = getExistingImage(mImageURL)) {
        onLoadImageComplete(*content);
        return;
    }
    utils::Log::e("Не удалось загрузить изображение: " + root() + mImageURL);
    mError = true;
}

// Sounds.

std::shared_ptr<platform::audio::Sound> FileLoader::getExistingSound(const std::string& url) const {
    const OResourseManager::Embedded* e = OResourseManager::getEmbedData(url);
    if (!e || !e->bytes || e->bytes->empty()) return nullptr;
    auto backend = platform::audio::Audio::backend();
    return backend ? backend->decode(std::span<const std::uint8_t>(*e->bytes)) : nullptr;
}

void FileLoader::loadSound(const std::string& url, const std::string& priority) {
    unloadSound();
    if (url == NodeAbstract::UNDEFINED) {
        mError = true;
        return;
    }
    if (priority == NodeAbstract::PRIORITY_EMBED) {
        if (auto sound = getExistingSound(url)) {
            dataSound = std::move(sound);
            onLoadSoundComplete();
            return;
        }
    }
    mSoundURL = url;
    auto backend = platform::audio::Audio::backend();
    if (backend && AssetsData::isAsset(url, root())) {
        const Value v = AssetsData::getAsset(url, root(), OFileSystem::DATATYPE_BYTEARRAY);
        if (v.isByteArray() && !v.asByteArray().empty())
            dataSound = backend->decode(std::span<const std::uint8_t>(v.asByteArray()));
        if (dataSound)
            onLoadSoundComplete();
        else
            onLoadSoundError();
        return;
    }
    const std::string path = root() + url;
    mSoundTimer = later([this, path] {
        mSoundTimer = 0;
        auto audio = platform::audio::Audio::backend();
        const auto resolved = resolve(path);
        if (audio && resolved) dataSound = audio->load(*resolved);
        if (dataSound)
            onLoadSoundComplete();
        else
            onLoadSoundError();
    });
}

void FileLoader::unloadSound() {
    core::OTimer::clear(mSoundTimer);
    mSoundTimer = 0;
    dataSound.reset();
}

void FileLoader::onLoadSoundError() {
    if (auto sound = getExistingSound(mSoundURL)) {
        dataSound = std::move(sound);
        onLoadSoundComplete();
        return;
    }
    utils::Log::e("Не удалось загрузить звук: " + root() + mSoundURL);
    mError = true;
}

// XML documents.

std::shared_ptr<pugi::xml_document> FileLoader::getExistingXML(const std::string& url) const {
    const OResourseManager::Embedded* e = OResourseManager::getEmbedData(url);
    return e ? e->xml : nullptr;
}

void FileLoader::xmlFromText(const std::string& text, const std::string& url) {
    auto doc = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result result = format::XmlLoader::load(*doc, text);
    if (!result) {
        // A well-formed embedded copy still serves.
        if (auto embedded = getExistingXML(url)) {
            dataXML = std::move(embedded);
            onLoadXMLComplete();
            return;
        }
        onLoadXMLParseError(result.description());
        return;
    }
    dataXML = std::move(doc);
    onLoadXMLComplete();
}

void FileLoader::loadXML(const std::string& url, const std::string& priority) {
    unloadXML();
    if (url == NodeAbstract::UNDEFINED) {
        mError = true;
        return;
    }
    mXMLURL = url;
    if (priority == NodeAbstract::PRIORITY_EMBED) {
        if (auto doc = getExistingXML(url)) {
            dataXML = std::move(doc);
            onLoadXMLComplete();
            return;
        }
    }
    if (AssetsData::isAsset(url, root())) {
        const Value v = AssetsData::getAsset(url, root(), OFileSystem::DATATYPE_STRING);
        if (v.isString()) {
            xmlFromText(v.asString(), url);
            return;
        }
    }
    const std::string path = root() + url;
    mXMLTimer = later([this, path, url] {
        mXMLTimer = 0;
        const auto bytes = readFile(path);
        if (!bytes) {
            failXML(url);
            return;
        }
        xmlFromText(std::string(bytes->begin(), bytes->end()), url);
    });
}

void FileLoader::failXML(const std::string& url) {
    if (auto doc = getExistingXML(url)) {
        dataXML = std::move(doc);
        onLoadXMLComplete();
        return;
    }
    utils::Log::e("Не удалось загрузить XML: " + root() + url);
    mError = true;
    onLoadXMLError();
}

void FileLoader::onLoadXMLParseError(const std::string& message) {
    utils::Log::e("Не удалось загрузить XML: " + root() + mXMLURL + " (" + message + ")");
    mError = true;
    onLoadXMLError();
}

void FileLoader::unloadXML() {
    core::OTimer::clear(mXMLTimer);
    mXMLTimer = 0;
}

// Bytes.

std::shared_ptr<const platform::amf::ByteArray> FileLoader::getExistingBytes(const std::string& url) const {
    const OResourseManager::Embedded* e = OResourseManager::getEmbedData(url);
    return e ? e->bytes : nullptr;
}

void FileLoader::loadBytes(const std::string& url, const std::string& priority) {
    unloadBytes();
    if (url == NodeAbstract::UNDEFINED) {
        mError = true;
        return;
    }
    mBytesURL = url;
    if (priority == NodeAbstract::PRIORITY_EMBED) {
        if (auto bytes = getExistingBytes(url)) {
            dataBytes = std::make_shared<platform::amf::ByteArray>(*bytes);
            onLoadBytesComplete();
            return;
        }
    }
    if (AssetsData::isAsset(url, root())) {
        const Value v = AssetsData::getAsset(url, root(), OFileSystem::DATATYPE_BYTEARRAY);
        if (v.isByteArray()) {
            dataBytes = std::make_shared<platform::amf::ByteArray>(v.asByteArray());
            onLoadBytesComplete();
            return;
        }
    }
    const std::string path = root() + url;
    mBytesTimer = later([this, path, url] {
        mBytesTimer = 0;
        if (auto bytes = readFile(path)) {
            dataBytes = std::move(bytes);
            onLoadBytesComplete();
            return;
        }
        failBytes(url);
    });
}

void FileLoader::failBytes(const std::string& url) {
    if (auto bytes = getExistingBytes(url)) {
        dataBytes = std::make_shared<platform::amf::ByteArray>(*bytes);
        onLoadBytesComplete();
        return;
    }
    utils::Log::e("Не удалось загрузить ByteArray: " + root() + url);
    mError = true;
    onLoadBytesError();
}

void FileLoader::unloadBytes() {
    core::OTimer::clear(mBytesTimer);
    mBytesTimer = 0;
}

}  // namespace engine::description::resourse
