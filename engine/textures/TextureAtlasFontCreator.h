#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/textures/GlyphRecord.h"
#include "engine/textures/TextureAtlasCreator.h"

namespace platform::display {
class BitmapFont;
}

namespace engine::textures {

// The font atlas of a window: every glyph record in one atlas, described by a
// font XML (BMFont layout, one <font> element per face, under a root <font>
// with the atlas attributes), or the window's cached font atlas. On
// completion every face is registered with the text fields as a bitmap font
// named by its face id; disposal unregisters them.
class TextureAtlasFontCreator : public TextureAtlasCreator {
public:
    // The base name of a font atlas's files in a cache folder.
    static inline const std::string FILE_NAME = "f";

    static std::shared_ptr<TextureAtlasFontCreator> create(std::string id, bool async, GlyphMap info,
                                                           std::shared_ptr<TextureMap> map,
                                                           std::shared_ptr<AtlasObjects> textures, bool isGroup,
                                                           Callback callBack, Callback callBackError);

    TextureAtlasFontCreator(std::string id, bool async, GlyphMap info, std::shared_ptr<TextureMap> map,
                            std::shared_ptr<AtlasObjects> textures, bool isGroup, Callback callBack,
                            Callback callBackError);

    void dispose() override;

    // The faces registered so far.
    std::vector<std::string> registeredFaces() const;

    // A bitmap font of one face element over the atlas texture; the numbers of
    // the element are pixels, divided by the texture's scale. Glyphs outside
    // the texture or with ids beyond the character range are left out.
    static std::shared_ptr<platform::display::BitmapFont> createBitmapFont(
        const std::shared_ptr<platform::display::Texture>& texture, pugi::xml_node face);

    // Appends one glyph's <char> to a face's <chars>.
    static void appendChar(pugi::xml_node chars, const GlyphRecord& record, int x, int y, int width, int height);

protected:
    std::string getSavedFileName() const override { return FILE_NAME; }
    bool isFontAtlas() const override { return true; }
    void parseCache(const WindowCacheInfo& entry) override;
    void parseInfo() override;
    void clean(bool final) override;
    void complete() override;
    void analysisXML(pugi::xml_node root) override;
    void combineAtlas(platform::display::Bitmap& bitmap, Atlas& atlas, bool withXML) override;
    std::shared_ptr<AtlasObject> makeAtlas(const std::shared_ptr<platform::display::Texture>& texture,
                                           double textureScale, std::string& error) override;

private:
    void registerFaces();

    GlyphMap mFontInfo;
    // Face id to its element in the atlas in hand's XML.
    std::map<std::string, pugi::xml_node> mFaces;
    std::vector<std::pair<std::string, std::shared_ptr<platform::display::BitmapFont>>> mRegistered;
};

}  // namespace engine::textures
