#pragma once
// Registry reading for platform information: shell folders, file
// associations, the remote-access state.
#include <windows.h>

#include <string>
#include <vector>

#include "base/handles_win.h"

namespace qm {

// Opens subKey (leading backslashes ignored) under root into key: with
// canCreate creating it if needed, with full access; otherwise opening it
// with access. False when that fails (key then holds nothing).
bool OpenRegKey(RegKey& key, HKEY root, const std::string& subKey, bool canCreate, REGSAM access);

// Reads a value into buffer (size in bytes in and out). For a string value
// the result is whether the size read is not 0, for other types whether the
// read succeeded.
bool QueryRegValue(HKEY key, const std::string& name, DWORD& type, DWORD& size, void* buffer);

// The text of a string value (at most 1024 bytes of it); opened tells
// whether the key could be opened for reading.
std::string ReadRegString(HKEY root, const std::string& subKey, const std::string& name,
                          bool* opened = nullptr);

// The names of the direct sub-keys of key, in the registry's order.
std::vector<std::string> RegSubKeyNames(HKEY key);

} // namespace qm
