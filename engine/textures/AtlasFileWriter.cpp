/*
 * Encodes a drawn atlas in memory and saves it with its XML in the cache directory. The write
 * method checks the names, picks one PNG or a JPG with a PNG mask by the settings, and passes each
 * encoded image to the file service. Both formats share one encode routine, which gives SDL_image
 * a custom stream over a byte vector, so no temporary file is needed.
 */
#include "engine/textures/AtlasFileWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/OFileSystem.h"
#include "engine/develop/SnapshotSettings.h"
#include "engine/textures/AtlasXML.h"
#include "engine/utils/Log.h"
#include "platform/amf/Value.h"
#include "platform/display/Bitmap.h"

namespace engine::textures {

namespace {

using platform::display::Bitmap;

// An SDL stream that appends what is written to a byte vector.
size_t appendWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    // The stream's private pointer holds the vector that encode set there.
    auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    // SDL expects the number of objects written, not of bytes.
    return count;
}
Sint64 appendSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size());
}
// The stream only appends, so a seek moves nothing and answers with the end position.
Sint64 appendSeek(SDL_RWops* rw, Sint64, int) { return appendSize(rw); }
size_t appendRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
// Frees the stream record only; the byte vector is a local of encode and outlives it.
int appendClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

// Runs the given SDL_image call on a copy of the pixels and collects its output. The callable must
// close the stream whether it succeeds or not, since nothing here frees it. An empty bitmap, a
// failed surface or stream, an encoder error and empty output all give none.
template <class Encode>
std::optional<std::vector<std::uint8_t>> encode(const Bitmap& bitmap, bool mixing, Encode save) {
    if (bitmap.empty()) return std::nullopt;
    std::vector<std::uint8_t> rgba = bitmap.toStraightRgba();
    // Straight colour: transparent grey only exists here, not in the premultiplied bitmap.
    if (mixing)
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
            if ((rgba[i] | rgba[i + 1] | rgba[i + 2] | rgba[i + 3]) == 0) rgba[i] = rgba[i + 1] = rgba[i + 2] = 127;
    // The surface borrows the pixels of rgba instead of copying them, so the vector must stay
    // alive and keep its size until the surface is freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), bitmap.width(), bitmap.height(), 32,
                                                              static_cast<int>(bitmap.stride()), SDL_PIXELFORMAT_RGBA32);
    if (!surface) return std::nullopt;
    std::vector<std::uint8_t> out;
    SDL_RWops* rw = SDL_AllocRW();
    bool ok = false;
    if (rw) {
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->size = appendSize;
        rw->seek = appendSeek;
        rw->read = appendRead;
        rw->write = appendWrite;
        rw->close = appendClose;
        rw->hidden.unknown.data1 = &out;
        ok = save(surface, rw) == 0;
    }
    SDL_FreeSurface(surface);
    if (!ok || out.empty()) return std::nullopt;
    return out;
}

// Passes a failed encoding on as a failed save, so callers can nest the two calls.
bool save(const std::string& file, const std::optional<std::vector<std::uint8_t>>& bytes) {
    if (!bytes) return false;
    return core::OFileSystem::saveFile(file, core::OFileSystem::DATATYPE_BYTEARRAY,
                                       platform::amf::Value::byteArray(*bytes), core::OFileSystem::DIR_CACHE);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> AtlasFileWriter::encodePng(const Bitmap& bitmap, bool mixing) {
    // The last argument makes SDL_image close the stream, which ends in appendClose.
    return encode(bitmap, mixing, [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 1); });
}

std::optional<std::vector<std::uint8_t>> AtlasFileWriter::encodeJpg(const Bitmap& bitmap, int quality) {
    // Mixing is off because a JPG has no alpha, so there are no transparent pixels to recolour.
    return encode(bitmap, false, [quality](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 1, quality); });
}

Bitmap AtlasFileWriter::colorOf(const Bitmap& atlas) {
    // The alpha of each pixel is replaced by 0xFF: 0x80402010 becomes 0xFF402010 here, while
    // alphaOf keeps 0x80000000 of it.
    Bitmap out(atlas.width(), atlas.height(), 0xFF000000);
    for (int y = 0; y < atlas.height(); ++y)
        for (int x = 0; x < atlas.width(); ++x) out.setPixel(x, y, 0xFF000000 | (atlas.getPixel(x, y) & 0xFFFFFF));
    return out;
}

Bitmap AtlasFileWriter::alphaOf(const Bitmap& atlas) {
    Bitmap out(atlas.width(), atlas.height(), 0);
    for (int y = 0; y < atlas.height(); ++y)
        for (int x = 0; x < atlas.width(); ++x) out.setPixel(x, y, atlas.getPixel(x, y) & 0xFF000000);
    return out;
}

bool AtlasFileWriter::isFolderPart(const std::string& text) {
    // The explicit length of 3 takes the NUL into the set; without it the string would end before
    // that character. A single dot inside a name is fine, so "main.menu" passes and "a..b" does
    // not.
    return !text.empty() && text.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
           text.find("..") == std::string::npos;
}

bool AtlasFileWriter::write(const std::string& windowId, const std::string& name, const Bitmap& atlas,
                            const pugi::xml_document& xml, const develop::SnapshotSettings& settings) {
    // Both texts become parts of a path, so they are checked before the path is put together.
    if (!isFolderPart(windowId) || !isFolderPart(name)) {
        utils::Log::e("[" + windowId + "] Имя папки кэша текстур недопустимо.");
        return false;
    }
    const std::string base = settings.folderOf(windowId) + "/" + name;
    bool ok = true;
    if (settings.type == develop::SnapshotSettings::TYPE_JPG_PLUS_MASK) {
        // Each save stands to the left of "&& ok", so it runs even after an earlier one failed.
        // Swapping the operands would skip the remaining files. A false result can therefore leave
        // some of the files written.
        ok = save(base + ".jpg", encodeJpg(colorOf(atlas), 90)) && ok;
        ok = save(base + ".png", encodePng(alphaOf(atlas))) && ok;
    } else {
        // The mixing setting matters for this single image only; the mask of the other branch is
        // encoded without it.
        ok = save(base + ".png", encodePng(atlas, settings.mixing)) && ok;
    }
    ok = core::OFileSystem::saveFile(base + ".xml", core::OFileSystem::DATATYPE_STRING,
                                     platform::amf::Value(AtlasXML::toString(xml)), core::OFileSystem::DIR_CACHE) &&
         ok;
    return ok;
}

}  // namespace engine::textures
