#include "platform/display/DeviceFonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <optional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/display/Bitmap.h"

namespace platform::display {

namespace {

struct Face {
    std::string family;
    std::string path;
    int index = 0;
    bool syntheticBold = false;
    bool syntheticItalic = false;
};

std::string aliasOf(std::string_view family) {
    if (family == "Arial Unicode MS") return "Droid Sans Fallback";
    if (family == "Verdana") return "DejaVu Sans";
    if (family.empty()) return "sans-serif";
    return std::string(family);
}

std::optional<Face> match(const std::string& family, bool bold, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return std::nullopt;
    Face face;
    FcChar8* file = nullptr;
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file) face.path = reinterpret_cast<char*>(file);
    FcChar8* foundFamily = nullptr;
    if (FcPatternGetString(found, FC_FAMILY, 0, &foundFamily) == FcResultMatch && foundFamily)
        face.family = reinterpret_cast<char*>(foundFamily);
    FcPatternGetInteger(found, FC_INDEX, 0, &face.index);
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(found, FC_SLANT, 0, &slant);
    face.syntheticBold = bold && weight < FC_WEIGHT_DEMIBOLD;
    face.syntheticItalic = italic && slant == FC_SLANT_ROMAN;
    FcPatternDestroy(found);
    if (face.path.empty()) return std::nullopt;
    return face;
}

DeviceFonts::FallbackNotice& notice() {
    static DeviceFonts::FallbackNotice n;
    return n;
}

// What each open font was asked for, so that a font of the same size can
// stand in for glyphs it lacks.
struct Request {
    int size;
    bool bold;
    bool italic;
};
std::map<TTF_Font*, Request>& requests() {
    static std::map<TTF_Font*, Request> r;
    return r;
}

class FontCache {
public:
    ~FontCache() {
        for (auto& [key, font] : mFonts)
            if (font) TTF_CloseFont(font);
        mFonts.clear();
        if (mTtfStarted) TTF_Quit();
    }

    std::set<std::string> mNoticed;

    const Face* face(std::string_view family, bool bold, bool italic) {
        auto key = std::make_tuple(std::string(family), bold, italic);
        auto it = mFaces.find(key);
        if (it != mFaces.end()) return it->second ? &*it->second : nullptr;
        const std::string wanted = aliasOf(family);
        std::optional<Face> f = match(wanted, bold, italic);
        if (!f) f = match("sans-serif", bold, italic);
        // fontconfig answers with its closest font: a family of another name
        // means the wanted one is not installed.
        auto lower = [](std::string t) {
            std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
            return t;
        };
        if (f && wanted != "sans-serif" && lower(f->family) != lower(wanted) && notice() &&
            mNoticed.insert(std::string(family)).second)
            notice()(std::string(family), f->family);
        auto& slot = mFaces[key];
        slot = f;
        return slot ? &*slot : nullptr;
    }

    TTF_Font* font(const Face& face, int size) {
        if (!mTtfStarted) {
            if (TTF_Init() != 0) return nullptr;
            mTtfStarted = true;
        }
        auto key = std::make_tuple(face.path, face.index, size);
        auto it = mFonts.find(key);
        if (it != mFonts.end()) return it->second;
        // Autoscaling walks through sizes; keep the number of open fonts bounded.
        if (mFonts.size() >= 96) {
            for (auto& [k, f] : mFonts)
                if (f) TTF_CloseFont(f);
            mFonts.clear();
            requests().clear();
        }
        TTF_Font* f = TTF_OpenFontIndex(face.path.c_str(), size, face.index);
        mFonts[key] = f;
        return f;
    }

private:
    bool mTtfStarted = false;
    std::map<std::tuple<std::string, bool, bool>, std::optional<Face>> mFaces;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> mFonts;
};

FontCache& cache() {
    static FontCache c;
    return c;
}

// Families tried, in order, for a glyph the asked font does not have.
constexpr const char* kFallbacks[] = {"DejaVu Sans", "Droid Sans Fallback"};

struct Run {
    TTF_Font* font;
    std::string text;
};

std::uint32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 0;
    std::uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    ++i;
    for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

// The text cut into runs of one font each: the asked font where it has the
// glyph, else the first fallback that has it.
std::vector<Run> runsOf(TTF_Font* font, std::string_view text) {
    std::vector<Run> runs;
    auto it = requests().find(font);
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        const std::uint32_t cp = nextCodePoint(text, i);
        TTF_Font* use = font;
        if (cp > 0x20 && it != requests().end() && !TTF_GlyphIsProvided32(font, cp)) {
            for (const char* family : kFallbacks) {
                TTF_Font* other = DeviceFonts::get(family, it->second.size, it->second.bold, it->second.italic);
                if (other && other != font && TTF_GlyphIsProvided32(other, cp)) {
                    use = other;
                    break;
                }
            }
        }
        if (runs.empty() || runs.back().font != use) runs.push_back({use, {}});
        runs.back().text.append(text.substr(start, i - start));
    }
    return runs;
}

double runWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace

TTF_Font* DeviceFonts::get(std::string_view family, int pixelSize, bool bold, bool italic) {
    const Face* face = cache().face(family, bold, italic);
    if (!face) return nullptr;
    TTF_Font* font = cache().font(*face, std::clamp(pixelSize, 1, 2048));
    if (!font) return nullptr;
    int style = TTF_STYLE_NORMAL;
    if (face->syntheticBold) style |= TTF_STYLE_BOLD;
    if (face->syntheticItalic) style |= TTF_STYLE_ITALIC;
    if (TTF_GetFontStyle(font) != style) TTF_SetFontStyle(font, style);
    requests()[font] = {std::clamp(pixelSize, 1, 2048), bold, italic};
    return font;
}

std::string DeviceFonts::resolvePath(std::string_view family, bool bold, bool italic) {
    const Face* face = cache().face(family, bold, italic);
    return face ? face->path : std::string();
}

double DeviceFonts::measure(TTF_Font* font, std::string_view text) {
    if (!font || text.empty()) return 0;
    double w = 0;
    for (const Run& run : runsOf(font, text)) w += runWidth(run.font, run.text);
    return w;
}

int DeviceFonts::lineHeight(TTF_Font* font) { return font ? std::max(TTF_FontLineSkip(font), TTF_FontHeight(font)) : 0; }

void DeviceFonts::renderLine(TTF_Font* font, std::string_view text, Bitmap& target, int x, int y) {
    if (!font || text.empty()) return;
    auto runs = runsOf(font, text);
    if (runs.size() > 1 || (runs.size() == 1 && runs[0].font != font)) {
        // Each run on the asked font's baseline.
        const int ascent = TTF_FontAscent(font);
        double at = x;
        for (const Run& run : runs) {
            renderLine(run.font, run.text, target, static_cast<int>(at), y + ascent - TTF_FontAscent(run.font));
            at += runWidth(run.font, run.text);
        }
        return;
    }
    std::string s(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return;
    SDL_LockSurface(argb);
    for (int row = 0; row < argb->h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= target.height()) continue;
        const Uint32* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + row * argb->pitch);
        for (int col = 0; col < argb->w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= target.width()) continue;
            Uint8 a = static_cast<Uint8>(src[col] >> 24);
            std::uint8_t* d = target.pixel(tx, ty);
            if (a > d[3]) d[0] = d[1] = d[2] = d[3] = a;
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

void DeviceFonts::setFallbackNotice(FallbackNotice n) { notice() = std::move(n); }

}  // namespace platform::display
