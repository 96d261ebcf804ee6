/*
 * Defers skinning of new child windows: a child's WM_CREATE notice posts a private message, and
 * its later arrival skins the form's child controls.
 */
#include "skin/controls/child_watch_win.h"

#include "framework/private_messages.h"
#include "skin/controls/control_skinner_win.h"

namespace qm {

bool TSkinChildWatch::Filter(TMessage& m) {
    if (m.msg == CM_SKINNEWCONTROLS) {
        m.result = 0;
        SkinChildControls(Form());
        return false;
    }
    if (m.msg == WM_PARENTNOTIFY && LOWORD(m.wParam) == WM_CREATE)
        PostMessageW(Control(), CM_SKINNEWCONTROLS, 0, 0);
    return true;
}

} // namespace qm
