#include "skin/frame/frame_platform_win.h"

#include <windows.h>

namespace qm {

namespace {

struct Version {
    bool family95;
    int major;
    int minor;
};

const Version& PlatformVersion() {
    static const Version version = [] {
        // GetVersion keeps the old layout that these rules are written in:
        // major in the low byte, minor in the next, the family in the top bit.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        const DWORD v = GetVersion();
#pragma GCC diagnostic pop
        return Version{(v & 0x80000000u) != 0, static_cast<int>(LOBYTE(LOWORD(v))),
                       static_cast<int>(HIBYTE(LOWORD(v)))};
    }();
    return version;
}

} // namespace

bool IsWindows95Family() { return PlatformVersion().family95; }

bool IsWindows2000() {
    const Version& v = PlatformVersion();
    return !v.family95 && v.major == 5 && v.minor == 0;
}

bool IsOldNt() {
    const Version& v = PlatformVersion();
    return !v.family95 && v.major <= 4;
}

} // namespace qm
