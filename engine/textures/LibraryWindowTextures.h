#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/description/resourse/WindowTextures.h"

namespace engine::textures {

// The builders' window operations on the texture library: filed raster data
// goes to the library, a flush builds (or loads from the atlas cache) the
// window's atlases, and textures come back under their resource keys. The
// engine installs one at boot.
class LibraryWindowTextures : public description::resourse::WindowTextures {
public:
    void initWindow(const std::string& windowId, bool async) override;
    void addData(const std::string& windowId, Frames data, const std::string& key) override;
    const Frames* getData(const std::string& windowId, const std::string& key) override;
    void disposeData(const std::string& windowId, const std::string& key) override;
    bool hasTexture(const std::string& windowId, const std::string& key) override;
    std::optional<TextureMapEntry> getTexture(const std::string& windowId, const std::string& key) override;
    void flush(const std::string& windowId, std::function<void()> callBack,
               std::function<void()> callBackError) override;
    double getPercentLoaded(const std::string& windowId) override;
    bool disposeWindowTextures(const std::string& windowId) override;
    void clearWindowCache(const std::string& windowId) override;
    bool isWindowCached(const std::string& windowId) override;
    void scanCache() override;

private:
    // The builders read back what they filed while the library holds it: the
    // library's bitmaps point into these lists, which live as long as it does.
    std::map<std::string, std::map<std::string, std::weak_ptr<Frames>>> mMirror;
};

}  // namespace engine::textures
