/*
 * Counts the process's GDI objects, the calling thread's windows with all their descendants, and
 * the menus, as one snapshot that leak tests compare before and after.
 */
#include "tests/win/support/gui_counts_win.h"

namespace qm::test {
namespace {

BOOL CALLBACK CountOne(HWND, LPARAM param) {
    ++*reinterpret_cast<int*>(param);
    return TRUE;
}

// A top-level window and all windows inside it.
BOOL CALLBACK CountWindow(HWND window, LPARAM param) {
    // The top-level window is counted here and its descendants through EnumChildWindows, which
    // walks every level below it, not only the direct children.
    ++*reinterpret_cast<int*>(param);
    EnumChildWindows(window, CountOne, param);
    return TRUE;
}

} // namespace

GuiCounts CountGuiObjects() {
    GuiCounts counts;
    counts.gdi = static_cast<int>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    if (counts.gdi == 0)
        for (UINT slot = 1; slot < 0x10000; ++slot)
            if (GetObjectType(reinterpret_cast<HGDIOBJ>(static_cast<UINT_PTR>(slot)))) ++counts.gdi;
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&counts.windows));
    // Slots 0 to 0x7FFF give the handles 0x20 to 0x1001E.
    for (UINT slot = 0; slot < 0x8000; ++slot)
        if (IsMenu(reinterpret_cast<HMENU>(static_cast<UINT_PTR>(0x20 + 2 * slot)))) ++counts.menus;
    return counts;
}

std::ostream& operator<<(std::ostream& out, const GuiCounts& c) {
    return out << "GDI objects " << c.gdi << ", windows " << c.windows << ", menus " << c.menus;
}

} // namespace qm::test
