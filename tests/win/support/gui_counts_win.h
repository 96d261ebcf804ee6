// The window-system objects of this process, for the leak tests.
//
// GetGuiResources answers 0 under Wine; where it does, the GDI objects are
// counted by asking the platform about every handle slot: a GDI handle whose
// upper word is 0 names its slot whatever object lives there. Menus are
// counted the same way everywhere: user handles are numbered from 0x20 in
// steps of 2.
#pragma once

#include <windows.h>

#include <ostream>

namespace qm::test {

struct GuiCounts {
    int gdi = 0;
    int windows = 0; // the thread's windows and all windows inside them
    int menus = 0;
};

GuiCounts CountGuiObjects();

std::ostream& operator<<(std::ostream& out, const GuiCounts& c);

} // namespace qm::test
