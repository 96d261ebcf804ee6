/*
 * Skins edits and memos: after the edit's own client or frame paint, the skin draws its sunken
 * frame over the native border, and WM_PRINT gets the frame in its DC. A private paint request
 * carrying a DC is answered by running the edit's WM_PAINT into that DC, then the frame. When
 * spins are skinned, the first up-down child found gets its own skin.
 */
#include "skin/controls/skin_edit_win.h"

#include <memory>
#include <string>

#include "base/strings.h"
#include "skin/controls/skin_up_down_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/manager/skin_manage_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

bool IsSpinClass(const std::string& lowerClass) {
    // Matches the common up-down class or any class name containing "spin" or "updown".
    return lowerClass == "msctls_updown32" || lowerClass.find("spin") != std::string::npos ||
           lowerClass.find("updown") != std::string::npos;
}

} // namespace

void TSkinEdit::Attached() {
    if (Data().SkinControls() & Bit(xcSpin)) SkinSpinChild();
}

void TSkinEdit::SkinSpinChild() {
    for (HWND child = GetWindow(Control(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsSpinClass(LowerCase(WindowClassName(child)))) continue;
        // Only the first match is skinned; AttachControlSkin returns null and keeps nothing when
        // the child already has a skin.
        AttachControlSkin(Form(), Data(), std::make_unique<TSkinUpDown>(child, 1));
        return;
    }
}

bool TSkinEdit::Filter(TMessage& m) {
    if (!TSkinControlBase::Filter(m)) return false;
    // A request without the key, or with a null DC, goes on to the edit unchanged.
    if (m.msg != kEditPaintRequest || m.lParam != kEditPaintKey || !m.wParam) return true;
    const HDC dc = reinterpret_cast<HDC>(m.wParam);
    // The edit's own paint may narrow the DC's clipping to its text area.
    const int saved = SaveDC(dc);
    TMessage paint{m.hwnd, WM_PAINT, m.wParam, 0, 0};
    const bool alive = PassOn(paint);
    RestoreDC(dc, saved);
    // PassOn false means this skin was freed; nothing of it may be touched, so no frame is drawn.
    if (!alive) return false;
    Paint(dc);
    m.result = kEditPaintKey;
    return false;
}

void TSkinEdit::AfterMessage(TMessage& m) {
    switch (m.msg) {
    case WM_PAINT:
    case WM_NCPAINT:
        // The border lies outside the client area the edit paints, and the
        // native border comes back with every frame repaint.
        Paint(nullptr);
        break;
    case WM_PRINT:
        // A WM_PRINT with a null DC gets no frame.
        if (m.wParam) Paint(reinterpret_cast<HDC>(m.wParam));
        break;
    default:
        TSkinControlBase::AfterMessage(m);
        break;
    }
}

void TSkinEdit::Draw(HDC dc, const RECT& rect) {
    if (HasBorder(Control())) FrameSunken(dc, rect, 2);
}

} // namespace qm
