#pragma once
// Whether a release file's destination stays where its text says it goes.
// Checked for every entry, signed or not, before anything is downloaded: a
// destination is written by whoever answers the info-file request, and the
// helper moves files there with the user's (or an administrator's) rights.
// The text check is pure; safe_destination_win.cpp also lets the platform
// resolve the expanded path and compares.
#include <string>

#include "base/folders.h"

namespace qm {

enum class DestinationFault {
    None,
    Escapes,          // ".." leads out of the folder the destination starts in
    Rooted,           // a "\" or "/" right after the macro, or a root or network path
    AlternateStream,  // a ":" other than a drive's
    DeviceName,       // CON, NUL, COM1 … as a part, or a device namespace
    TrailingDot,      // a part ends in "." or " "
    BadCharacter,     // control characters or < > " | ? *
};

// The destination part of a DownloadList entry as the info file wrote it
// (macros not yet expanded; empty: no destination, which is safe). A leading
// macro ("%current%" …) names the folder; without one the destination is a
// full "X:\…" path or one relative to the program folder.
DestinationFault CheckDestination(const std::string& destination);

// The folder a destination must stay in once expanded, still unexpanded:
// its leading macro, "%current%" for a relative one ("%temp%" for a bare name
// of up to two characters, which the download puts there), the drive's root
// for a full path.
std::string ContainingFolder(const std::string& destination);

// The text check of an expanded destination as the helper reads it from the
// queue: a full path ("X:\…" or "\\server\share\…") whose parts after its
// root neither climb (".."), name a stream or a device, nor end in a dot or
// blank. A device namespace ("\\.\") is a device name; a "/" is a bad
// character (the program writes backslashes only).
DestinationFault CheckQueuedPath(const std::string& path);

// Platform side (safe_destination_win.cpp): the expanded path, resolved by
// GetFullPathNameW, still lies inside the resolved containing folder.
bool ResolvesInside(const std::string& expanded, const std::string& folder);
// The helper's check of a queued destination: CheckQueuedPath passes and
// GetFullPathNameW gives the path back as it is (case aside), so the file
// lands where the program checked it would.
bool QueuedPathIsSafe(const std::string& path);

} // namespace qm
