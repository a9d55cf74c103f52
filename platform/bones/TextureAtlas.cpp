/*
 * Cuts one texture into named regions as an atlas XML describes them and hands them out by name.
 * The create overload that takes text bounds its size, parses it and passes the document to the
 * overload that takes a node, which checks, scales and cuts the SubTexture elements in file order.
 * The first fault ends the load through fail, so a caller gets a complete atlas or null with a
 * reason. The name list keeps file order while the map serves lookups, and the two are filled and
 * cleared together.
 */
#include "platform/bones/TextureAtlas.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace platform::bones {

namespace {

// A document node can hold comments or a declaration before its root, so the first child is not
// enough. With no element at all the result is a null node, which the root test in create refuses.
pugi::xml_node firstElement(const pugi::xml_node& doc) {
    for (auto c : doc.children())
        if (c.type() == pugi::node_element) return c;
    return {};
}

std::shared_ptr<TextureAtlas> fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return nullptr;
}

// A finite number, or nothing when absent; false when present but damaged.
bool readNumber(const pugi::xml_node& node, const char* attr, std::optional<double>& out) {
    // Cleared first, so an absent or damaged attribute cannot leave an earlier number behind.
    out.reset();
    auto a = node.attribute(attr);
    if (!a) return true;
    std::string_view text = a.value();
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus, so "+5" has to become "5" here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end test refuses trailing text: for "12px" the parse stops after 12 without an error.
    // The isfinite test is needed because "inf" and "nan" do parse.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

TextureAtlas::TextureAtlas(std::shared_ptr<display::Texture> texture, double scale)
    : mTexture(std::move(texture)), mScale(scale) {}

std::shared_ptr<TextureAtlas> TextureAtlas::create(std::shared_ptr<display::Texture> texture, std::string_view xml,
                                                   double scale, std::string* error) {
    if (xml.size() > kMaxBytes) return fail(error, "the atlas file is too large");
    pugi::xml_document doc;
    auto result = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        return fail(error, std::string("the atlas file is not XML: ") + result.description() + " at offset " +
                               std::to_string(result.offset));
    return create(std::move(texture), doc, scale, error);
}

std::shared_ptr<TextureAtlas> TextureAtlas::create(std::shared_ptr<display::Texture> texture,
                                                   const pugi::xml_node& xml, double scale, std::string* error) {
    if (!texture) return fail(error, "the atlas has no texture");
    if (!std::isfinite(scale) || scale <= 0) return fail(error, "the atlas scale is not positive");
    pugi::xml_node root = xml.type() == pugi::node_document ? firstElement(xml) : xml;
    if (!root || std::string_view(root.name()) != "TextureAtlas")
        return fail(error, "the atlas file has no <TextureAtlas> root");

    // Shares the pointer instead of moving it, since the limits and the cuts below still need the
    // texture.
    auto atlas = std::make_shared<TextureAtlas>(texture, scale);
    // The parent's region in its own units; regions must stay inside it.
    const double limitW = texture->nativeWidth() / texture->scale();
    const double limitH = texture->nativeHeight() / texture->scale();
    // Room for rounding in the divisions by scale: a region that ends 0.005 units past the edge
    // passes, one that ends 0.02 past it is refused.
    const double slack = 0.01;

    for (auto node : root.children("SubTexture")) {
        if (atlas->mNames.size() >= kMaxRegions) return fail(error, "the atlas has too many regions");
        std::string name = node.attribute("name").value();
        if (name.empty()) return fail(error, "a region of the atlas has no name");
        if (name.size() > kMaxNameLength) return fail(error, "a region name of the atlas is too long");
        // Without this test emplace would keep the first region while mNames listed the name
        // twice.
        if (atlas->mRegions.count(name)) return fail(error, "the atlas region '" + name + "' is defined twice");

        std::optional<double> x, y, w, h, fx, fy, fw, fh;
        if (!readNumber(node, "x", x) || !readNumber(node, "y", y) || !readNumber(node, "width", w) ||
            !readNumber(node, "height", h) || !readNumber(node, "frameX", fx) || !readNumber(node, "frameY", fy) ||
            !readNumber(node, "frameWidth", fw) || !readNumber(node, "frameHeight", fh))
            return fail(error, "the atlas region '" + name + "' has a damaged number");
        // Width and height are required, and their presence is tested before they are
        // dereferenced. A missing x or y counts as 0.
        if (!w || !h || *w <= 0 || *h <= 0) return fail(error, "the atlas region '" + name + "' has no size");
        // With a scale of 2, x="10" and width="64" become x 5 and width 32.
        display::Rectangle region{x.value_or(0) / scale, y.value_or(0) / scale, *w / scale, *h / scale};
        if (region.x < 0 || region.y < 0 || region.right() > limitW + slack || region.bottom() > limitH + slack)
            return fail(error, "the atlas region '" + name + "' lies outside the texture");

        std::optional<display::Rectangle> frame;
        // A frame counts only when both its sizes are given; frameX and frameY alone are ignored,
        // though they must still be well-formed numbers.
        if (fw && fh) {
            if (*fw <= 0 || *fh <= 0) return fail(error, "the atlas region '" + name + "' has a bad frame");
            frame = display::Rectangle{fx.value_or(0) / scale, fy.value_or(0) / scale, *fw / scale, *fh / scale};
        }
        auto sub = display::Texture::fromTexture(texture, region, frame);
        if (!sub) return fail(error, "the atlas region '" + name + "' could not be cut");
        // The name is copied here before the next line moves it into the map.
        atlas->mNames.push_back(name);
        atlas->mRegions.emplace(std::move(name), std::move(sub));
    }
    return atlas;
}

std::shared_ptr<display::Texture> TextureAtlas::getTexture(const std::string& name) const {
    auto it = mRegions.find(name);
    return it == mRegions.end() ? nullptr : it->second;
}

void TextureAtlas::dispose() {
    mRegions.clear();
    mNames.clear();
    mTexture.reset();
}

}  // namespace platform::bones
