/*
 * Holds the locations of one atlas's XML, image and mask and loads their bytes on request. The
 * setters store locations without touching the files; the file getters go through read, which
 * fetches anew on each call and keeps nothing.
 */
#include "engine/textures/WindowCachePair.h"

#include <filesystem>

#include "engine/core/OFileSystem.h"
#include "engine/description/AssetsData.h"

namespace engine::textures {

namespace {

std::string shortName(const std::string& url, bool absolute) {
    if (absolute) return url;
    std::size_t slash = url.find_last_of('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

}  // namespace

bool WindowCachePair::isValidTextureType(std::string_view type) {
    return type == TYPE_ATF || type == TYPE_PNG || type == TYPE_JPG;
}

void WindowCachePair::setXML(const std::string& url, bool fromAssets) {
    mXmlUrl = url;
    mFromAssets = fromAssets;
}

// Overwrites without a check; WindowCacheInfo refuses duplicates and unsupported types before it
// calls.
void WindowCachePair::setTexture(const std::string& type, const std::string& url) {
    mTextureType = type;
    mTextureUrl = url;
}

void WindowCachePair::setTextureMask(const std::string& type, const std::string& url) {
    mMaskType = type;
    mMaskUrl = url;
}

std::string WindowCachePair::getTextureUrl(bool absolute) const { return shortName(mTextureUrl, absolute); }
std::string WindowCachePair::getTextureMaskUrl(bool absolute) const { return shortName(mMaskUrl, absolute); }

// The source flag given to setXML decides for image and mask as well, so all three files must come
// from the same place. An empty url, or a result that is not bytes, gives nullopt.
std::optional<platform::amf::ByteArray> WindowCachePair::read(const std::string& url) const {
    using core::OFileSystem;
    if (url.empty()) return std::nullopt;
    platform::amf::Value data =
        mFromAssets ? description::AssetsData::getAsset(url, "", OFileSystem::DATATYPE_BYTEARRAY)
                    : OFileSystem::readFileInstance(std::filesystem::path(url), OFileSystem::DATATYPE_BYTEARRAY);
    if (!data.isByteArray()) return std::nullopt;
    return std::move(data.asByteArray());
}

std::optional<std::string> WindowCachePair::getXMLFile() const {
    auto bytes = read(mXmlUrl);
    if (!bytes) return std::nullopt;
    // Skips a UTF-8 byte order mark so the text starts with the XML itself. The size test comes
    // first to keep the three reads in range; a file of just the mark gives an empty string, not
    // nullopt.
    std::size_t skip = bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF ? 3 : 0;
    return std::string(bytes->begin() + static_cast<std::ptrdiff_t>(skip), bytes->end());
}

std::optional<platform::amf::ByteArray> WindowCachePair::getTextureFile() const { return read(mTextureUrl); }
std::optional<platform::amf::ByteArray> WindowCachePair::getTextureMaskFile() const { return read(mMaskUrl); }

}  // namespace engine::textures
