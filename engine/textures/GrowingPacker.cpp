#include "engine/textures/GrowingPacker.h"

#include <algorithm>
#include <iterator>

#include "engine/textures/TextureAtlasPackager.h"

namespace engine::textures {

std::shared_ptr<Atlas> GrowingPacker::fitItems(ItemList& items, int maxWidth, int maxHeight) {
    maxWidth = std::clamp(maxWidth, 0, Item::kMaxSide);
    maxHeight = std::clamp(maxHeight, 0, Item::kMaxSide);
    auto atlas = std::make_shared<Atlas>(maxWidth, maxHeight);
    if (items.empty()) return atlas;

    mNodes.clear();
    mFailed.clear();
    mLimitWidth = maxWidth + 1;
    mLimitHeight = maxHeight + 1;
    mRoot = newNode(0, 0, items.back()->w() + 1, items.back()->h() + 1);

    ItemList left;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Item& item = **it;
        const int w = item.w() + 1;
        const int h = item.h() + 1;
        BTreeNode* node = search(w, h);
        if (!node && (mRoot->width + w < mLimitWidth || mRoot->height + h < mLimitHeight) && growNode(w, h)) {
            mFailed.clear();
            node = search(w, h);
        }
        if (node) {
            splitNode(node, w, h);
            item.x = node->x;
            item.y = node->y;
            atlas->push(*it);
        } else {
            left.push_back(std::move(*it));
        }
    }
    std::reverse(left.begin(), left.end());
    items = std::move(left);

    atlas->setW(TextureAtlasPackager::sideToPowOfTwoSide(mRoot->width - 1));
    atlas->setH(TextureAtlasPackager::sideToPowOfTwoSide(mRoot->height - 1));
    mNodes.clear();
    mRoot = nullptr;
    return atlas;
}

BTreeNode* GrowingPacker::newNode(int x, int y, int width, int height) {
    BTreeNode& node = mNodes.emplace_back();
    node.x = x;
    node.y = y;
    node.width = width;
    node.height = height;
    node.maxFreeWidth = width;
    node.maxFreeHeight = height;
    return &node;
}

// Free space only shrinks while the tree does not grow, so a size that found
// no node before fails again, as does any size at least as large both ways.
BTreeNode* GrowingPacker::search(int w, int h) {
    auto it = mFailed.upper_bound(w);
    // The entry of the widest failed width up to w has the least height among them.
    if (it != mFailed.begin() && std::prev(it)->second <= h) return nullptr;
    BTreeNode* node = findNode(mRoot, w, h);
    if (!node) {
        // Not covered by an earlier failure: it joins the staircase and
        // replaces the wider entries it covers.
        it = mFailed.insert_or_assign(w, h).first;
        for (++it; it != mFailed.end() && it->second >= h;) it = mFailed.erase(it);
    }
    return node;
}

// Depth first, right child before down child; iterative, as grown trees can
// be as deep as the item count. Skipping subtrees without a large enough free
// leaf leaves the first match unchanged.
BTreeNode* GrowingPacker::findNode(BTreeNode* root, int w, int h) {
    auto mayHold = [w, h](const BTreeNode* node) {
        return node && w <= node->maxFreeWidth && h <= node->maxFreeHeight;
    };
    mStack.clear();
    if (mayHold(root)) mStack.push_back(root);
    while (!mStack.empty()) {
        BTreeNode* node = mStack.back();
        mStack.pop_back();
        if (node->used) {
            if (mayHold(node->downNode)) mStack.push_back(node->downNode);
            if (mayHold(node->rightNode)) mStack.push_back(node->rightNode);
        } else if (w <= node->width && h <= node->height) {
            return node;
        }
    }
    return nullptr;
}

// Recounts the free extents of a used node and of its ancestors.
void GrowingPacker::updateFree(BTreeNode* node) {
    for (bool first = true; node; node = node->parent, first = false) {
        int freeWidth = 0;
        int freeHeight = 0;
        for (const BTreeNode* child : {node->rightNode, node->downNode}) {
            if (!child) continue;
            freeWidth = std::max(freeWidth, child->maxFreeWidth);
            freeHeight = std::max(freeHeight, child->maxFreeHeight);
        }
        if (!first && freeWidth == node->maxFreeWidth && freeHeight == node->maxFreeHeight) break;
        node->maxFreeWidth = freeWidth;
        node->maxFreeHeight = freeHeight;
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
    mRoot = newNode(0, 0, old->width, old->height + h);
    mRoot->used = true;
    mRoot->rightNode = old;
    mRoot->downNode = newNode(0, old->height, old->width, h);
    mRoot->downNode->parent = mRoot;
    old->parent = mRoot;
    updateFree(mRoot);
}

}  // namespace engine::textures
