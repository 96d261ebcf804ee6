/*
 * Registers the common-controls window class group that a class name belongs to, just before a
 * window of that class is created. Names are looked up in a fixed table.
 */
#include "framework/common_controls_win.h"

#include <windows.h>
#include <commctrl.h>

#include "base/late_comctl_win.h"

namespace qm {
namespace {

struct CommonClass {
    const wchar_t* name;
    DWORD group;  // the ICC_ flag that registers it
};

constexpr CommonClass kCommonClasses[] = {
    {WC_COMBOBOXEXW, ICC_USEREX_CLASSES}, {DATETIMEPICK_CLASSW, ICC_DATE_CLASSES},
    {WC_HEADERW, ICC_LISTVIEW_CLASSES},   {WC_LISTVIEWW, ICC_LISTVIEW_CLASSES},
    {PROGRESS_CLASSW, ICC_PROGRESS_CLASS}, {TRACKBAR_CLASSW, ICC_BAR_CLASSES},
    {STATUSCLASSNAMEW, ICC_BAR_CLASSES},  {TOOLBARCLASSNAMEW, ICC_BAR_CLASSES},
    {UPDOWN_CLASSW, ICC_UPDOWN_CLASS},    {WC_TABCONTROLW, ICC_TAB_CLASSES},
};

} // namespace

void PrepareCommonControlClass(const std::wstring& className) {
    for (const CommonClass& c : kCommonClasses) {
        // Class names are compared without regard to case.
        if (lstrcmpiW(c.name, className.c_str()) != 0) continue;
        // Cheap once the group is registered.
        INITCOMMONCONTROLSEX icc{sizeof icc, c.group};
        // Only the first matching entry registers its group; a name missing from the table reaches
        // no InitCommonControlsEx call at all.
        late::InitCommonControlsEx(&icc);
        return;
    }
}

} // namespace qm
