/*
 * Defines the message pump and the pixel reader for the control-skin tests; ClientPixel pumps
 * after repainting, so queued paints land before reading.
 */
#include "tests/win/skin/controls/control_skin_fixture_win.h"

namespace qm::test {

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

COLORREF ClientPixel(HWND window, int x, int y, bool children) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | (children ? RDW_ALLCHILDREN : 0));
    Pump();
    ScopedGetDC dc(window);
    return GetPixel(dc, x, y);
}

}  // namespace qm::test
