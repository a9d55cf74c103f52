#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::display {
class NativeBitmap;
}
namespace platform::vector {
class Document;
class Symbol;
}  // namespace platform::vector

namespace app {

// The splash logo's pictures, drawn when the application folder is made at a
// few scales, so that the splash shows without drawing vector art. A scale's
// folder holds "logo.xml" (the document's CRC and each picture's place) and
// one PNG per picture. Elements are named by path: "LWhite", "LColor", and
// each letter "LColor/<group>/<letter>".
class LogoPictures {
public:
    static constexpr const char* DOCUMENT = "graphics/corvantisLogo.svg";

    // The scales drawn ahead, rising.
    static const std::vector<double>& scales();
    // A scale's folder in the application folder, e.g. "textures/splash@1.5x".
    static std::string folder(double scale);
    // Every element the splash shows, in the order it shows them.
    static std::vector<std::string> paths(platform::vector::Document& document);
    static std::optional<platform::vector::Symbol> element(platform::vector::Document& document,
                                                           const std::string& path);

    // Draws every element at `scale` into `folder`; `documentCrc` is the
    // document's bytes' CRC-32. False with `error` set on a failure.
    static bool write(platform::vector::Document& document, std::uint32_t documentCrc, double scale,
                      const std::filesystem::path& folder, std::string& error);

    // The pictures for a logo shown at `scale` pixels per unit: those of the
    // smallest scale drawn at or above it, when that folder's index is whole
    // and was drawn from these document bytes. Empty otherwise (logged when
    // the folder is there but does not fit).
    static std::optional<LogoPictures> open(const void* documentBytes, std::size_t size, double scale);

    // One picture placed in its parent's units, as the vector art would be;
    // null when the index has no such element or its file does not decode (logged).
    std::shared_ptr<platform::display::NativeBitmap> picture(const std::string& path) const;

private:
    struct Entry {
        std::string file;
        double x = 0, y = 0;
    };
    double mScale = 1;
    std::string mFolder;
    std::map<std::string, Entry> mEntries;
};

}  // namespace app
