/*
 * Rasterizes the logo's elements into one folder per scale and later reads them back as bitmaps
 * already placed. write() walks the list from paths(), resolves each path with element() and saves
 * PNG files, then an XML index with the document's checksum, the scale and each picture's origin.
 * open() picks a scale and accepts its index only if checksum and scale agree with the caller's
 * document; picture() then decodes one file per call. The path strings link both sides, so their
 * form must change in paths(), element() and the splash together.
 */
#include "app/LogoPictures.h"

#include <pugixml.hpp>

#include <cmath>
#include <sstream>
#include <system_error>

#include "engine/description/resourse/FileLoader.h"
#include "engine/utils/Crc32.h"
#include "engine/utils/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/NativeBitmap.h"
#include "platform/vector/Document.h"
#include "platform/vector/Symbol.h"

namespace app {

namespace {

const char* const kIndex = "logo.xml";

// Default stream formatting drops trailing zeros, so 1.5 gives "1.5" and 2 gives "2", where
// std::to_string would give "2.000000". Folder names are built from this text when writing and
// when reading, so both must use it.
std::string number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

const std::vector<double>& LogoPictures::scales() {
    // Neighbours a factor of at most 1.5 apart, so that a picture is never
    // shrunk by more than a third.
    static const std::vector<double> kScales = {0.5, 0.75, 1, 1.5, 2, 3};
    return kScales;
}

std::string LogoPictures::folder(double scale) { return "textures/splash@" + number(scale) + "x"; }

std::vector<std::string> LogoPictures::paths(platform::vector::Document& document) {
    std::vector<std::string> out;
    if (document.symbol("LWhite")) out.push_back("LWhite");
    auto color = document.symbol("LColor");
    if (!color) return out;
    out.push_back("LColor");
    // A missing group adds nothing but still uses up its number, so the indices in a path remain
    // those that childAt() takes.
    for (int g = 0; g < color->numChildren(); ++g)
        if (auto group = color->childAt(g))
            for (int i = 0; i < group->numChildren(); ++i)
                out.push_back("LColor/" + std::to_string(g) + "/" + std::to_string(i));
    return out;
}

// Walks the path one part at a time: "LColor/1/3" looks up the symbol LColor, takes its child 1,
// then that child's child 3. An empty path, a bad index or a missing child gives an empty result.
std::optional<platform::vector::Symbol> LogoPictures::element(platform::vector::Document& document,
                                                              const std::string& path) {
    std::istringstream parts(path);
    std::string part;
    if (!std::getline(parts, part, '/')) return std::nullopt;
    auto symbol = document.symbol(part);
    while (symbol && std::getline(parts, part, '/')) {
        char* end = nullptr;
        const long index = std::strtol(part.c_str(), &end, 10);
        // A non-zero *end means text was left after the digits, as in "3a"; an empty part comes
        // from a doubled slash, as in "LColor//2".
        if (part.empty() || *end || index < 0) return std::nullopt;
        symbol = symbol->childAt(static_cast<int>(index));
    }
    return symbol;
}

bool LogoPictures::write(platform::vector::Document& document, std::uint32_t documentCrc, double scale,
                         const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    // A folder that already exists is no error, so a scale can be drawn again over its old files.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return false;
    }
    pugi::xml_document index;
    auto root = index.append_child("logo");
    root.append_attribute("crc") = documentCrc;
    root.append_attribute("scale") = scale;
    int n = 0;
    for (const std::string& path : paths(document)) {
        auto symbol = element(document, path);
        if (!symbol) continue;
        auto raster = symbol->rasterize(scale);
        // The number rises only for elements that were found, so the files run 0.png, 1.png and so
        // on without gaps. The name carries no meaning; only the index ties it to a path.
        const std::string file = std::to_string(n++) + ".png";
        if (!raster.bitmap.savePng((folder / file).string())) {
            error = (folder / file).string() + ": not written";
            return false;
        }
        auto picture = root.append_child("picture");
        picture.append_attribute("path") = path.c_str();
        picture.append_attribute("file") = file.c_str();
        picture.append_attribute("x") = raster.bounds.x;
        picture.append_attribute("y") = raster.bounds.y;
    }
    // Written last, so a run that stops on a failed picture writes no index for it.
    if (!index.save_file((folder / kIndex).c_str())) {
        error = (folder / kIndex).string() + ": not written";
        return false;
    }
    return true;
}

std::optional<LogoPictures> LogoPictures::open(const void* documentBytes, std::size_t size, double scale) {
    const double* chosen = nullptr;
    // The scales rise, so the first fit is the smallest one that needs no enlarging: a 960-pixel
    // screen asks for 960 / 800 = 1.2 and gets 1.5. Above 3 nothing fits and the result is empty.
    // The small tolerance keeps a rounding error from pushing an exact match to the next scale.
    for (const double& s : scales())
        if (s >= scale - 1e-9) {
            chosen = &s;
            break;
        }
    if (!chosen) return std::nullopt;
    LogoPictures pictures;
    pictures.mScale = *chosen;
    pictures.mFolder = folder(*chosen);
    auto bytes = engine::description::resourse::FileLoader::readBytes(pictures.mFolder + "/" + kIndex);
    if (!bytes) return std::nullopt;
    pugi::xml_document index;
    const auto parsed = index.load_buffer(bytes->data(), bytes->size());
    const auto root = index.child("logo");
    if (!parsed || !root) {
        engine::utils::Log::e("Кэш логотипа повреждён: " + pictures.mFolder + "/" + kIndex);
        return std::nullopt;
    }
    // A missing scale attribute reads as 0, which matches none of the scales, so an incomplete
    // index is refused as well.
    if (root.attribute("crc").as_uint() != engine::utils::crc32Of(documentBytes, size) ||
        std::abs(root.attribute("scale").as_double() - *chosen) > 1e-9) {
        engine::utils::Log::w("Кэш логотипа нарисован с другого документа: логотип рисуется заново.");
        return std::nullopt;
    }
    for (auto picture : root.children("picture")) {
        const std::string file = picture.attribute("file").as_string();
        // A file name, nothing that leaves the folder.
        if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos ||
            file.find("..") != std::string::npos)
            continue;
        // If a path appears twice, the later entry replaces the earlier one.
        pictures.mEntries[picture.attribute("path").as_string()] =
            Entry{file, picture.attribute("x").as_double(), picture.attribute("y").as_double()};
    }
    return pictures;
}

std::shared_ptr<platform::display::NativeBitmap> LogoPictures::picture(const std::string& path) const {
    const auto found = mEntries.find(path);
    if (found == mEntries.end()) return nullptr;
    const std::string file = mFolder + "/" + found->second.file;
    auto bytes = engine::description::resourse::FileLoader::readBytes(file);
    // An unreadable file and one that does not decode both end as an empty bitmap, so a single
    // check and log line serve them.
    auto bitmap = bytes ? platform::display::Bitmap::loadFromMemory(bytes->data(), bytes->size()) : std::nullopt;
    if (!bitmap) {
        engine::utils::Log::e("Не удалось загрузить кэш логотипа: " + file);
        return nullptr;
    }
    auto shown = std::make_shared<platform::display::NativeBitmap>(
        std::make_shared<platform::display::Bitmap>(std::move(*bitmap)), true);
    shown->setX(found->second.x);
    shown->setY(found->second.y);
    // The bitmap holds mScale pixels per unit, so it is shrunk back to units: at 1.5, a picture
    // 300 pixels wide covers 200 units. The parent's own scale then brings it to screen size.
    shown->setScaleX(1 / mScale);
    shown->setScaleY(1 / mScale);
    shown->setMouseEnabled(false);
    return shown;
}

}  // namespace app
