#pragma once
// A fixed-size table of 2^bits slots, indexed by the low bits of a key.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace tern {

template <typename Entry> class HashTable {
public:
    explicit HashTable(int bits) : slots(size_t{1} << bits) {}

    Entry& slot(uint32_t key) { return slots[key & (slots.size() - 1)]; }
    void clear() { std::fill(slots.begin(), slots.end(), Entry{}); }

private:
    std::vector<Entry> slots;
};

} // namespace tern
