#pragma once
// The platform versions whose frame handling differs, read once.
namespace qm {

// The Windows 95 family (top bit of GetVersion set).
bool IsWindows95Family();
// NT 5.0, which draws its own caption buttons back over some windows.
bool IsWindows2000();
// NT 4 and older: the system menu is a fixed menu, and its close item is assumed.
bool IsOldNt();

} // namespace qm
