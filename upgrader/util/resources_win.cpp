/*
 * Copies the bytes of a module's binary resource into a caller's stream.
 */
#include "upgrader/util/resources_win.h"

namespace qm {

bool LoadResourceToStream(HINSTANCE instance, const wchar_t* name, const wchar_t* type, TStream* stream) {
    if (!stream) return false;
    HRSRC info = FindResourceW(instance, name, type);
    if (!info) return false;
    HGLOBAL loaded = LoadResource(instance, info);
    if (!loaded) return false;
    const void* bytes = LockResource(loaded);
    const DWORD size = SizeofResource(instance, info);
    // An empty resource counts as a failure, the same as one that cannot be locked.
    if (!bytes || size == 0) return false;
    // Write errors that throw become false, so callers only check the result.
    try {
        stream->WriteBuffer(bytes, size);
    } catch (...) {
        return false;
    }
    return true;
}

} // namespace qm
