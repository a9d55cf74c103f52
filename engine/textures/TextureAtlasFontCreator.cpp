/*
 * Packs a window's glyph bitmaps into one atlas, describes them in XML and turns each face of that
 * XML into a bitmap font for the text fields. When the atlas is built from glyph records,
 * parseInfo packs them and combineAtlas draws them and fills mFaces with the face elements. For an
 * XML that already exists, analysisXML fills mFaces instead. Either way complete registers the
 * faces before it cleans up, because clean empties mFaces. The registered fonts are remembered in
 * mRegistered so that dispose can take them back.
 */
#include "engine/textures/TextureAtlasFontCreator.h"

#include <cmath>

#include "engine/core/OApplication.h"
#include "engine/description/OResourseManager.h"
#include "engine/errors/OError.h"
#include "engine/textures/AtlasXML.h"
#include "engine/textures/TextureAtlasPackager.h"
#include "engine/textures/WindowCacheInfo.h"
#include "engine/utils/ToText.h"
#include "platform/bones/TextureAtlas.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/TextField.h"

namespace engine::textures {

namespace {

using platform::display::BitmapChar;
using platform::display::BitmapFont;
using platform::display::Rectangle;
using platform::display::Texture;

// Limit on the char elements read per face; skipped ones count too.
constexpr std::size_t kMaxChars = 65536;
// The last Unicode code point. One above it stands for a missing id, which then fails the range
// check.
constexpr unsigned kMaxCharId = 0x10FFFF;

}  // namespace

std::shared_ptr<TextureAtlasFontCreator> TextureAtlasFontCreator::create(std::string id, bool async, GlyphMap info,
                                                                         std::shared_ptr<TextureMap> map,
                                                                         std::shared_ptr<AtlasObjects> textures,
                                                                         bool isGroup, Callback callBack,
                                                                         Callback callBackError) {
    auto creator = std::make_shared<TextureAtlasFontCreator>(std::move(id), async, std::move(info), std::move(map),
                                                             std::move(textures), isGroup, std::move(callBack),
                                                             std::move(callBackError));
    // Started only after construction: shared_from_this and the overrides of this class do not
    // work from inside the base constructor.
    creator->begin();
    return creator;
}

// The base gets an empty raster map, as the overrides here work from mFontInfo.
TextureAtlasFontCreator::TextureAtlasFontCreator(std::string id, bool async, GlyphMap info,
                                                 std::shared_ptr<TextureMap> map,
                                                 std::shared_ptr<AtlasObjects> textures, bool isGroup,
                                                 Callback callBack, Callback callBackError)
    : TextureAtlasCreator(std::move(id), async, {}, std::move(map), std::move(textures), isGroup,
                          std::move(callBack), std::move(callBackError)),
      mFontInfo(std::move(info)) {}

void TextureAtlasFontCreator::parseCache(const WindowCacheInfo& entry) {
    // The XML and the texture are useful only together, so a pair lacking either one adds no
    // atlas.
    if (const auto& pair = entry.getFontPair(); pair && pair->hasXML() && pair->hasTexture()) addCacheAtlas(pair);
}

void TextureAtlasFontCreator::parseInfo() {
    ItemList items;
    // The map key becomes the item's id, by which combineAtlas finds the record again after
    // packing.
    for (const auto& [key, record] : mFontInfo)
        if (record.bd && !record.bd->empty()) items.push_back(std::make_shared<Item>(key, record.bd));
    // With no sort types set for the window, the empty list makes the packager try its default
    // orders.
    const auto sortTypes =
        description::OResourseManager::getScreenSortTypes(mId).value_or(std::vector<std::string>{});
    const int side = maxSide();
    // Solo mode only tries to shrink an atlas and never splits it for efficiency; sides may
    // differ. No items gives no result, which becomes an empty list.
    auto atlases = TextureAtlasPackager::generateAtlasses(items, side, side, true, false, sortTypes);
    mCanvasInfo = atlases ? std::move(*atlases) : AtlasList{};
    // Every glyph is written with page 0 and registerFaces reads a single texture, so a second
    // atlas could not be addressed.
    if (mCanvasInfo.size() > 1)
        throw OError("[FontTextureAtlasCreator] Шрифты для окна " + mId + " не вместились в один атлас.");
}

void TextureAtlasFontCreator::appendChar(pugi::xml_node chars, const GlyphRecord& record, int x, int y, int width,
                                         int height) {
    pugi::xml_node c = chars.append_child("char");
    c.append_attribute("page") = 0;
    c.append_attribute("id") = static_cast<unsigned>(record.character);
    c.append_attribute("x") = x;
    c.append_attribute("y") = y;
    c.append_attribute("width") = width;
    c.append_attribute("height") = height;
    // The offset and the margin count once for each side: width 20, offset -2 and margin 1 give 20
    // - 4 + 2 = 18.
    c.append_attribute("xadvance") = width + 2 * record.xOffset + 2 * record.charMarginX;
    c.append_attribute("xoffset") = record.xOffset;
    c.append_attribute("yoffset") = record.yOffset;
}

void TextureAtlasFontCreator::combineAtlas(platform::display::Bitmap& bitmap, Atlas& atlas, bool withXML) {
    pugi::xml_node root;
    if (withXML) {
        root = AtlasXML::start(*mCurrentXML, "font", bitmap.width(), bitmap.height(), core::OApplication::scale());
        // The nodes are handles into an XML document, so those of an earlier one must not receive
        // new glyphs.
        mFaces.clear();
    }
    for (const auto& item : atlas.items()) {
        if (item->bd) bitmap.drawBitmap(*item->bd, item->x, item->y);
        // The item's position and size are still read below for the XML, so disposing it must
        // leave them intact.
        item->dispose();
        auto it = mFontInfo.find(item->id);
        if (it == mFontInfo.end()) continue;
        GlyphRecord& record = it->second;
        record.bd.reset();
        if (!withXML) continue;
        // A face met for the first time yields an empty node, which tests false; assigning through
        // the reference stores the new element in mFaces.
        pugi::xml_node& face = mFaces[record.fontCustomID];
        if (!face) {
            face = root.append_child("font");
            pugi::xml_node info = face.append_child("info");
            info.append_attribute("face") = record.fontCustomID.c_str();
            info.append_attribute("size") = utils::numberText(record.fontSize).c_str();
            info.append_attribute("ignoreColor") = record.ignoreColor ? "true" : "false";
            face.append_child("common").append_attribute("lineHeight") = utils::numberText(record.lineHeight).c_str();
            pugi::xml_node page = face.append_child("pages").append_child("page");
            page.append_attribute("id") = "0";
            page.append_attribute("file") = "texture.png";
            face.append_child("chars");
        }
        appendChar(face.child("chars"), record, item->x, item->y, item->w(), item->h());
    }
    // From here on the XML carries everything complete needs. Without XML the records stay, though
    // their bitmaps are released.
    if (withXML) mFontInfo.clear();
}

void TextureAtlasFontCreator::analysisXML(pugi::xml_node root) {
    // Faces collected by combineAtlas are kept as they are. Otherwise they are read from the
    // root's children, where unnamed faces are skipped and the first of a repeated name wins.
    if (!mFaces.empty()) return;
    for (pugi::xml_node face : root.children("font")) {
        const std::string name = face.child("info").attribute("face").value();
        if (!name.empty() && !mFaces.count(name)) mFaces[name] = face;
    }
}

// The atlas object gets no XML and the error text stays untouched, since createBitmapFont cuts the
// glyph regions itself.
std::shared_ptr<TextureAtlasCreator::AtlasObject> TextureAtlasFontCreator::makeAtlas(
    const std::shared_ptr<platform::display::Texture>& texture, double textureScale, std::string&) {
    return std::make_shared<AtlasObject>(texture, textureScale);
}

std::shared_ptr<BitmapFont> TextureAtlasFontCreator::createBitmapFont(const std::shared_ptr<Texture>& texture,
                                                                      pugi::xml_node face) {
    if (!texture) return nullptr;
    // XML numbers are pixels: at scale 2 a glyph at x 40, 20 wide, becomes a region at 20, 10
    // wide. A scale that is not positive counts as 1.
    const double scale = texture->scale() > 0 ? texture->scale() : 1;
    pugi::xml_node info = face.child("info");
    const double size = info.attribute("size").as_double(0);
    const double lineHeight = face.child("common").attribute("lineHeight").as_double(0);
    auto font = std::make_shared<BitmapFont>(info.attribute("face").value(),
                                             std::isfinite(size) && size > 0 ? size / scale : 1,
                                             std::isfinite(lineHeight) && lineHeight > 0 ? lineHeight / scale : 0);
    // Native pixels, because the bounds are checked before the division by scale.
    const double limitW = texture->nativeWidth(), limitH = texture->nativeHeight();
    std::size_t count = 0;
    for (pugi::xml_node c : face.child("chars").children("char")) {
        if (++count > kMaxChars) break;
        const unsigned id = c.attribute("id").as_uint(kMaxCharId + 1);
        const int x = c.attribute("x").as_int(-1), y = c.attribute("y").as_int(-1);
        const int w = c.attribute("width").as_int(-1), h = c.attribute("height").as_int(-1);
        // Missing attributes carry defaults that fail here. The sums are doubles, so large values
        // cannot overflow an int. In a texture 256 wide, x 250 with width 6 fits, width 7 is left
        // out.
        if (id > kMaxCharId || x < 0 || y < 0 || w < 0 || h < 0 || x + double(w) > limitW || y + double(h) > limitH)
            continue;
        BitmapChar glyph;
        glyph.id = id;
        // A glyph of no area gets no texture but is still added, so its advance counts.
        if (w > 0 && h > 0) glyph.texture = Texture::fromTexture(texture, Rectangle{x / scale, y / scale, w / scale, h / scale});
        glyph.xOffset = c.attribute("xoffset").as_double(0) / scale;
        glyph.yOffset = c.attribute("yoffset").as_double(0) / scale;
        glyph.xAdvance = c.attribute("xadvance").as_double(0) / scale;
        font->addChar(glyph);
    }
    return font;
}

void TextureAtlasFontCreator::registerFaces() {
    std::shared_ptr<Texture> texture;
    // The window's list comes first; the atlas built last serves when that list is null, empty or
    // starts with null.
    if (mTextures && !mTextures->empty() && mTextures->front())
        texture = mTextures->front()->texture();
    else if (mPublicResult)
        texture = mPublicResult->texture();
    if (!texture) return;
    for (const auto& [name, face] : mFaces) {
        auto font = createBitmapFont(texture, face);
        if (!font) continue;
        platform::display::TextField::registerBitmapFont(font, name);
        // The same pointer is kept so that dispose can tell this font from another registered
        // under its name.
        mRegistered.emplace_back(name, std::move(font));
    }
}

void TextureAtlasFontCreator::complete() {
    if (isDisposed()) return;
    // Must precede clean, which drops the faces; the callback comes last and so finds the fonts
    // registered.
    registerFaces();
    clean(false);
    logResult("[fonts] [" + mId + "] ");
    callComplete();
}

void TextureAtlasFontCreator::clean(bool final) {
    TextureAtlasCreator::clean(final);
    // The nodes do not own the XML they point into, so none is kept past a cleanup.
    mFaces.clear();
}

std::vector<std::string> TextureAtlasFontCreator::registeredFaces() const {
    std::vector<std::string> names;
    for (const auto& [name, font] : mRegistered) names.push_back(name);
    return names;
}

void TextureAtlasFontCreator::dispose() {
    // A face registered since by another window under the same name stays.
    for (const auto& [name, font] : mRegistered)
        if (platform::display::TextField::getBitmapFont(name) == font)
            platform::display::TextField::unregisterBitmapFont(name);
    // Once emptied, a repeated dispose unregisters nothing.
    mRegistered.clear();
    mFontInfo.clear();
    TextureAtlasCreator::dispose();
}

}  // namespace engine::textures
