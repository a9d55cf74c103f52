#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/textures/Atlas.h"
#include "engine/textures/BTreeNode.h"
#include "engine/textures/Item.h"

namespace engine::textures {

// Fills one atlas from a list with a binary tree whose root grows right or
// down, within the given maxima. Every item takes its size plus one pixel to
// its right and below.
class GrowingPacker {
public:
    // Places what fits, taking the items from the last to the first, and
    // removes the placed ones from the list. The last item always lands at
    // 0, 0, so a non-empty list loses at least one item. The atlas gets
    // power-of-two sides that cover the tree; maxima are clamped to
    // 0 .. Item::kMaxSide.
    std::shared_ptr<Atlas> fitItems(ItemList& items, int maxWidth, int maxHeight);
    // fitItems again and again until the list is empty; the atlases in
    // order, or none if one came out empty.
    AtlasList fitAll(ItemList& items, int maxWidth, int maxHeight);
    // The atlas fitItems would make when it takes every item; else null,
    // found at the first item that stays. The list is left as it is.
    std::shared_ptr<Atlas> fitAllInOne(const ItemList& items, int maxWidth, int maxHeight);

private:
    // An item left to place: padded size and place in the caller's list.
    struct Entry {
        int w;
        int h;
        int cls;  // width class
        std::uint32_t index;
    };
    struct Failed {
        int w;
        int h;
    };

    static std::vector<Entry> entriesOf(const ItemList& items);
    // One atlas from the entries from `first` on; those that stay close up
    // towards the end, in order, and `first` moves to them. The placed items
    // are moved out of `takeFrom` (the list itself) when given, else copied.
    // allOrNone: stops with null at the first entry that stays.
    std::shared_ptr<Atlas> fill(const ItemList& items, ItemList* takeFrom, std::vector<Entry>& left,
                                std::size_t& first, int maxWidth, int maxHeight, bool allOrNone = false);
    BTreeNode* newNode(int x, int y, int width, int height);
    // findNode from the root, skipping sizes known to fail.
    BTreeNode* search(int w, int h, int cls);
    // The first free node that holds w x h, outside `skip` (none or a child
    // of the root).
    BTreeNode* findNode(BTreeNode* root, int w, int h, int cls, const BTreeNode* skip);
    void splitNode(BTreeNode* node, int w, int h);
    bool growNode(int w, int h);
    void growRight(int w);
    void growDown(int h);
    static void updateFree(BTreeNode* node);

    // Nodes in chunks kept from one atlas to the next; pointers stay valid.
    static constexpr std::size_t kChunk = 4096;
    std::vector<std::unique_ptr<BTreeNode[]>> mChunks;
    std::size_t mNodeCount = 0;
    std::vector<BTreeNode*> mStack;
    std::vector<std::uint32_t> mPlaced;  // list places, in the order placed
    // Sizes that found no node since the tree last grew, as a staircase:
    // widths rising, heights falling.
    std::vector<Failed> mFailed;
    // The same before the last growth, which holds in the tree grown from.
    std::vector<Failed> mFailedBefore;
    BTreeNode* mBefore = nullptr;
    BTreeNode* mGrownFrom = nullptr;
    BTreeNode* mRoot = nullptr;
    int mLimitWidth = 0;
    int mLimitHeight = 0;
};

}  // namespace engine::textures
