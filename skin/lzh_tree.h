#pragma once
// The adaptive Huffman tree shared by the LZH decoder and our encoder. Both
// sides must evolve it identically, symbol by symbol, so it lives once.
#include <cstdint>

#include "skin/lzh.h"

namespace qm::lzh {

// Nodes are kept in ascending frequency order (the sibling property). son[x]
// of an internal node is the even position of its first child (the second is
// son[x] + 1); a leaf holds symbol + T. prnt[symbol + T] is a leaf's position.
struct HuffmanTree {
    uint16_t freq[T + 1];
    int16_t prnt[T + N_CHAR];
    int16_t son[T];
    uint32_t rebuilds = 0;

    void Start();
    // Counts one more occurrence of `symbol` and restores the order.
    void Update(int symbol);

private:
    void Rebuild();
};

} // namespace qm::lzh
