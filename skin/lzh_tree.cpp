/*
 * Maintains the adaptive Huffman tree: Start builds the initial shape with every count 1, Update
 * counts one symbol and swaps nodes to keep counts ascending, and Rebuild halves all counts once
 * the root reaches MAX_FREQ.
 */
#include "skin/lzh_tree.h"

namespace qm::lzh {

void HuffmanTree::Start() {
    for (int i = 0; i < N_CHAR; i++) {
        freq[i] = 1;
        son[i] = static_cast<int16_t>(i + T);
        prnt[i + T] = static_cast<int16_t>(i);
    }
    for (int i = 0, j = N_CHAR; j <= R; i += 2, j++) {
        freq[j] = static_cast<uint16_t>(freq[i] + freq[i + 1]);
        son[j] = static_cast<int16_t>(i);
        prnt[i] = prnt[i + 1] = static_cast<int16_t>(j);
    }
    freq[T] = 0xFFFF;  // sentinel: stops the upward search in Update
    // prnt[R] = 0 ends Update's upward walk once the root has been counted.
    prnt[R] = 0;
    rebuilds = 0;
}

void HuffmanTree::Rebuild() {
    ++rebuilds;
    // Collect the leaves at the front, halving their counts.
    int j = 0;
    for (int i = 0; i < T; i++) {
        if (son[i] >= T) {
            // Rounding up keeps every count at least 1: 5 becomes 3, 1 stays 1.
            freq[j] = static_cast<uint16_t>((freq[i] + 1) / 2);
            son[j] = son[i];
            j++;
        }
    }
    // Pair them up again, inserting each new node at its place in the order.
    for (int i = 0, node = N_CHAR; node < T; i += 2, node++) {
        const unsigned f = static_cast<unsigned>(freq[i]) + freq[i + 1];
        // The new node goes after the last node whose count is not above f, so equal counts stay
        // in creation order.
        int k = node - 1;
        while (k >= 0 && f < freq[k]) k--;
        k++;
        for (int m = node; m > k; m--) {
            freq[m] = freq[m - 1];
            son[m] = son[m - 1];
        }
        freq[k] = static_cast<uint16_t>(f);
        son[k] = static_cast<int16_t>(i);
    }
    for (int i = 0; i < T; i++) {
        const int k = son[i];
        if (k >= T) {
            prnt[k] = static_cast<int16_t>(i);
        } else {
            prnt[k] = prnt[k + 1] = static_cast<int16_t>(i);
        }
    }
}

void HuffmanTree::Update(int symbol) {
    if (freq[R] == MAX_FREQ) Rebuild();
    int c = prnt[symbol + T];
    do {
        const unsigned k = ++freq[c];
        int l = c + 1;
        // Example: counts 1, 1, 1, 2 at positions 0 to 3; counting position 0 gives k = 2, the
        // scan stops at position 3 and l becomes 2, so positions 0 and 2 swap counts and subtrees.
        // freq[T] stops the scan at the end.
        if (k > freq[l]) {
            while (k > freq[++l]) {
            }
            l--;
            freq[c] = freq[l];
            freq[l] = static_cast<uint16_t>(k);

            const int i = son[c];
            prnt[i] = static_cast<int16_t>(l);
            if (i < T) prnt[i + 1] = static_cast<int16_t>(l);

            const int j = son[l];
            son[l] = static_cast<int16_t>(i);
            prnt[j] = static_cast<int16_t>(c);
            if (j < T) prnt[j + 1] = static_cast<int16_t>(c);
            son[c] = static_cast<int16_t>(j);

            c = l;
        }
        c = prnt[c];
    } while (c != 0);
}

} // namespace qm::lzh
