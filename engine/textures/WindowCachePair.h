#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/amf/ByteArray.h"

namespace engine::textures {

// One cached atlas of a window: its atlas XML, its image and, for a JPEG
// image, the PNG whose alpha channel is the mask. URLs are native paths, or
// entry names of the asset packs when the pair comes from the packs.
class WindowCachePair {
public:
    static inline const std::string TYPE_XML = "xml";
    static inline const std::string TYPE_ATF = "atf";
    static inline const std::string TYPE_PNG = "png";
    static inline const std::string TYPE_JPG = "jpg";

    static bool isValidTextureType(std::string_view type);

    // The pair takes whether it comes from the packs from its XML.
    void setXML(const std::string& url, bool fromAssets);
    void setTexture(const std::string& type, const std::string& url);
    void setTextureMask(const std::string& type, const std::string& url);

    bool hasXML() const { return !mXmlUrl.empty(); }
    bool hasTexture() const { return !mTextureUrl.empty(); }
    bool hasTextureMask() const { return !mMaskUrl.empty(); }
    bool getIsFromAssets() const { return mFromAssets; }

    const std::string& getXMLUrl() const { return mXmlUrl; }
    const std::string& getTextureType() const { return mTextureType; }
    const std::string& getTextureMaskType() const { return mMaskType; }
    // The whole URL, or with absolute false the name after the last "/".
    std::string getTextureUrl(bool absolute = true) const;
    std::string getTextureMaskUrl(bool absolute = true) const;

    // The XML as text and the image as bytes, from the packs or the file;
    // none when they cannot be read.
    std::optional<std::string> getXMLFile() const;
    std::optional<platform::amf::ByteArray> getTextureFile() const;
    std::optional<platform::amf::ByteArray> getTextureMaskFile() const;

private:
    std::optional<platform::amf::ByteArray> read(const std::string& url) const;

    std::string mXmlUrl;
    std::string mTextureType;
    std::string mTextureUrl;
    std::string mMaskType;
    std::string mMaskUrl;
    bool mFromAssets = false;
};

}  // namespace engine::textures
