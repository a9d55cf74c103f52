/*
 * Checks a shown screen in two stages over one list of drawn elements. Walker goes through the
 * stage in drawing order and notes the visible leaves with their bounds in stage pixels, and
 * checkLayout() first judges them by geometry: stage edges, text boxes and panels, with
 * checkNative() looking at a native dialog. If the root shows texts, it then renders the stage up
 * to three times, with the texts or the elements over them hidden, and compares pixels for
 * contrast and cover. Visibility is changed for these renders and put back afterwards, so the tree
 * must not be altered meanwhile.
 */
#include "support/LayoutCheck.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>

#include "platform/display/Bitmap.h"
#include "platform/display/Button.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/NativeSprite.h"
#include "platform/display/NativeTextField.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace kestrune::test {

namespace {

using platform::display::Bitmap;
using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::Rectangle;
using platform::display::TextField;

constexpr double kEdge = 2.0;     // pixels an element may stray past an edge (rounding at large scales)
constexpr int kInkDifference = 32;  // a channel step that counts as drawn ink
constexpr int kMinInk = 4;          // pixels of ink a shown text has at least

// The place in Walker::drawn is the drawing order, so an entry with a higher index lies on top.
// The pointers are borrowed and hold just as long as the tree is unchanged.
struct Drawn {
    DisplayObject* object;
    Rectangle bounds;  // stage pixels, clipped
    bool inRoot;
    bool mayLeave;
    bool cut = false;  // partly hidden by a clip (scrolled content at its edge)
    const DisplayObject* scroller = nullptr;  // the scrolling content it belongs to
};

bool listed(const std::vector<const DisplayObject*>& list, const DisplayObject* o) {
    return std::find(list.begin(), list.end(), o) != list.end();
}

std::string className(const DisplayObject* o) {
    int status = 0;
    // The demangled name comes from malloc and must be freed; free() accepts the null left by a
    // failure, in which case the mangled name is used. The cut after the last "::" turns
    // a::b::Image into Image.
    char* name = abi::__cxa_demangle(typeid(*o).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(*o).name();
    std::free(name);
    const auto colon = out.rfind("::");
    return colon == std::string::npos ? out : out.substr(colon + 2);
}

std::string shortText(const std::string& s) {
    std::string out;
    for (char c : s) out += c == '\n' ? ' ' : c;
    return out.size() > 40 ? out.substr(0, 40) + "..." : out;
}

bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::string w;
    for (char c : s) {
        if (c == ' ' || c == '\n' || c == '\t') {
            if (!w.empty()) out.push_back(w);
            w.clear();
        } else {
            w += c;
        }
    }
    if (!w.empty()) out.push_back(w);
    return out;
}

// A piece of a line that is not a whole word of the text: a word broken across lines.
std::string brokenWord(const std::string& text, const platform::display::TextLayout::Result& layout) {
    if (layout.lines.size() < 2) return {};
    // Japanese breaks between any characters.
    for (unsigned char c : text)
        if (c >= 0xE3 && c <= 0xE9) return {};
    // Here the text has no byte from 0xE3 to 0xE9, the UTF-8 lead bytes of U+3000 to U+9FFF; one
    // such character exempts the whole text. "Play again" laid out as "Play aga" and "in" returns
    // "aga", which is not among the words "Play" and "again".
    const std::vector<std::string> all = words(text);
    for (const auto& line : layout.lines)
        for (const auto& piece : words(line.text))
            if (std::find(all.begin(), all.end(), piece) == all.end()) return piece;
    return {};
}

// Numbers, times and prices are never meant to wrap.
bool hasLetters(const std::string& s) {
    // "12:30" has no letters, but a byte from 0x80 up counts as one, so text in other scripts may
    // wrap. The cast matters because isalpha is undefined for negative char values.
    return std::any_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalpha(u) || u >= 0x80;
    });
}

// Clip, root membership, leave to stray and scroller are passed down by value, so what an element
// sets reaches its subtree but not its siblings.
class Walker {
public:
    explicit Walker(const LayoutScene& s) : scene(s) {}

    void walk(DisplayObject* o, std::optional<Rectangle> clip, bool inRoot, bool mayLeave,
              const DisplayObject* scroller = nullptr) {
        if (!o->visible() || !o->hasVisibleArea()) return;
        if (listed(scene.skip, o)) return;
        inRoot = inRoot || o == scene.root;
        mayLeave = mayLeave || listed(scene.mayLeaveStage, o);
        // The outermost listed ancestor wins, so the contents of one scrolling area share one
        // scroller for the comparison in checkLayout().
        if (!scroller && listed(scene.mayPassUnder, o)) scroller = o;
        if (auto* sprite = dynamic_cast<platform::display::Sprite*>(o); sprite && sprite->clipRect()) {
            // The clip rectangle is in the sprite's own coordinates and must be brought to stage
            // pixels before it meets the outer clip. Clips from 0 to 100 and from 50 to 200 leave
            // 50 to 100; if nothing is left, the subtree is not shown.
            Rectangle r = sprite->getTransformationMatrix(scene.stage).transformBounds(*sprite->clipRect());
            clip = clip ? clip->intersection(r) : r;
            if (clip->isEmpty()) return;
        }
        // Noted before the container branch returns, because a button that is a container would
        // otherwise be seen just through its children.
        if (inRoot && dynamic_cast<platform::display::Button*>(o)) {
            Rectangle b = o->getBounds(scene.stage);
            if (clip) b = b.intersection(*clip);
            if (!b.isEmpty()) buttons.push_back({o, b});
        }
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(o)) {
            for (int i = 0; i < c->numChildren(); ++i)
                walk(c->getChildAt(i).get(), clip, inRoot, mayLeave, scroller);
            return;
        }
        Rectangle b;
        if (auto* t = dynamic_cast<TextField*>(o)) {
            if (blank(t->text())) return;
            // The bounds of the laid-out text, not of its box, so that empty margins neither stray
            // off the stage nor count as covered.
            b = t->getTransformationMatrix(scene.stage).transformBounds(t->textBounds());
        } else {
            b = o->getBounds(scene.stage);
        }
        const Rectangle whole = b;
        if (clip) b = b.intersection(*clip);
        if (b.isEmpty()) return;
        const bool cut = b.width < whole.width - 1 || b.height < whole.height - 1;
        drawn.push_back({o, b, inRoot, mayLeave, cut, scroller});
    }

    const LayoutScene& scene;
    std::vector<Drawn> drawn;
    std::vector<std::pair<DisplayObject*, Rectangle>> buttons;  // shown buttons of the root, stage pixels
};

double luminance(std::uint32_t argb) {
    // Relative luminance as WCAG defines it for sRGB, from 0 for black to 1 for white; alpha is
    // ignored. The table converts the 256 channel values once, since this runs twice per ink
    // pixel.
    static const auto table = [] {
        std::array<double, 256> t{};
        for (int v = 0; v < 256; ++v) {
            const double c = v / 255.0;
            t[v] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return 0.2126 * table[(argb >> 16) & 0xFF] + 0.7152 * table[(argb >> 8) & 0xFF] + 0.0722 * table[argb & 0xFF];
}

int difference(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    // The largest step among blue, green and red; stopping at 16 leaves alpha out. 0x102030
    // against 0x104030 gives 32, which is not above kInkDifference and so is no ink.
    for (int shift = 0; shift <= 16; shift += 8)
        d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return d;
}

// Drawn pixels: opaque over the stage's clear colour, so straight colour is the colour seen.
std::uint32_t seen(const Bitmap& b, int x, int y) { return b.getPixelPremultiplied(x, y) | 0xFF000000u; }

struct Area {
    int x0, y0, x1, y1;
};
Area pixels(const Rectangle& r, const Bitmap& b) {
    // Rounds outward and crops to the bitmap, with x1 and y1 exclusive: x 10.4 and width 5 give 10
    // to 16. A rectangle beyond the bitmap ends before it starts, so loops over it do nothing.
    return {std::max(0, int(std::floor(r.x))), std::max(0, int(std::floor(r.y))),
            std::min(b.width(), int(std::ceil(r.right()))), std::min(b.height(), int(std::ceil(r.bottom())))};
}

int changedPixels(const Bitmap& a, const Bitmap& b, const Rectangle& r) {
    const Area p = pixels(r, a);
    int n = 0;
    for (int y = p.y0; y < p.y1; ++y)
        for (int x = p.x0; x < p.x1; ++x) n += difference(seen(a, x, y), seen(b, x, y)) > kInkDifference;
    return n;
}

std::string fmt(double v) {
    // Three significant digits, so 12.345 prints as 12.3 and 1080 as 1.08e+03.
    std::ostringstream s;
    s.precision(3);
    s << v;
    return s.str();
}

}  // namespace

double contrastRatio(std::uint32_t a, std::uint32_t b) {
    // The order of the colours does not matter. The result runs from 1 for equal luminance to 1.05
    // / 0.05 = 21 for black on white.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

// The drawn parts of a native dialog, in stage pixels (the overlay lies at the stage's origin).
void walkNative(const platform::display::NativeObject* o, const std::string& path,
                std::vector<std::pair<const platform::display::NativeObject*, std::string>>& out) {
    // A hidden or fully transparent part takes its children with it. Parts are listed parents
    // first, and one without a name shares its parent's path.
    if (!o || !o->visible() || o->alpha() <= 0) return;
    const std::string name = path + (o->name().empty() ? std::string() : "/" + o->name());
    out.push_back({o, name});
    if (auto* sprite = dynamic_cast<const platform::display::NativeSprite*>(o))
        for (int i = 0; i < sprite->numChildren(); ++i) walkNative(sprite->getChildAt(i).get(), name, out);
}

void checkNative(const LayoutScene& scene, std::vector<LayoutFault>& faults,
                 const std::function<std::string(const DisplayObject*)>& nameOf) {
    const double W = scene.stage->stageWidth(), H = scene.stage->stageHeight();
    std::vector<std::pair<const platform::display::NativeObject*, std::string>> parts;
    walkNative(scene.native, "native", parts);
    for (const auto& [o, path] : parts) {
        const Rectangle b = o->getBounds(nullptr);
        if (b.isEmpty()) continue;
        const auto* text = dynamic_cast<const platform::display::NativeTextField*>(o);
        const std::string name = text ? path + " text '" + shortText(text->text()) + "'" : path;
        if (b.x < -kEdge || b.y < -kEdge || b.right() > W + kEdge || b.bottom() > H + kEdge)
            faults.push_back({name, "inside the stage",
                              "at " + fmt(b.x) + "," + fmt(b.y) + " size " + fmt(b.width) + "x" + fmt(b.height) +
                                  " on a " + fmt(W) + "x" + fmt(H) + " stage"});
        if (text && !blank(text->text()) &&
            (text->textHeight() > text->height() + 1 || text->textWidth() > text->width() + 1))
            faults.push_back({name, "text fits its box",
                              "needs " + fmt(text->textWidth()) + "x" + fmt(text->textHeight()) + " in a " +
                                  fmt(text->width()) + "x" + fmt(text->height()) + " box"});
        // The dim over the whole stage is meant to lie over everything.
        const bool coversStage = b.x <= kEdge && b.y <= kEdge && b.right() >= W - kEdge && b.bottom() >= H - kEdge;
        if (coversStage) continue;
        for (const DisplayObject* clear : scene.keepClear) {
            if (!clear || !clear->visible()) continue;
            const Rectangle over = b.intersection(clear->getBounds(scene.stage));
            if (over.width >= kEdge && over.height >= kEdge)
                faults.push_back({name, "leaves the title clear",
                                  "lies " + fmt(over.height) + " px over " + nameOf(clear)});
        }
    }
}

}  // namespace

std::vector<LayoutFault> checkLayout(const LayoutScene& scene) {
    std::vector<LayoutFault> faults;
    if (!scene.stage || !scene.root) return {{"scene", "setup", "no stage or no root"}};
    Walker w(scene);
    // Starts at the stage, not at the root, so that elements outside the root drawn over its texts
    // are found. No first clip is given, since cropping to the stage would hide what strays off
    // it.
    w.walk(scene.stage, std::nullopt, false, false);

    // Tries the scene's own name, then the text, then the class under the nearest named ancestor:
    // an unnamed Image inside an unnamed sprite of "footer" becomes "footer/Image".
    auto nameOf = [&](const DisplayObject* o) {
        if (scene.name) {
            std::string n = scene.name(o);
            if (!n.empty()) return n;
        }
        if (auto* t = dynamic_cast<const TextField*>(o)) return "text '" + shortText(t->text()) + "'";
        std::string path = className(o);
        for (const DisplayObject* p = o->parent(); p && p != scene.stage; p = p->parent()) {
            std::string n = scene.name ? scene.name(p) : std::string();
            if (n.empty()) n = p->name();
            if (!n.empty()) return n + "/" + path;
        }
        return path;
    };

    const double W = scene.stage->stageWidth(), H = scene.stage->stageHeight();
    std::vector<std::size_t> texts;
    for (std::size_t i = 0; i < w.drawn.size(); ++i) {
        const Drawn& d = w.drawn[i];
        if (!d.inRoot) continue;
        auto* text = dynamic_cast<TextField*>(d.object);
        if (text) texts.push_back(i);
        const Rectangle& b = d.bounds;
        // A background may bleed past the edges as long as it reaches all four: at full height on
        // a 640 wide stage, -20 to 660 is accepted and -20 to 600 is not.
        const bool coversStage = b.x <= kEdge && b.y <= kEdge && b.right() >= W - kEdge && b.bottom() >= H - kEdge;
        if (!d.mayLeave && !coversStage &&
            (b.x < -kEdge || b.y < -kEdge || b.right() > W + kEdge || b.bottom() > H + kEdge))
            faults.push_back({nameOf(d.object), "inside the stage",
                              "at " + fmt(b.x) + "," + fmt(b.y) + " size " + fmt(b.width) + "x" + fmt(b.height) +
                                  " on a " + fmt(W) + "x" + fmt(H) + " stage"});
        if (!text) continue;
        Rectangle box = text->getBounds(text);
        const auto& layout = text->layout();
        // Lines asked for by the text itself: "A\nB" has two, so a third line comes from wrapping.
        // The tests below form one chain, which gives a text one box fault at most.
        const std::size_t paragraphs = std::count(text->text().begin(), text->text().end(), '\n') + 1;
        if (!platform::display::TextLayout::fits(layout, box.width, box.height))
            faults.push_back({nameOf(d.object), "text fits its box",
                              "needs " + fmt(layout.maxLineWidth) + "x" + fmt(layout.totalHeight) + " in a " +
                                  fmt(box.width) + "x" + fmt(box.height) + " box"});
        else if (const std::string broken = brokenWord(text->text(), layout); !broken.empty())
            faults.push_back({nameOf(d.object), "text fits its box", "breaks the word '" + broken + "'"});
        else if (layout.lines.size() > paragraphs && !hasLetters(text->text()))
            faults.push_back({nameOf(d.object), "text fits its box",
                              "a number wraps onto " + std::to_string(layout.lines.size()) + " lines"});
        else if (layout.lines.size() > paragraphs && box.height > 0 && box.height < 2 * text->lineHeight())
            faults.push_back({nameOf(d.object), "text fits its box",
                              "wraps onto " + std::to_string(layout.lines.size()) + " lines in a one-line box"});
    }
    for (const LayoutPanel& p : scene.panels) {
        if (!p.panel || !p.panel->visible()) continue;
        const Rectangle frame = p.panel->getBounds(scene.stage);
        const std::string panelName = p.panel->name().empty() ? nameOf(p.panel) : p.panel->name();
        for (const auto& [button, b] : w.buttons) {
            const Rectangle over = b.intersection(frame);
            const bool overIt = over.width >= kEdge && over.height >= kEdge;
            // A panel that need not hold the buttons is compared just with those that overlap it,
            // so a button placed apart from it is accepted.
            if (!p.holdsEveryButton && !overIt) continue;
            // With a frame from 100 to 500, a right edge at 502 is still inside and one at 503 is
            // not; that button straddles the right edge.
            const bool inside = b.x >= frame.x - kEdge && b.y >= frame.y - kEdge && b.right() <= frame.right() + kEdge &&
                                b.bottom() <= frame.bottom() + kEdge;
            if (inside) continue;
            std::string side;
            if (b.x < frame.x - kEdge) side += " left";
            if (b.y < frame.y - kEdge) side += " top";
            if (b.right() > frame.right() + kEdge) side += " right";
            if (b.bottom() > frame.bottom() + kEdge) side += " bottom";
            faults.push_back({nameOf(button), "inside its panel",
                              std::string(overIt ? "straddles" : "lies off") + " the" + side + " edge of " + panelName + " (" + fmt(b.x) + "," + fmt(b.y) + " " + fmt(b.width) + "x" +
                                  fmt(b.height) + " against " + fmt(frame.x) + "," + fmt(frame.y) + " " +
                                  fmt(frame.width) + "x" + fmt(frame.height) + ")"});
        }
    }
    if (scene.native) checkNative(scene, faults, nameOf);
    // The checks above need no render; the captures below serve the texts alone.
    if (texts.empty()) return faults;

    // Renders: as shown, and without the checked texts.
    const Bitmap shown = scene.stage->capture();
    // Hides the checked texts together, so where the two renders differ there is text ink. Walker
    // collects visible objects only, so showing the texts again restores the former state.
    for (std::size_t i : texts) w.drawn[i].object->setVisible(false);
    const Bitmap bare = scene.stage->capture();
    for (std::size_t i : texts) w.drawn[i].object->setVisible(true);
    if (shown.empty() || bare.empty()) {
        faults.push_back({"stage", "setup", "no render"});
        return faults;
    }

    // Elements drawn after a text over its ink: one more render without all of them.
    std::vector<std::vector<std::size_t>> coverers(w.drawn.size());
    bool anyCoverer = false;
    for (std::size_t i : texts)
        for (std::size_t j = i + 1; j < w.drawn.size(); ++j) {
            const Rectangle over = w.drawn[j].bounds.intersection(w.drawn[i].bounds);
            if (over.width < 2 || over.height < 2) continue;
            // What is drawn over a scrolling area may pass over its texts, so for such a text just
            // elements of the same scroller count as covering.
            if (w.drawn[i].scroller && w.drawn[j].scroller != w.drawn[i].scroller) continue;
            coverers[i].push_back(j);
            anyCoverer = true;
        }
    Bitmap uncovered;
    if (anyCoverer) {
        std::vector<DisplayObject*> hidden;
        for (const auto& list : coverers)
            for (std::size_t j : list)
                if (w.drawn[j].object->visible()) {
                    // An element over several texts is met more than once; the visible() test lets
                    // it be hidden and listed the first time, and hidden then names exactly what
                    // must be shown again.
                    w.drawn[j].object->setVisible(false);
                    hidden.push_back(w.drawn[j].object);
                }
        uncovered = scene.stage->capture();
        for (DisplayObject* o : hidden) o->setVisible(true);
    }

    for (std::size_t i : texts) {
        const Drawn& t = w.drawn[i];
        const Area p = pixels(t.bounds, shown);
        std::vector<double> ratios;
        for (int y = p.y0; y < p.y1; ++y)
            for (int x = p.x0; x < p.x1; ++x) {
                const std::uint32_t a = seen(shown, x, y), b = seen(bare, x, y);
                if (difference(a, b) > kInkDifference) ratios.push_back(contrastRatio(a, b));
            }
        if (static_cast<int>(ratios.size()) < kMinInk) {
            // Scrolling content may lie under what is drawn over it by design (clouds, the edge).
            // A text cut by a clip may show only the space between its lines.
            if (!t.mayLeave && !t.cut) faults.push_back({nameOf(t.object), "text contrast", "no ink shows"});
        } else {
            // Antialiased edges mix text and background and pull ratios down, so the value nine
            // tenths of the way up is judged instead of the lowest or the mean. With 200 ink
            // pixels k is 180; with the minimum of 4 it is 3, still a valid index.
            const std::size_t k = ratios.size() * 9 / 10;
            std::nth_element(ratios.begin(), ratios.begin() + k, ratios.end());
            if (ratios[k] < scene.minContrast)
                faults.push_back({nameOf(t.object), "text contrast", fmt(ratios[k]) + ":1 against what is behind it"});
        }
        if (uncovered.empty()) continue;
        for (std::size_t j : coverers[i]) {
            const Rectangle over = w.drawn[j].bounds.intersection(t.bounds);
            // An element that is transparent where it overlaps changes no pixels and is not
            // reported. uncovered lacks the coverers of all the texts together, so the count is
            // kept to the overlap with this one.
            if (changedPixels(shown, uncovered, over) >= kMinInk)
                faults.push_back({nameOf(w.drawn[j].object), "covers text", "over " + nameOf(t.object)});
        }
    }
    return faults;
}

std::string describe(const std::vector<LayoutFault>& faults, const std::string& where) {
    std::string out;
    // One line per fault, such as "menu: footer/Image: covers text (over text 'Play')", and an
    // empty string when there are none.
    for (const auto& f : faults) out += where + ": " + f.element + ": " + f.rule + " (" + f.detail + ")\n";
    return out;
}

}  // namespace kestrune::test
