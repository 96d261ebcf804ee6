#pragma once
// Binary resources of a module, such as the helper program.
#include <windows.h>

#include "framework/stream.h"

namespace qm {

// Writes the bytes of resource name of the given type to stream. False when
// stream is null, the resource cannot be found, loaded or locked, is empty,
// or writing it fails.
bool LoadResourceToStream(HINSTANCE instance, const wchar_t* name, const wchar_t* type, TStream* stream);

} // namespace qm
