/*
 * Finds a font file for a family and style through fontconfig, opens it through SDL_ttf, and
 * measures and draws lines of text with it. One process-wide cache holds the resolved faces, the
 * open fonts and the chain that follows a font; get() fills these in, and measure() and
 * renderLine() read the chain back by font pointer. Both cut a line into runs by the same rule, so
 * a measured width agrees with what is drawn. A font must therefore come from get() first, or text
 * is drawn by that font alone. The cache has no locking.
 */
#include "platform/display/DeviceFonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <optional>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/TextLayout.h"
#include "platform/runtime/LateLibrary.h"

namespace platform::display {

namespace {

// SDL_ttf's entry points, opened with the library (and the shaping library it
// pulls in) when a device font is first needed. Every call but Init has a
// font, so the library is open.
#define KESTRUNE_TTF_ENTRIES(X, P)                                                                        \
    X(P, Init) X(P, Quit) X(P, OpenFontIndex) X(P, CloseFont) X(P, GetFontStyle) X(P, SetFontStyle)              \
    X(P, GlyphIsProvided32) X(P, SizeUTF8) X(P, RenderUTF8_Blended) X(P, FontLineSkip) X(P, FontHeight)          \
    X(P, FontAscent)

// The same entry list declares these fields and names the symbols to load, so a new SDL_ttf call
// is added to the list and nowhere else.
struct Ttf {
    KESTRUNE_TTF_ENTRIES(KESTRUNE_LATE_FIELD, TTF_)
};

// Null, logged once, when SDL_ttf cannot be opened.
const Ttf* ttf() {
    return KESTRUNE_LATE_LOAD(Ttf, KESTRUNE_TTF_ENTRIES, TTF_, "libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so");
}

// One resolved font file. The index picks a face inside a collection file; the synthetic flags say
// that the file lacks the style asked for and SDL_ttf has to imitate it.
struct Face {
    std::string family;
    std::string path;
    int index = 0;
    bool syntheticBold = false;
    bool syntheticItalic = false;
};

// The families every chain ends with: Latin and Cyrillic, then Japanese and Korean.
constexpr const char* kFallbackFamilies[] = {"DejaVu Sans", "Droid Sans Fallback"};

std::string aliasOf(std::string_view family) {
    if (family == "Arial Unicode MS") return "DejaVu Sans";
    if (family == "Verdana") return "DejaVu Sans";
    // "sans-serif" is a generic name that fontconfig resolves itself, and face() exempts it from
    // the substitution notice.
    if (family.empty()) return "sans-serif";
    return std::string(family);
}

// Asks fontconfig for the closest installed face. The answer may belong to another family, so
// callers compare the name themselves; nullopt means no match or a match without a file.
std::optional<Face> match(const std::string& family, bool bold, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Both substitutions have to run before FcFontMatch: the first applies the user's
    // configuration rules, the second fills in the properties still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return std::nullopt;
    // The strings read below belong to the found pattern, so they are copied into the face before
    // the pattern is destroyed.
    Face face;
    FcChar8* file = nullptr;
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file) face.path = reinterpret_cast<char*>(file);
    FcChar8* foundFamily = nullptr;
    if (FcPatternGetString(found, FC_FAMILY, 0, &foundFamily) == FcResultMatch && foundFamily)
        face.family = reinterpret_cast<char*>(foundFamily);
    FcPatternGetInteger(found, FC_INDEX, 0, &face.index);
    // These defaults stand when the font reports no weight or slant, so a bold or italic request
    // is then imitated.
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(found, FC_SLANT, 0, &slant);
    // A bold request answered by a regular face (80, below demibold's 180) is thickened by
    // SDL_ttf; one answered by a bold face (200) is left alone, or it would be emboldened twice.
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

class FontCache {
public:
    // Fonts are closed before Quit, since SDL_ttf must still be running to close them. A font that
    // failed to open is stored as null and skipped.
    ~FontCache() {
        for (auto& [key, font] : mFonts)
            if (font) ttf()->CloseFont(font);
        mFonts.clear();
        if (mTtfStarted) ttf()->Quit();
    }

    // Families already reported to the current notice; setFallbackNotice() empties it so that a
    // new notice hears them again.
    std::set<std::string> mNoticed;

    // Tells the notice once that the family draws with another.
    void report(const std::string& family) {
        auto it = mSubstitutes.find(family);
        // The notice is tested before the insert, so a family looked up while no notice is set is
        // not marked as told and can still be reported later.
        if (it != mSubstitutes.end() && notice() && mNoticed.insert(family).second) notice()(family, it->second);
    }

    // The returned pointer points into a map node. Later inserts do not move it, so it stays
    // usable while other faces are resolved.
    const Face* face(std::string_view family, bool bold, bool italic) {
        auto key = std::make_tuple(std::string(family), bold, italic);
        auto it = mFaces.find(key);
        if (it != mFaces.end()) {
            // A cached family is reported too, which is how a notice installed after the first
            // lookup still hears of it.
            report(std::string(family));
            return it->second ? &*it->second : nullptr;
        }
        const std::string wanted = aliasOf(family);
        // The key keeps the name as asked while the match uses the alias: "Verdana" is cached
        // under its own name, and finding DejaVu Sans for it is no substitution, so nothing is
        // reported.
        std::optional<Face> f = match(wanted, bold, italic);
        if (!f) f = match("sans-serif", bold, italic);
        // fontconfig answers with its closest font: a family of another name
        // means the wanted one is not installed.
        auto lower = [](std::string t) {
            std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
            return t;
        };
        if (f && wanted != "sans-serif" && lower(f->family) != lower(wanted)) {
            // emplace keeps the first entry, so if bold and regular resolve to different families,
            // the one found first is the one reported.
            mSubstitutes.emplace(std::string(family), f->family);
            report(std::string(family));
        }
        // A failed lookup is stored as an empty optional, so fontconfig is not asked again for the
        // same family and style.
        auto& slot = mFaces[key];
        slot = f;
        return slot ? &*slot : nullptr;
    }

    // The faces that draw what the family's own face lacks, in turn.
    const std::vector<Face>& fallbacks(std::string_view family, bool bold, bool italic) {
        auto key = std::make_tuple(std::string(family), bold, italic);
        auto it = mFallbacks.find(key);
        if (it != mFallbacks.end()) return it->second;
        // The reference stays good through the face() call below, which inserts into another map.
        std::vector<Face>& list = mFallbacks[key];
        const Face* own = face(family, bold, italic);
        for (const char* name : kFallbackFamilies) {
            std::optional<Face> f = match(name, bold, italic);
            if (!f) continue;
            // fontconfig may answer two names with one file, so duplicates are judged by path and
            // index. If the family itself is DejaVu Sans, that entry is dropped and the list holds
            // at most Droid Sans Fallback.
            const auto same = [&](const Face& o) { return o.path == f->path && o.index == f->index; };
            if ((own && same(*own)) || std::any_of(list.begin(), list.end(), same)) continue;
            list.push_back(*f);
        }
        return list;
    }

    // The fonts after each font in its chain, as the last get() set them up.
    std::map<TTF_Font*, std::vector<TTF_Font*>> chains;

    // Starts SDL_ttf on first use and returns the open font, or null if the library or the file
    // cannot be opened. A failed start is tried again on the next call.
    TTF_Font* font(const Face& face, int size) {
        if (!mTtfStarted) {
            if (!ttf() || ttf()->Init() != 0) return nullptr;
            mTtfStarted = true;
        }
        // The style is not part of the key: regular and synthetic bold of one file and size share
        // one open font, so get() sets the style on each call.
        auto key = std::make_tuple(face.path, face.index, size);
        auto it = mFonts.find(key);
        if (it != mFonts.end()) return it->second;
        // Autoscaling walks through sizes; keep the number of open fonts bounded.
        if (mFonts.size() >= 96) {
            for (auto& [k, f] : mFonts)
                if (f) ttf()->CloseFont(f);
            mFonts.clear();
            chains.clear();
        }
        TTF_Font* f = ttf()->OpenFontIndex(face.path.c_str(), size, face.index);
        // A null result is kept as well, so a file that fails to open is not tried again until the
        // cache is emptied.
        mFonts[key] = f;
        return f;
    }

private:
    bool mTtfStarted = false;
    std::map<std::string, std::string> mSubstitutes;
    std::map<std::tuple<std::string, bool, bool>, std::optional<Face>> mFaces;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> mFonts;
    std::map<std::tuple<std::string, bool, bool>, std::vector<Face>> mFallbacks;
};

FontCache& cache() {
    static FontCache c;
    return c;
}

}  // namespace

namespace {

int styleOf(const Face& face) {
    int style = TTF_STYLE_NORMAL;
    if (face.syntheticBold) style |= TTF_STYLE_BOLD;
    if (face.syntheticItalic) style |= TTF_STYLE_ITALIC;
    return style;
}

// SDL_ttf drops its cached glyphs when the style changes, so the style is set only when it
// differs.
void setStyle(TTF_Font* font, const Face& face) {
    if (ttf()->GetFontStyle(font) != styleOf(face)) ttf()->SetFontStyle(font, styleOf(face));
}

// A piece of a line drawn by one font of the chain.
struct Run {
    TTF_Font* font;
    std::string text;
};

// The line cut where the font that has the glyph changes: each character
// goes to the first font of the chain that has it, or to the first font
// when none does.
std::vector<Run> runs(TTF_Font* font, std::string_view text) {
    std::vector<Run> out;
    auto it = cache().chains.find(font);
    // A font without a chain draws the whole line itself, missing glyphs included.
    if (it == cache().chains.end() || it->second.empty()) {
        out.push_back({font, std::string(text)});
        return out;
    }
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        // nextCodePoint() moves pos past the character, so start to pos is its bytes in the text.
        const std::uint32_t cp = TextLayout::nextCodePoint(text, pos);
        TTF_Font* with = font;
        if (!ttf()->GlyphIsProvided32(font, cp)) {
            for (TTF_Font* f : it->second)
                if (ttf()->GlyphIsProvided32(f, cp)) {
                    with = f;
                    break;
                }
        }
        // A space stays with the run it is in.
        if (cp == ' ' && !out.empty()) with = out.back().font;
        if (out.empty() || out.back().font != with) out.push_back({with, {}});
        out.back().text.append(text.substr(start, pos - start));
    }
    return out;
}

// A string that cannot be measured counts as zero wide, so the runs after it move up instead of
// the line failing.
int width(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    return ttf()->SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

void drawRun(TTF_Font* font, const std::string& s, Bitmap& target, int x, int y) {
    SDL_Surface* surface = ttf()->RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return;
    SDL_LockSurface(argb);
    for (int row = 0; row < argb->h; ++row) {
        // Pixels outside the target are skipped one by one, so a line may start at negative
        // coordinates or run past the edge.
        int ty = y + row;
        if (ty < 0 || ty >= target.height()) continue;
        // Rows are stepped by pitch, in bytes, because a surface row can be longer than its
        // pixels.
        const Uint32* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + row * argb->pitch);
        for (int col = 0; col < argb->w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= target.width()) continue;
            Uint8 a = static_cast<Uint8>(src[col] >> 24);
            std::uint8_t* d = target.pixel(tx, ty);
            // The text is rendered in white, so alpha alone is the coverage, and writing it to all
            // four bytes gives premultiplied white. Keeping the larger value stops overlapping
            // glyph edges from adding up.
            if (a > d[3]) d[0] = d[1] = d[2] = d[3] = a;
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

}  // namespace

TTF_Font* DeviceFonts::get(std::string_view family, int pixelSize, bool bold, bool italic) {
    const Face* face = cache().face(family, bold, italic);
    if (!face) return nullptr;
    // A size of 0 or less becomes 1, and 5000 becomes 2048.
    const int size = std::clamp(pixelSize, 1, 2048);
    TTF_Font* font = cache().font(*face, size);
    if (!font) return nullptr;
    setStyle(font, *face);
    std::vector<TTF_Font*> chain;
    for (const Face& other : cache().fallbacks(family, bold, italic)) {
        TTF_Font* f = cache().font(other, size);
        // A fallback that cannot be opened is left out, so the chain holds no null pointers.
        if (!f) continue;
        setStyle(f, other);
        chain.push_back(f);
    }
    // Opening a fallback may have closed every font: start again with an empty cache.
    if (cache().font(*face, size) != font) return get(family, pixelSize, bold, italic);
    cache().chains[font] = std::move(chain);
    return font;
}

// Asks fontconfig alone and opens no font, so it works without SDL_ttf. It can trigger the
// fallback notice, as get() does.
std::string DeviceFonts::resolvePath(std::string_view family, bool bold, bool italic) {
    const Face* face = cache().face(family, bold, italic);
    return face ? face->path : std::string();
}

double DeviceFonts::measure(TTF_Font* font, std::string_view text) {
    if (!font || text.empty()) return 0;
    double w = 0;
    for (const Run& run : runs(font, text)) w += width(run.font, run.text);
    return w;
}

// Taken from the first font alone; a taller fallback in the chain does not raise the line.
int DeviceFonts::lineHeight(TTF_Font* font) {
    return font ? std::max(ttf()->FontLineSkip(font), ttf()->FontHeight(font)) : 0;
}

void DeviceFonts::renderLine(TTF_Font* font, std::string_view text, Bitmap& target, int x, int y) {
    if (!font || text.empty()) return;
    // Every run sits on the first font's baseline.
    const int ascent = ttf()->FontAscent(font);
    for (const Run& run : runs(font, text)) {
        // With a first ascent of 20 and a fallback ascent of 17, the fallback run is drawn 3
        // pixels lower, which puts both on one baseline.
        drawRun(run.font, run.text, target, x, y + ascent - ttf()->FontAscent(run.font));
        x += width(run.font, run.text);
    }
}

// An empty function turns reporting off. The new notice hears of a missing family at its next
// lookup, not at once.
void DeviceFonts::setFallbackNotice(FallbackNotice n) {
    notice() = std::move(n);
    cache().mNoticed.clear();
}

}  // namespace platform::display
