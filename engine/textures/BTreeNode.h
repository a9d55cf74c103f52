#pragma once
#include <array>
#include <cstdint>

namespace engine::textures {

// A node of the packing tree, in padded sizes. Children are absent in a free
// leaf; the nodes belong to the GrowingPacker that made them.
struct BTreeNode {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool used = false;
    BTreeNode* rightNode = nullptr;
    BTreeNode* downNode = nullptr;

    // Search aids: the parent, and the widest and tallest free leaf below
    // (the node itself when free), so that subtrees that cannot hold an
    // item are skipped.
    BTreeNode* parent = nullptr;
    int maxFreeWidth = 0;
    int maxFreeHeight = 0;
    // By width class (GrowingPacker's thresholds): the tallest free leaf
    // below at least that wide, capped at 65535.
    static constexpr int kWidthClasses = 32;
    std::array<std::uint16_t, kWidthClasses> tallestFrom{};
};

}  // namespace engine::textures
