// Destinations as any info file could name them: the text check and the
// folder a destination must stay in.
#include <cstddef>
#include <cstdint>
#include <string>

#include "upgrader/safe_destination.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const qm::DestinationFault fault = qm::CheckDestination(text);
    // A destination that passes never climbs out or names a stream.
    if (fault == qm::DestinationFault::None) {
        if (!text.empty() && (text[0] == '\\' || text[0] == '/')) __builtin_trap();
        if (text.size() > 2 && text.find(':', 2) != std::string::npos) __builtin_trap();
    }
    (void)qm::ContainingFolder(text);
    return 0;
}
