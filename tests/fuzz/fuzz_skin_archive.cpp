// An unpacked skin archive from outside: header, skipped block, name table,
// sizes and entries, without the LZH layer in front.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "skin/skin_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qm::TSkinReader reader;
    if (!reader.LoadArchive({data, size})) return 0;
    std::vector<uint8_t> entry;
    size_t total = 0;
    for (size_t i = 0; i < reader.Count(); i++) {
        reader.ExtractEntry(reader.Names()[i], entry);
        total += reader.EntrySize(i);
    }
    if (total > size) __builtin_trap();  // entries can never hold more than the archive
    (void)reader.ExtractEntryContaining(".ini", entry);
    return 0;
}
