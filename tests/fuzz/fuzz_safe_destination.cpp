// Destinations as any info file could name them: the text check and the
// folder a destination must stay in; and as the helper reads them expanded
// from its queue.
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
    // A queued path that passes is a full path that never climbs.
    if (qm::CheckQueuedPath(text) == qm::DestinationFault::None) {
        if (!(text.size() >= 3 && text[1] == ':') && text.compare(0, 2, "\\\\") != 0) __builtin_trap();
        if (text.find("\\..\\") != std::string::npos || text.find(':', 2) != std::string::npos) __builtin_trap();
    }
    return 0;
}
