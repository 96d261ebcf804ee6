#include "framework/standard_classes_win.h"

#include <windows.h>
#include <commctrl.h>

#include "framework/button_win.h"
#include "framework/edit_win.h"
#include "framework/menus_win.h"
#include "framework/progress_bar_win.h"
#include "framework/static_controls_win.h"
#include "framework/timer_win.h"

namespace qm {

void RegisterStandardClasses() {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    for (const ClassInfo* info :
         {&TButton::StaticClassInfo(), &TEdit::StaticClassInfo(), &TMemo::StaticClassInfo(),
          &TLabel::StaticClassInfo(), &TBevel::StaticClassInfo(), &TImage::StaticClassInfo(),
          &TGroupBox::StaticClassInfo(), &TPanel::StaticClassInfo(), &TProgressBar::StaticClassInfo(),
          &TTimer::StaticClassInfo(), &TMainMenu::StaticClassInfo(), &TPopupMenu::StaticClassInfo(),
          &TMenuItem::StaticClassInfo()})
        RegisterComponentClass(*info);
}

} // namespace qm
