#include "upgrader-helper/checkpoint.h"

namespace qm {

void Checkpoint(const char*) {}

} // namespace qm
