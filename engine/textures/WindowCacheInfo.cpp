/*
 * Sorts the files of one atlas-cache folder into pairs of XML, image and mask, keyed by the number
 * in the file name, with one extra pair for the font atlas. Numbered files pass through indexOf
 * and pairAt, font files go straight to fontPair, and both share the same image and mask checks.
 * Files may be added in any order, and isValid judges completeness once all are in.
 */
#include "engine/textures/WindowCacheInfo.h"

#include "engine/errors/OError.h"

namespace engine::textures {

namespace {

std::string fileName(const std::string& url) {
    std::size_t slash = url.find_last_of('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

// The duplicate check comes before the type check, so a second image is refused whatever its type.
// The pair takes type before url, the reverse of this helper.
void setTexture(WindowCachePair& pair, const std::string& url, const std::string& type) {
    if (pair.hasTexture())
        throw OError("[WindowCacheInfo] Файл текстуры с этим индексом уже был добавлен: " + fileName(url));
    if (!WindowCachePair::isValidTextureType(type))
        throw OError("[WindowCacheInfo] В папке с текстурами лежит файл не поддерживаемого формата: " + fileName(url));
    pair.setTexture(type, url);
}

void setMask(WindowCachePair& pair, const std::string& url, const std::string& type) {
    if (pair.hasTextureMask())
        throw OError("[WindowCacheInfo] Файл маски для текстуры с этим индексом уже был добавлен: " + fileName(url));
    if (!WindowCachePair::isValidTextureType(type))
        throw OError("[WindowCacheInfo] В папке с текстурами лежит файл не поддерживаемого формата: " + fileName(url));
    pair.setTextureMask(type, url);
}

}  // namespace

WindowCacheInfo::WindowCacheInfo(std::string id, double scale, bool isHd)
    : mId(std::move(id)), mScale(scale), mIsHd(isHd) {}

// Takes the leading digits only: "cache/12_a.png" gives 12 and "007.xml" gives 7, while "a1.png"
// gives nullopt. A dot before the last slash belongs to a folder, so the name is not cut there.
std::optional<int> WindowCacheInfo::indexOf(const std::string& url) {
    std::size_t slash = url.find_last_of('/');
    std::size_t from = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = url.find_last_of('.');
    std::string name = dot == std::string::npos || dot < from ? url.substr(from) : url.substr(from, dot - from);
    if (name.empty() || name[0] < '0' || name[0] > '9') return std::nullopt;
    long value = 0;
    for (char c : name) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        // Tested after each digit, so value never passes 99999 and cannot overflow; 9999 is
        // accepted, 10000 gives nullopt.
        if (value > kMaxIndex) return std::nullopt;
    }
    return static_cast<int>(value);
}

// A new index gets a null slot from operator[], filled here so that the other methods can
// dereference each stored pair.
std::shared_ptr<WindowCachePair>& WindowCacheInfo::pairAt(int index) {
    auto& pair = mPairs[index];
    if (!pair) pair = std::make_shared<WindowCachePair>();
    return pair;
}

std::shared_ptr<WindowCachePair>& WindowCacheInfo::fontPair() {
    if (!mFontPair) mFontPair = std::make_shared<WindowCachePair>();
    return mFontPair;
}

void WindowCacheInfo::addXML(const std::string& url, bool fromAssets) {
    auto index = indexOf(url);
    if (!index) throw OError("[WindowCacheInfo] Имя XML файла должно быть в виде числа.");
    auto& pair = pairAt(*index);
    if (pair->hasXML()) throw OError("[WindowCacheInfo] Файл XML с этим индексом уже был добавлен.");
    pair->setXML(url, fromAssets);
}

void WindowCacheInfo::addTexture(const std::string& url, const std::string& type) {
    auto index = indexOf(url);
    if (!index) throw OError("[WindowCacheInfo] Имя файла текстуры должно быть в виде числа.");
    setTexture(*pairAt(*index), url, type);
}

void WindowCacheInfo::addTextureMask(const std::string& url, const std::string& type) {
    auto index = indexOf(url);
    if (!index) throw OError("[WindowCacheInfo] Имя файла текстуры должно быть в виде числа.");
    setMask(*pairAt(*index), url, type);
}

// There is one font atlas per folder, so the name needs no number and a second XML is refused.
void WindowCacheInfo::addFontXML(const std::string& url, bool fromAssets) {
    auto& pair = fontPair();
    if (pair->hasXML()) throw OError("[WindowCacheInfo] Файл XML с этим индексом уже был добавлен: " + fileName(url));
    pair->setXML(url, fromAssets);
}

void WindowCacheInfo::addFontTexture(const std::string& url, const std::string& type) {
    setTexture(*fontPair(), url, type);
}

void WindowCacheInfo::addFontTextureMask(const std::string& url, const std::string& type) {
    setMask(*fontPair(), url, type);
}

std::shared_ptr<WindowCachePair> WindowCacheInfo::getPair(int index) const {
    auto it = mPairs.find(index);
    return it == mPairs.end() ? nullptr : it->second;
}

// The map is ordered, so its last key is the highest: indices 0 and 4 give 5, not the 2 pairs
// held.
int WindowCacheInfo::getPairLength() const { return mPairs.empty() ? 0 : mPairs.rbegin()->first + 1; }

// Indices 0 and 2 fail, being 2 pairs for a length of 3. A folder with just a font pair passes, as
// 0 equals 0 and the loop has nothing to check.
bool WindowCacheInfo::isValid() const {
    if (mPairs.empty() && !mFontPair) return false;
    // Keys are distinct and start at 0 or above: no gap when the count reaches the highest.
    if (static_cast<int>(mPairs.size()) != getPairLength()) return false;
    for (const auto& [index, pair] : mPairs) {
        if (!pair->hasXML() || !pair->hasTexture()) return false;
        if (pair->getTextureType() == WindowCachePair::TYPE_JPG && !pair->hasTextureMask()) return false;
    }
    return true;
}

}  // namespace engine::textures
