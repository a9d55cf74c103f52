#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/textures/WindowCachePair.h"

namespace engine::textures {

// One scanned atlas-cache folder of a window: the numbered atlases by index
// and the font atlas. The add operations raise OError with the engine's
// texts for names and types they refuse.
class WindowCacheInfo {
public:
    // Indices beyond this are not taken as atlas numbers.
    static constexpr int kMaxIndex = 9999;

    WindowCacheInfo(std::string id, double scale, bool isHd);

    const std::string& id() const { return mId; }
    double scale() const { return mScale; }
    bool isHd() const { return mIsHd; }

    // URLs name the file; the index is the decimal number at the start of
    // the name between the last "/" and the last ".".
    void addXML(const std::string& url, bool fromAssets);
    void addTexture(const std::string& url, const std::string& type);
    void addTextureMask(const std::string& url, const std::string& type);
    void addFontXML(const std::string& url, bool fromAssets);
    void addFontTexture(const std::string& url, const std::string& type);
    void addFontTextureMask(const std::string& url, const std::string& type);

    // Null when no file of that index was added.
    std::shared_ptr<WindowCachePair> getPair(int index) const;
    // The highest index + 1.
    int getPairLength() const;
    // Null when the folder has no font atlas.
    const std::shared_ptr<WindowCachePair>& getFontPair() const { return mFontPair; }

    // Some atlas at all, numbered atlases from 0 without a gap, each with its
    // XML and its image, and a mask for a JPEG image.
    bool isValid() const;

    // The index a URL names, if any.
    static std::optional<int> indexOf(const std::string& url);

private:
    std::shared_ptr<WindowCachePair>& pairAt(int index);
    std::shared_ptr<WindowCachePair>& fontPair();

    std::string mId;
    double mScale;
    bool mIsHd;
    std::map<int, std::shared_ptr<WindowCachePair>> mPairs;
    std::shared_ptr<WindowCachePair> mFontPair;
};

}  // namespace engine::textures
