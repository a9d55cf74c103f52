#include "engine/textures/GrowingPacker.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>

#include "engine/textures/TextureAtlasPackager.h"

namespace engine::textures {

namespace {

constexpr int kClasses = BTreeNode::kWidthClasses;
constexpr int kHeightCap = 65535;

// Width classes: 1, then 8, 10, 12, 14, 16, 20, ... 1536: four steps to
// each power of two.
constexpr std::array<int, kClasses> kClassWidths = [] {
    std::array<int, kClasses> t{};
    t[0] = 1;
    for (int c = 1; c < kClasses; ++c) t[c] = (4 + (c - 1) % 4) << ((c - 1) / 4 + 1);
    return t;
}();

// The widest class no wider than w (w at least 1).
constexpr int classOf(int w) {
    const int k = std::bit_width(static_cast<unsigned>(w)) - 1;
    if (k < 3) return 0;
    const int step = 4 * k + ((w >> (k - 2)) & 3);
    return std::clamp(step - 11, 0, kClasses - 1);
}

constexpr bool classesMatchWidths() {
    for (int c = 0; c < kClasses; ++c) {
        if (classOf(kClassWidths[c]) != c) return false;
        if (c > 0 && classOf(kClassWidths[c] - 1) != c - 1) return false;
    }
    return true;
}
static_assert(classesMatchWidths(), "a width's class is the widest class no wider");

// Whether a free leaf below may hold w x h (w in class cls).
bool mayHold(const BTreeNode& node, int w, int h, int cls) {
    return w <= node.maxFreeWidth && h <= node.maxFreeHeight && (h > kHeightCap || h <= node.tallestFrom[cls]);
}

void setLeaf(BTreeNode& node) {
    const auto capped = static_cast<std::uint16_t>(std::clamp(node.height, 0, kHeightCap));
    for (int i = 0; i < kClasses; ++i) node.tallestFrom[i] = node.width >= kClassWidths[i] ? capped : 0;
}

}  // namespace

std::shared_ptr<Atlas> GrowingPacker::fitItems(ItemList& items, int maxWidth, int maxHeight) {
    std::vector<Entry> left = entriesOf(items);
    std::size_t first = 0;
    auto atlas = fill(items, &items, left, first, maxWidth, maxHeight);
    ItemList rest;
    rest.reserve(left.size() - first);
    for (std::size_t i = first; i < left.size(); ++i) rest.push_back(std::move(items[left[i].index]));
    items = std::move(rest);
    return atlas;
}

AtlasList GrowingPacker::fitAll(ItemList& items, int maxWidth, int maxHeight) {
    AtlasList atlases;
    std::vector<Entry> left = entriesOf(items);
    for (std::size_t first = 0; first < left.size();) {
        auto atlas = fill(items, &items, left, first, maxWidth, maxHeight);
        if (atlas->items().empty()) return {};
        atlases.push_back(std::move(atlas));
    }
    items.clear();
    return atlases;
}

std::vector<GrowingPacker::Entry> GrowingPacker::entriesOf(const ItemList& items) {
    std::vector<Entry> entries;
    entries.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        entries.push_back({items[i]->w() + 1, items[i]->h() + 1, classOf(items[i]->w() + 1), static_cast<std::uint32_t>(i)});
    return entries;
}

std::shared_ptr<Atlas> GrowingPacker::fitAllInOne(const ItemList& items, int maxWidth, int maxHeight) {
    std::vector<Entry> left = entriesOf(items);
    std::size_t first = 0;
    return fill(items, nullptr, left, first, maxWidth, maxHeight, true);
}

std::shared_ptr<Atlas> GrowingPacker::fill(const ItemList& items, ItemList* takeFrom, std::vector<Entry>& left,
                                           std::size_t& first, int maxWidth, int maxHeight, bool allOrNone) {
    maxWidth = std::clamp(maxWidth, 0, Item::kMaxSide);
    maxHeight = std::clamp(maxHeight, 0, Item::kMaxSide);
    auto atlas = std::make_shared<Atlas>(maxWidth, maxHeight);
    if (first == left.size()) return atlas;

    mNodeCount = 0;
    mPlaced.clear();
    mFailed.clear();
    mFailedBefore.clear();
    mBefore = nullptr;
    mLimitWidth = maxWidth + 1;
    mLimitHeight = maxHeight + 1;
    mRoot = newNode(0, 0, left.back().w, left.back().h);

    // From the last to the first; what stays closes up towards the end, in order.
    std::size_t write = left.size();
    for (std::size_t r = left.size(); r-- > first;) {
        const Entry e = left[r];
        // Most items of a long list fit neither a free leaf nor a growth.
        const bool mayGrow = mRoot->width + e.w < mLimitWidth || mRoot->height + e.h < mLimitHeight;
        if (!mayGrow && !mayHold(*mRoot, e.w, e.h, e.cls)) {
            if (allOrNone) {
                mNodeCount = 0;
                mRoot = nullptr;
                return nullptr;
            }
            left[--write] = e;
            continue;
        }
        BTreeNode* node = search(e.w, e.h, e.cls);
        if (!node && mayGrow && growNode(e.w, e.h)) {
            // What failed in the whole tree fails in the part it grew from.
            mBefore = mGrownFrom;
            mFailedBefore = std::move(mFailed);
            mFailed.clear();
            node = search(e.w, e.h, e.cls);
        }
        if (node) {
            splitNode(node, e.w, e.h);
            Item& item = *items[e.index];
            item.x = node->x;
            item.y = node->y;
            mPlaced.push_back(e.index);
        } else if (allOrNone) {
            mNodeCount = 0;
            mRoot = nullptr;
            return nullptr;
        } else {
            left[--write] = e;
        }
    }
    first = write;

    atlas->reserve(mPlaced.size());
    for (const std::uint32_t i : mPlaced) atlas->push(takeFrom ? std::move((*takeFrom)[i]) : items[i]);
    atlas->setW(TextureAtlasPackager::sideToPowOfTwoSide(mRoot->width - 1));
    atlas->setH(TextureAtlasPackager::sideToPowOfTwoSide(mRoot->height - 1));
    mNodeCount = 0;
    mRoot = nullptr;
    return atlas;
}

BTreeNode* GrowingPacker::newNode(int x, int y, int width, int height) {
    const std::size_t chunk = mNodeCount / kChunk;
    if (chunk == mChunks.size()) mChunks.push_back(std::make_unique<BTreeNode[]>(kChunk));
    BTreeNode& node = mChunks[chunk][mNodeCount % kChunk];
    ++mNodeCount;
    node.x = x;
    node.y = y;
    node.width = width;
    node.height = height;
    node.used = false;
    node.rightNode = node.downNode = node.parent = nullptr;
    node.maxFreeWidth = width;
    node.maxFreeHeight = height;
    setLeaf(node);
    return &node;
}

namespace {

// Sizes that found no node, as a staircase: widths rising, heights falling.
// A size at least as large both ways as an entry fails too.
template <class Failed>
bool covered(const std::vector<Failed>& steps, int w, int h) {
    auto it = std::upper_bound(steps.begin(), steps.end(), w, [](int width, const Failed& f) { return width < f.w; });
    // The widest entry up to w has the least height among them.
    return it != steps.begin() && std::prev(it)->h <= h;
}

// Adds a size not covered yet, dropping the entries it covers.
template <class Failed>
void addStep(std::vector<Failed>& steps, int w, int h) {
    auto it = std::upper_bound(steps.begin(), steps.end(), w, [](int width, const Failed& f) { return width < f.w; });
    if (it != steps.begin() && std::prev(it)->w == w) --it;
    auto end = it;
    while (end != steps.end() && end->h >= h) ++end;
    it = steps.erase(it, end);
    steps.insert(it, {w, h});
}

}  // namespace

// Free space only shrinks while the tree does not grow, so a size that found
// no node before fails again. Failures from before the last growth still hold
// in the part the tree grew from, which is then left out of the search.
BTreeNode* GrowingPacker::search(int w, int h, int cls) {
    if (!mayHold(*mRoot, w, h, cls) || covered(mFailed, w, h)) return nullptr;
    BTreeNode* skip = mBefore && covered(mFailedBefore, w, h) ? mBefore : nullptr;
    BTreeNode* node = findNode(mRoot, w, h, cls, skip);
    if (!node) {
        addStep(mFailed, w, h);
        if (mBefore && !skip) addStep(mFailedBefore, w, h);
    }
    return node;
}

// Depth first, right child before down child; iterative, as grown trees can
// be as deep as the item count. Skipping subtrees without a large enough free
// leaf leaves the first match unchanged. Heights above the cap skip only by
// the plain extents.
BTreeNode* GrowingPacker::findNode(BTreeNode* root, int w, int h, int cls, const BTreeNode* skip) {
    auto mayHold = [w, h, cls](const BTreeNode* node) { return textures::mayHold(*node, w, h, cls); };
    mStack.clear();
    if (!mayHold(root)) return nullptr;
    // A free leaf's extents are its own: reaching one means it holds the item.
    if (!root->used) return root;
    // Used nodes always have both children. The part to skip is one of the
    // root's: the tree the root grew from.
    BTreeNode* node = nullptr;
    {
        const bool right = root->rightNode != skip && mayHold(root->rightNode);
        const bool down = root->downNode != skip && mayHold(root->downNode);
        if (right && down) mStack.push_back(root->downNode);
        node = right ? root->rightNode : down ? root->downNode : nullptr;
    }
    while (node || !mStack.empty()) {
        if (!node) {
            node = mStack.back();
            mStack.pop_back();
        }
        if (!node->used) return node;
        const bool right = mayHold(node->rightNode);
        const bool down = mayHold(node->downNode);
        if (right && down) mStack.push_back(node->downNode);
        node = right ? node->rightNode : down ? node->downNode : nullptr;
    }
    return nullptr;
}

// Recounts the free extents of a used node and of its ancestors. A used
// node always has both children.
void GrowingPacker::updateFree(BTreeNode* node) {
    for (bool first = true; node; node = node->parent, first = false) {
        const BTreeNode& a = *node->rightNode;
        const BTreeNode& b = *node->downNode;
        const int freeWidth = std::max(a.maxFreeWidth, b.maxFreeWidth);
        const int freeHeight = std::max(a.maxFreeHeight, b.maxFreeHeight);
        std::array<std::uint16_t, kClasses> tallest;
        for (int i = 0; i < kClasses; ++i) tallest[i] = std::max(a.tallestFrom[i], b.tallestFrom[i]);
        if (!first && freeWidth == node->maxFreeWidth && freeHeight == node->maxFreeHeight &&
            tallest == node->tallestFrom)
            break;
        node->maxFreeWidth = freeWidth;
        node->maxFreeHeight = freeHeight;
        node->tallestFrom = tallest;
    }
}

void GrowingPacker::splitNode(BTreeNode* node, int w, int h) {
    node->used = true;
    node->downNode = newNode(node->x, node->y + h, node->width, node->height - h);
    node->rightNode = newNode(node->x + w, node->y, node->width - w, h);
    node->downNode->parent = node;
    node->rightNode->parent = node;
    updateFree(node);
}

bool GrowingPacker::growNode(int w, int h) {
    const bool canGrowDown = w <= mRoot->width && mRoot->height + h <= mLimitHeight;
    const bool canGrowRight = h <= mRoot->height && mRoot->width + w <= mLimitWidth;
    const bool shouldGrowRight = canGrowRight && mRoot->height >= mRoot->width + w;
    const bool shouldGrowDown = canGrowDown && mRoot->width >= mRoot->height + h;
    if (shouldGrowRight) {
        growRight(w);
    } else if (shouldGrowDown) {
        growDown(h);
    } else if (canGrowRight) {
        growRight(w);
    } else if (canGrowDown) {
        growDown(h);
    } else {
        return false;
    }
    return true;
}

void GrowingPacker::growRight(int w) {
    BTreeNode* old = mRoot;
    mGrownFrom = old;
    mRoot = newNode(0, 0, old->width + w, old->height);
    mRoot->used = true;
    mRoot->rightNode = newNode(old->width, 0, w, old->height);
    mRoot->downNode = old;
    mRoot->rightNode->parent = mRoot;
    old->parent = mRoot;
    updateFree(mRoot);
}

void GrowingPacker::growDown(int h) {
    BTreeNode* old = mRoot;
    mGrownFrom = old;
    mRoot = newNode(0, 0, old->width, old->height + h);
    mRoot->used = true;
    mRoot->rightNode = old;
    mRoot->downNode = newNode(0, old->height, old->width, h);
    mRoot->downNode->parent = mRoot;
    old->parent = mRoot;
    updateFree(mRoot);
}

}  // namespace engine::textures
