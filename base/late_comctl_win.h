#pragma once
// The common-controls functions the program calls, bound on first use
// (late_bound_win.h): the first dialog needs none of them.
#include <windows.h>
#include <commctrl.h>

#include "base/late_bound_win.h"

namespace qm::late {

inline constexpr wchar_t kComCtl[] = L"comctl32.dll";

QM_LATE_BOUND(kComCtl, ImageList_AddMasked)
QM_LATE_BOUND(kComCtl, ImageList_Create)
QM_LATE_BOUND(kComCtl, ImageList_Destroy)
QM_LATE_BOUND(kComCtl, ImageList_Draw)
QM_LATE_BOUND(kComCtl, ImageList_DrawEx)
QM_LATE_BOUND(kComCtl, ImageList_GetIcon)
QM_LATE_BOUND(kComCtl, ImageList_GetIconSize)
QM_LATE_BOUND(kComCtl, ImageList_GetImageCount)
QM_LATE_BOUND(kComCtl, ImageList_LoadImageW)
QM_LATE_BOUND(kComCtl, InitCommonControlsEx)

} // namespace qm::late
