#pragma once
// A staged file checked against the hash the program queued for it, and held
// so that what was checked is what gets installed.
#include <string>

#include "base/crypto_types.h"
#include "base/handles_win.h"

namespace qm {

// The file opened for reading and held against writes until the handle goes
// (others may still read it, and the move that installs it may rename or
// delete it), when its content has the hash; an invalid handle otherwise.
FileHandle HoldIfUnchanged(const std::string& fileName, const Sha256Digest& sha256);

} // namespace qm
