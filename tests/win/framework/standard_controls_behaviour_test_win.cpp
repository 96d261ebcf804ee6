// What the framework's controls do with their windows: state kept between
// object and window, clicks and scrolls reported back through the reflected
// notifications, containers that place and show their parts.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

#include "framework/check_controls_win.h"
#include "framework/date_time_picker_win.h"
#include "framework/form_win.h"
#include "framework/glyph_buttons_win.h"
#include "framework/header_control_win.h"
#include "framework/list_controls_win.h"
#include "framework/list_view_win.h"
#include "framework/media_player_win.h"
#include "framework/radio_group_win.h"
#include "framework/range_controls_win.h"
#include "framework/scroll_box_win.h"
#include "framework/speed_button_win.h"
#include "framework/standard_classes_win.h"
#include "framework/status_bar_win.h"
#include "framework/tab_controls_win.h"
#include "framework/tab_set_win.h"
#include "framework/tool_bar_win.h"

namespace qm {
namespace {

// Each test gets a 400 by 300 form that has a window but is never shown. Add creates a control
// with the form as owner and parent at the given position. changes counts the events reported
// through handlers from Count.
class ControlBehaviour : public testing::Test {
protected:
    // Registration runs once for the whole suite, not before each test.
    static void SetUpTestSuite() { RegisterStandardClasses(); }
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetClientWidth(400);
        form->SetClientHeight(300);
        // HandleNeeded gives the form a window before any control is parented to it.
        form->HandleNeeded();
    }
    template <class T>
    T* Add(int left = 10, int top = 10) {
        auto* c = new T(form.get());
        c->SetLeft(left);
        c->SetTop(top);
        c->SetParent(form.get());
        return c;
    }
    // Packs client coordinates into the LPARAM that mouse messages carry.
    static LPARAM Point(int x, int y) { return MAKELPARAM(x, y); }
    // The form stays hidden: whether the window itself is shown.
    static bool Shown(const TControl* c) { return GetWindowLongW(c->Handle(), GWL_STYLE) & WS_VISIBLE; }
    std::unique_ptr<TForm> form;
    int changes = 0;
    TNotifyEvent::Handler Count() {
        return [this](TObject*) { ++changes; };
    }
};

TEST_F(ControlBehaviour, CheckBoxStateFollowsTheWindow) {
    auto* box = Add<TCheckBox>();
    box->OnClick = Count();
    box->SetState(cbChecked);
    EXPECT_EQ(SendMessageW(box->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    // BM_CLICK acts like a user click: checked becomes unchecked, and OnClick reports it once.
    SendMessageW(box->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(box->State(), cbUnchecked) << "a click unchecks";
    EXPECT_EQ(changes, 1) << "and is reported";
    // AllowGrayed switches the button to BS_AUTO3STATE. From unchecked, one click checks and the
    // next greys, so two clicks end at cbGrayed.
    box->SetAllowGrayed(true);
    EXPECT_EQ(GetWindowLongW(box->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_AUTO3STATE);
    SendMessageW(box->Handle(), BM_CLICK, 0, 0);
    SendMessageW(box->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(box->State(), cbGrayed) << "three states with AllowGrayed";
    // Left alignment sets BS_LEFTTEXT. State must survive the change to the window.
    box->SetAlignment(taLeftJustify);
    EXPECT_TRUE(GetWindowLongW(box->Handle(), GWL_STYLE) & BS_LEFTTEXT);
    EXPECT_EQ(box->State(), cbGrayed) << "kept over the new window";
}

TEST_F(ControlBehaviour, RadioButtonsOfOneParentCheckOneAtATime) {
    // Both buttons have the same parent, so they form one group: checking b clears a, and clicking
    // a clears b.
    auto* a = Add<TRadioButton>(10, 10);
    auto* b = Add<TRadioButton>(10, 30);
    a->SetChecked(true);
    b->SetChecked(true);
    EXPECT_FALSE(a->Checked()) << "checking one clears the other";
    SendMessageW(a->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(a->Checked());
    EXPECT_FALSE(b->Checked()) << "so does a click";
}

TEST_F(ControlBehaviour, RadioGroupMakesOneButtonPerItem) {
    auto* group = Add<TRadioGroup>();
    group->OnChange = Count();
    // One button is made per line. ItemIndex is -1 while none is checked, and a click on button 0
    // sets it to 0 with one OnChange.
    group->Items().SetLines({"Red", "Green", "Blue"});
    ASSERT_EQ(group->ButtonCount(), 3);
    EXPECT_EQ(group->Buttons(1)->Caption(), "Green");
    EXPECT_EQ(group->ItemIndex(), -1);
    group->SetItemIndex(2);
    EXPECT_TRUE(group->Buttons(2)->Checked());
    SendMessageW(group->Buttons(0)->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(group->ItemIndex(), 0);
    EXPECT_EQ(changes, 1);
    // Three columns place the first buttons side by side.
    group->SetColumns(3);
    EXPECT_LT(group->Buttons(0)->Left(), group->Buttons(1)->Left()) << "side by side in three columns";
}

TEST_F(ControlBehaviour, ListsHoldTheirItemsOverANewWindow) {
    auto* combo = Add<TComboBox>();
    combo->Items().SetLines({"one", "two", "three"});
    combo->SetItemIndex(1);
    EXPECT_EQ(SendMessageW(combo->Handle(), CB_GETCOUNT, 0, 0), 3);
    // Changing to csDropDownList must keep the three items, the index 1 and the text "two".
    combo->SetStyle(csDropDownList);
    EXPECT_EQ(SendMessageW(combo->Handle(), CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "two");
    combo->SetBounds(10, 10, 150, 21);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    // GetComboBoxInfo gives the handle of the drop-down list, so its height can be read once
    // dropped.
    ASSERT_TRUE(GetComboBoxInfo(combo->Handle(), &info));
    RECT window;
    GetWindowRect(combo->Handle(), &window);
    EXPECT_EQ(window.bottom - window.top, 21) << "the closed combo keeps its height";
    SendMessageW(combo->Handle(), CB_SHOWDROPDOWN, TRUE, 0);
    RECT dropped;
    GetWindowRect(info.hwndList, &dropped);
    // Three items must show in more than 30 pixels of dropped list, even though the closed combo
    // is only 21 pixels high.
    EXPECT_GT(dropped.bottom - dropped.top, 3 * 10) << "a moved combo's list still shows its items";
    SendMessageW(combo->Handle(), CB_SHOWDROPDOWN, FALSE, 0);
    auto* list = Add<TListBox>(10, 50);
    list->Items().SetLines({"a", "b"});
    list->SetItemIndex(1);
    // lbbsNone removes WS_EX_CLIENTEDGE, while the items and index stay.
    list->SetBorderStyle(lbbsNone);
    EXPECT_EQ(SendMessageW(list->Handle(), LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_FALSE(GetWindowLongW(list->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
}

TEST_F(ControlBehaviour, CheckListBoxTogglesByBoxClickAndSpace) {
    auto* list = Add<TCheckListBox>();
    list->OnClickCheck = Count();
    list->Items().SetLines({"a", "b", "c"});
    RECT item;
    SendMessageW(list->Handle(), LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    // y is the vertical middle of item 1. x = 5 falls on the check box and x = 60 on the text.
    const int y = (item.top + item.bottom) / 2;
    SendMessageW(list->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, Point(5, y));
    SendMessageW(list->Handle(), WM_LBUTTONUP, 0, Point(5, y));
    EXPECT_TRUE(list->Checked(1)) << "a click on the box checks";
    SendMessageW(list->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, Point(60, y));
    // Trace: the box click checks item 1 (changes 1), the text click only selects it, and space
    // toggles the selected item back (changes 2). No item is left checked.
    SendMessageW(list->Handle(), WM_LBUTTONUP, 0, Point(60, y));
    EXPECT_TRUE(list->Checked(1)) << "a click on the text only selects";
    SendMessageW(list->Handle(), WM_CHAR, L' ', 0);
    EXPECT_FALSE(list->Checked(1)) << "space toggles the selected item";
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(list->CheckedItems(), std::vector<int>{});
}

TEST_F(ControlBehaviour, CheckListBoxItemsKeepGrayedAndDisabledStates) {
    auto* list = Add<TCheckListBox>();
    list->OnClickCheck = Count();
    list->Items().SetLines({"a", "b", "c"});
    // cbGrayed is kept apart from Checked. A disabled item ignores a click on its box and reports
    // nothing.
    list->SetState(0, cbGrayed);
    list->SetItemEnabled(1, false);
    EXPECT_EQ(list->State(0), cbGrayed);
    EXPECT_FALSE(list->Checked(0)) << "grayed is not checked";
    RECT item;
    SendMessageW(list->Handle(), LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    const int y = (item.top + item.bottom) / 2;
    SendMessageW(list->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, Point(5, y));
    SendMessageW(list->Handle(), WM_LBUTTONUP, 0, Point(5, y));
    EXPECT_FALSE(list->Checked(1)) << "a disabled item keeps its state";
    EXPECT_EQ(changes, 0);
    // After the list shrinks to one line, item 1 no longer exists. Its disabled state goes with
    // it, so index 1 reads as enabled, while item 0 keeps cbGrayed.
    list->Items().SetLines({"a"});
    EXPECT_TRUE(list->ItemEnabled(1)) << "states of removed items go with them";
    EXPECT_EQ(list->State(0), cbGrayed);
}

TEST_F(ControlBehaviour, ScrollBarMovesByItsChanges) {
    auto* bar = Add<TScrollBar>();
    bar->OnChange = Count();
    // With Max 100 and PageSize 10, the last position is 100 - 10 + 1 = 91, as the native bar
    // counts. The trace: 0 +3 = 3, page +max(10, 20) = 23, -3 = 20, bottom 91, a line down stays
    // 91, top 0.
    bar->SetMax(100);
    bar->SetPageSize(10);
    bar->SetSmallChange(3);
    bar->SetLargeChange(20);
    struct Row {
        const char* context;
        int code;
        int position;
    };
    const Row rows[] = {
        {"a line down", SB_LINEDOWN, 3},  {"a page down: the larger of page and LargeChange", SB_PAGEDOWN, 23},
        {"a line up", SB_LINEUP, 20},     {"to the end: max less the page", SB_BOTTOM, 91},
        {"past the end stays", SB_LINEDOWN, 91}, {"to the start", SB_TOP, 0},
    };
    for (const Row& r : rows) {
        // The scroll goes to the form with the bar's handle in lParam. The form passes it to the
        // control that handle names.
        SendMessageW(form->Handle(), WM_HSCROLL, r.code, reinterpret_cast<LPARAM>(bar->Handle()));
        EXPECT_EQ(bar->Position(), r.position) << r.context;
    }
    // Six scrolls were sent, but the one at 91 moved nothing, so OnChange ran five times.
    EXPECT_EQ(changes, 5) << "the scroll that moved nothing is not reported";
    // A vertical kind sets SBS_VERT and makes the bar taller than wide.
    bar->SetKind(sbVertical);
    EXPECT_TRUE(GetWindowLongW(bar->Handle(), GWL_STYLE) & SBS_VERT);
    EXPECT_GT(bar->Height(), bar->Width()) << "a vertical bar stands";
}

TEST_F(ControlBehaviour, TrackBarAndUpDownReportTheirPositions) {
    auto* track = Add<TTrackBar>();
    track->OnChange = Count();
    track->SetPosition(4);
    EXPECT_EQ(SendMessageW(track->Handle(), TBM_GETPOS, 0, 0), 4);
    // VK_RIGHT moves the track bar one line, from 4 to 5, and OnChange reports it once.
    SendMessageW(track->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(track->Position(), 5) << "moved by the keyboard";
    EXPECT_EQ(changes, 1);
    auto* updown = Add<TUpDown>(200, 10);
    // Min is set to -5 before the position, so -3 is in range. UDM_GETPOS32 reads it back as a
    // signed 32-bit value.
    updown->SetMin(-5);
    updown->SetPosition(-3);
    EXPECT_EQ(SendMessageW(updown->Handle(), UDM_GETPOS32, 0, 0), -3);
    // Horizontal orientation sets UDS_HORZ and keeps the position.
    updown->SetOrientation(udHorizontal);
    EXPECT_TRUE(GetWindowLongW(updown->Handle(), GWL_STYLE) & UDS_HORZ);
    EXPECT_EQ(updown->Position(), -3);
}

TEST_F(ControlBehaviour, PageControlShowsItsActiveSheet) {
    auto* pages = Add<TPageControl>();
    TTabSheet* sheets[3];
    for (int i = 0; i < 3; ++i) {
        sheets[i] = new TTabSheet(form.get());
        sheets[i]->SetCaption("Page " + std::to_string(i));
        // SetPageControl adds each sheet and its tab in order. The first sheet becomes active and
        // the others stay hidden.
        sheets[i]->SetPageControl(pages);
    }
    EXPECT_EQ(pages->PageCount(), 3);
    EXPECT_EQ(SendMessageW(pages->Handle(), TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(pages->ActivePage(), sheets[0]) << "the first sheet is active";
    EXPECT_TRUE(Shown(sheets[0]));
    pages->SetActivePage(sheets[2]);
    EXPECT_FALSE(Shown(sheets[0]));
    EXPECT_TRUE(Shown(sheets[2]));
    EXPECT_EQ(SendMessageW(pages->Handle(), TCM_GETCURSEL, 0, 0), 2);
    const RECT display = pages->DisplayRect();
    // The active sheet is placed at the top left of the control's display rect.
    EXPECT_EQ(sheets[2]->Left(), display.left) << "over the display rect";
    EXPECT_EQ(sheets[2]->Top(), display.top);
    sheets[1]->SetCaption("Renamed");
    wchar_t text[32] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 32;
    // Reads tab 1's text into the 32-character buffer, to see that the caption change reached the
    // native tab.
    SendMessageW(pages->Handle(), TCM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, L"Renamed");
    delete sheets[2];
    // After a sheet is deleted, PagesChanged brings the tabs in line with the remaining sheets.
    // Activation moves to sheets[1], the last one left.
    pages->PagesChanged();
    EXPECT_EQ(SendMessageW(pages->Handle(), TCM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(pages->ActivePage(), sheets[1]) << "the last remaining sheet takes over";
}

TEST_F(ControlBehaviour, TabControlAndTabSet) {
    auto* tabs = Add<TTabControl>();
    tabs->Tabs().SetLines({"One", "Two"});
    EXPECT_EQ(SendMessageW(tabs->Handle(), TCM_GETITEMCOUNT, 0, 0), 2);
    // Bottom tabs set TCS_BOTTOM, and the two tabs must survive the change.
    tabs->SetTabPosition(tpBottom);
    EXPECT_TRUE(GetWindowLongW(tabs->Handle(), GWL_STYLE) & TCS_BOTTOM);
    EXPECT_EQ(SendMessageW(tabs->Handle(), TCM_GETITEMCOUNT, 0, 0), 2) << "tabs kept over the new window";
    auto* set = Add<TTabSet>(10, 250);
    set->SetWidth(300);
    set->OnChange = Count();
    set->Tabs().SetLines({"Sheet1", "Sheet2"});
    // TabAt hit-tests from StartMargin on. The margin + 2 is tab 0 and the margin + 60 is tab 1,
    // while x = 2 in the margin and x = 290 past the last tab give -1. ASSERT_EQ confirms tab 1
    // before the click relies on it.
    const int second = set->TabAt(set->StartMargin() + 60, 5);
    EXPECT_EQ(set->TabAt(set->StartMargin() + 2, 5), 0);
    EXPECT_EQ(set->TabAt(2, 5), -1) << "in the start margin";
    EXPECT_EQ(set->TabAt(290, 5), -1) << "past the last tab";
    ASSERT_EQ(second, 1);
    // A press on tab 1 selects it and fires OnChange once.
    SendMessageW(set->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, Point(set->StartMargin() + 60, 5));
    EXPECT_EQ(set->TabIndex(), 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(ControlBehaviour, BarsAndListViewFillTheirWindows) {
    auto* header = Add<THeaderControl>();
    for (const char* text : {"Name", "Size"}) {
        auto& s = static_cast<THeaderSection&>(header->Sections().Add());
        s.SetText(text);
    }
    // Sections added to the collection reach the native header only when SectionsChanged is
    // called; the same holds for PanelsChanged on the status bar.
    header->SectionsChanged();
    EXPECT_EQ(SendMessageW(header->Handle(), HDM_GETITEMCOUNT, 0, 0), 2);
    auto* status = Add<TStatusBar>();
    for (int w : {100, 80}) static_cast<TStatusPanel&>(status->Panels().Add()).SetWidth(w);
    status->PanelsChanged();
    EXPECT_EQ(SendMessageW(status->Handle(), SB_GETPARTS, 0, 0), 2);
    EXPECT_FALSE(SendMessageW(status->Handle(), SB_ISSIMPLE, 0, 0));
    status->SetSimplePanel(true);
    EXPECT_TRUE(SendMessageW(status->Handle(), SB_ISSIMPLE, 0, 0));
    // The status bar sits along the form's bottom, so its Top + Height equals the 300-pixel client
    // height.
    EXPECT_EQ(status->Top() + status->Height(), 300) << "along the bottom";
    auto* view = Add<TListView>(10, 40);
    view->SetViewStyle(vsReport);
    static_cast<TListColumn&>(view->Columns().Add()).SetCaption("Name");
    static_cast<TListColumn&>(view->Columns().Add()).SetCaption("Size");
    // Each line gives an item caption, a tab, then its first sub-item. Item 1's sub-item 1 is
    // therefore "34".
    view->Items().SetLines({"a.txt\t12", "b.txt\t34"});
    EXPECT_EQ(SendMessageW(view->Handle(), LVM_GETITEMCOUNT, 0, 0), 2);
    // LVM_GETHEADER returns the list view's own header, whose entries count the columns.
    HWND viewHeader = reinterpret_cast<HWND>(SendMessageW(view->Handle(), LVM_GETHEADER, 0, 0));
    EXPECT_EQ(SendMessageW(viewHeader, HDM_GETITEMCOUNT, 0, 0), 2);
    wchar_t text[16] = {};
    LVITEMW item{};
    item.iSubItem = 1;
    item.pszText = text;
    item.cchTextMax = 16;
    SendMessageW(view->Handle(), LVM_GETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, L"34") << "the sub-item after the tab";
}

TEST_F(ControlBehaviour, ToolBarButtonsClickThroughTheBar) {
    auto* bar = Add<TToolBar>();
    auto* plain = new TToolButton(form.get());
    plain->SetCaption("Go");
    plain->OnClick = Count();
    plain->SetToolBar(bar);
    auto* separator = new TToolButton(form.get());
    separator->SetStyle(tbsSeparator);
    separator->SetToolBar(bar);
    auto* check = new TToolButton(form.get());
    check->SetStyle(tbsCheck);
    check->SetToolBar(bar);
    EXPECT_EQ(SendMessageW(bar->Handle(), TB_BUTTONCOUNT, 0, 0), 3);
    // A button's click arrives as WM_COMMAND at the form, with the button's command id and the
    // bar's handle. It runs that button's OnClick once.
    SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(plain->CommandId(), BN_CLICKED),
                 reinterpret_cast<LPARAM>(bar->Handle()));
    EXPECT_EQ(changes, 1);
    // SetDown on a check button sets the native checked state, and Down reads it back.
    check->SetDown(true);
    EXPECT_TRUE(SendMessageW(bar->Handle(), TB_ISBUTTONCHECKED, check->CommandId(), 0));
    EXPECT_TRUE(check->Down());
    delete separator;
    EXPECT_EQ(SendMessageW(bar->Handle(), TB_BUTTONCOUNT, 0, 0), 2) << "a freed button leaves the bar";
    EXPECT_TRUE(bar->Flat());
}

TEST_F(ControlBehaviour, GlyphButtons) {
    auto* ok = Add<TBitBtn>();
    // Kind bkOK sets the caption "OK", mrOk as modal result, and Default. The button is
    // owner-drawn.
    ok->SetKind(bkOK);
    EXPECT_EQ(ok->Caption(), "OK");
    EXPECT_EQ(ok->ModalResult(), mrOk);
    EXPECT_TRUE(ok->Default());
    EXPECT_EQ(GetWindowLongW(ok->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW) << "drawn with its glyph";
    UpdateWindow(ok->Handle());  // drawing without a glyph must not fail
    TSpeedButton* buttons[2];
    for (int i = 0; i < 2; ++i) {
        buttons[i] = Add<TSpeedButton>(100 + 30 * i, 10);
        buttons[i]->SetGroupIndex(1);
    }
    buttons[0]->OnClick = Count();
    // Pressing the mouse sets Pressed, and releasing it clicks. In group 1 the button stays down
    // after the click.
    SendMessageW(buttons[0]->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5));
    EXPECT_TRUE(buttons[0]->Pressed());
    SendMessageW(buttons[0]->Handle(), WM_LBUTTONUP, 0, Point(5, 5));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(buttons[0]->Down()) << "a grouped button stays down";
    // Setting another button of the group down releases the first. Without AllowAllUp, clicking
    // the down button keeps it down; with AllowAllUp, the click lifts it.
    buttons[1]->SetDown(true);
    EXPECT_FALSE(buttons[0]->Down()) << "one of a group at a time";
    buttons[1]->Click();
    EXPECT_TRUE(buttons[1]->Down()) << "without AllowAllUp it stays down";
    buttons[1]->SetAllowAllUp(true);
    buttons[1]->Click();
    EXPECT_FALSE(buttons[1]->Down());
    auto* lone = Add<TSpeedButton>(200, 10);
    // A button with no group cannot stay down.
    lone->SetDown(true);
    EXPECT_FALSE(lone->Down()) << "an ungrouped button does not stay down";
}

TEST_F(ControlBehaviour, MediaPlayerButtons) {
    auto* player = Add<TMediaPlayer>();
    player->SetBounds(0, 0, 90, 30);
    // Three visible buttons share 90 pixels: Play spans 0 to 30, Pause 30 to 60 and Stop 60 to 90.
    // So x = 45 hits Pause, and a hidden button has an empty rect.
    player->SetVisibleButtons((1u << btPlay) | (1u << btPause) | (1u << btStop));
    const RECT play = player->ButtonRect(btPlay), stop = player->ButtonRect(btStop);
    EXPECT_EQ(play.right - play.left, 30);
    EXPECT_EQ(stop.right, 90);
    EXPECT_TRUE(IsRectEmpty(&static_cast<const RECT&>(player->ButtonRect(btEject)))) << "a hidden button";
    TMPBtnType clicked = btEject;
    player->OnButtonClick = [&](TObject*, TMPBtnType b) { clicked = b; };
    SendMessageW(player->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, Point(45, 10));
    SendMessageW(player->Handle(), WM_LBUTTONUP, 0, Point(45, 10));
    EXPECT_EQ(clicked, btPause);
    player->SetEnabledButtons(1u << btPlay);
    // btEject serves as the "nothing clicked" value because it is hidden and cannot be hit. With
    // only Play enabled, the click on Pause leaves it unchanged.
    clicked = btEject;
    SendMessageW(player->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, Point(45, 10));
    SendMessageW(player->Handle(), WM_LBUTTONUP, 0, Point(45, 10));
    EXPECT_EQ(clicked, btEject) << "a disabled button does not click";
    UpdateWindow(player->Handle());
}

TEST_F(ControlBehaviour, ScrollBoxScrollsItsChildren) {
    auto* box = Add<TScrollBox>();
    box->SetBounds(10, 10, 150, 100);
    auto* child = new TCheckBox(form.get());
    child->SetBounds(5, 300, 80, 17);
    child->SetParent(box);
    // The child spans 300 to 317, so the vertical range runs 0 to 316, the last pixel row.
    box->UpdateScrollRanges();
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE;
    ASSERT_TRUE(GetScrollInfo(box->Handle(), SB_VERT, &si));
    EXPECT_EQ(si.nMax, 316) << "down to the child's bottom";
    // One line down scrolls 8 pixels, so the child's top moves from 300 to 292 in the box's client
    // coordinates. MapWindowPoints converts its screen rect into those coordinates.
    SendMessageW(box->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(box->ScrollOffset().y, 8);
    RECT r;
    GetWindowRect(child->Handle(), &r);
    MapWindowPoints(nullptr, box->Handle(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.top, 292) << "the child moved up with the view";
    // sbbsNone removes the client edge from the box.
    box->SetBorderStyle(sbbsNone);
    EXPECT_FALSE(GetWindowLongW(box->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
}

TEST_F(ControlBehaviour, DateTimePickerKeepsItsValue) {
    auto* picker = Add<TDateTimePicker>();
    SYSTEMTIME day{};
    day.wYear = 2024;
    day.wMonth = 2;
    day.wDay = 29;
    picker->SetDateTime(day);
    EXPECT_EQ(picker->DateTime().wDay, 29);
    // Changing to the long date format must keep the value set before.
    picker->SetDateFormat(dfLong);
    EXPECT_EQ(picker->DateTime().wMonth, 2) << "kept over the new window";
    // ShowCheckbox adds DTS_SHOWNONE. Because a value was set, the box is checked and the year
    // stays the same.
    picker->SetShowCheckbox(true);
    EXPECT_TRUE(GetWindowLongW(picker->Handle(), GWL_STYLE) & DTS_SHOWNONE);
    EXPECT_TRUE(picker->Checked()) << "a shown value is checked";
    EXPECT_EQ(picker->DateTime().wYear, 2024);
}

} // namespace
} // namespace qm
