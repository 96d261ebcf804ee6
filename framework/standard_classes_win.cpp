/*
 * Hands each framework control class's description to RegisterComponentClass in one call. Each
 * StaticClassInfo builds its ClassInfo, with factory and published properties, once on first call,
 * and later calls return the same object. Only the classes listed here are registered by this
 * function. A new control class therefore needs both its header included above and an entry in the
 * list.
 */
#include "framework/standard_classes_win.h"

#include <windows.h>

#include "framework/button_win.h"
#include "framework/check_controls_win.h"
#include "framework/combo_box_ex_win.h"
#include "framework/date_time_picker_win.h"
#include "framework/edit_win.h"
#include "framework/glyph_buttons_win.h"
#include "framework/header_control_win.h"
#include "framework/list_controls_win.h"
#include "framework/list_view_win.h"
#include "framework/media_player_win.h"
#include "framework/menus_win.h"
#include "framework/picture_page_control_win.h"
#include "framework/progress_bar_win.h"
#include "framework/radio_group_win.h"
#include "framework/range_controls_win.h"
#include "framework/scroll_box_win.h"
#include "framework/speed_button_win.h"
#include "framework/static_controls_win.h"
#include "framework/status_bar_win.h"
#include "framework/tab_controls_win.h"
#include "framework/tab_set_win.h"
#include "framework/timer_win.h"
#include "framework/tool_bar_win.h"

namespace qm {

void RegisterStandardClasses() {
    // Evaluating the list calls every StaticClassInfo, so each description is built here if it was
    // not built before.
    for (const ClassInfo* info :
         {&TButton::StaticClassInfo(), &TEdit::StaticClassInfo(), &TMemo::StaticClassInfo(),
          &TLabel::StaticClassInfo(), &TBevel::StaticClassInfo(), &TImage::StaticClassInfo(),
          &TGroupBox::StaticClassInfo(), &TPanel::StaticClassInfo(), &TProgressBar::StaticClassInfo(),
          &TTimer::StaticClassInfo(), &TMainMenu::StaticClassInfo(), &TPopupMenu::StaticClassInfo(),
          &TMenuItem::StaticClassInfo(), &TCheckBox::StaticClassInfo(), &TRadioButton::StaticClassInfo(),
          &TRadioGroup::StaticClassInfo(), &TComboBox::StaticClassInfo(), &TComboBoxEx::StaticClassInfo(), &TListBox::StaticClassInfo(),
          &TCheckListBox::StaticClassInfo(), &TScrollBar::StaticClassInfo(), &TTrackBar::StaticClassInfo(),
          &TUpDown::StaticClassInfo(), &TTabControl::StaticClassInfo(), &TPageControl::StaticClassInfo(),
          &TTabSheet::StaticClassInfo(), &TTabSet::StaticClassInfo(), &THeaderControl::StaticClassInfo(),
          &TStatusBar::StaticClassInfo(), &TListView::StaticClassInfo(), &TDateTimePicker::StaticClassInfo(),
          &TToolBar::StaticClassInfo(), &TToolButton::StaticClassInfo(), &TBitBtn::StaticClassInfo(),
          &TSpeedButton::StaticClassInfo(), &TMenuButton::StaticClassInfo(), &TMediaPlayer::StaticClassInfo(),
          &TScrollBox::StaticClassInfo(), &TPicturePageControl::StaticClassInfo()})
        RegisterComponentClass(*info);
}

} // namespace qm
