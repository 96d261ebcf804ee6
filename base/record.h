#pragma once
// Platform records that begin with their own size (cbSize and the like).
#include <cstdint>
#include <cstring>

namespace qm {

// Fills size bytes with 0 and stores size in the first four bytes.
inline void ZeroRecord(void* record, uint32_t size) {
    if (!record || size == 0) return;
    std::memset(record, 0, size);
    if (size >= sizeof(uint32_t)) std::memcpy(record, &size, sizeof(uint32_t));
}

template <class Record>
void ZeroRecord(Record& record) {
    ZeroRecord(&record, static_cast<uint32_t>(sizeof(Record)));
}

} // namespace qm
