/*
 * Fills the gallery's states page with push buttons, check boxes, radio buttons, closable page
 * tabs and disabled entry controls, each helper placing its own group at fixed coordinates.
 * Right-to-left variants come from a template that adds right-to-left reading and right alignment
 * to a control's extended style. The file also holds the controls form's handling of
 * CM_SKINTABQUERY: the message carries a page control's handle and a tab index, and the form
 * answers 1 only for the tab captioned kKeptTabCaption.
 */
#include "gallery/states_page_win.h"

#include <string>

#include "framework/button_win.h"
#include "framework/check_controls_win.h"
#include "framework/date_time_picker_win.h"
#include "framework/edit_win.h"
#include "framework/list_controls_win.h"
#include "framework/private_messages.h"
#include "framework/range_controls_win.h"
#include "framework/static_controls_win.h"
#include "gallery/controls_forms_win.h"
#include "gallery/page_placement_win.h"
#include "skin/controls/skin_tab_win.h"

namespace qm {
namespace {

// A control that reads right to left, as one on a right-to-left form does.
template <class T>
class TRightToLeft : public T {
public:
    using T::T;

protected:
    // The base class fills the parameters first and the two right-to-left bits are OR-ed on top,
    // so every other style it sets is kept.
    void CreateParamsFor(typename T::CreateParams& p) override {
        T::CreateParamsFor(p);
        p.exStyle |= WS_EX_RTLREADING | WS_EX_RIGHT;
    }
};

void AddPushButtons(TTabSheet* page) {
    // Three buttons in one column at x 8, 30 pixels apart.
    auto* normal = Place<TButton>(page, 8, 8, 104, 25);
    normal->SetCaption("Push");
    auto* disabled = Place<TButton>(page, 8, 38, 104, 25);
    disabled->SetCaption("Push disabled");
    disabled->SetEnabled(false);
    auto* rtl = Place<TRightToLeft<TButton>>(page, 8, 68, 104, 25);
    rtl->SetCaption("Push right to left");
}

void AddCheckBoxes(TTabSheet* page) {
    struct Plan {
        const char* caption;
        TCheckBoxState state;
        bool enabled;
        bool leftText;
        bool rightToLeft;
    };
    // One check box per row, stacked from top 8 in steps of 20, so the eight rows sit at 8 to 148
    // and end at 165.
    const Plan plans[] = {
        {"Check unchecked", cbUnchecked, true, false, false},
        {"Check checked", cbChecked, true, false, false},
        {"Check grayed", cbGrayed, true, false, false},
        {"Check disabled", cbUnchecked, false, false, false},
        {"Check disabled checked", cbChecked, false, false, false},
        {"Check disabled grayed", cbGrayed, false, false, false},
        {"Check left text", cbChecked, true, true, false},
        {"Check right to left", cbChecked, true, false, true},
    };
    int top = 8;
    for (const Plan& p : plans) {
        // Both branches yield a TCheckBox*, since TRightToLeft<TCheckBox> derives from TCheckBox.
        TCheckBox* box = p.rightToLeft ? Place<TRightToLeft<TCheckBox>>(page, 120, top, 150, 17)
                                       : Place<TCheckBox>(page, 120, top, 150, 17);
        box->SetCaption(p.caption);
        // AllowGrayed is turned on only for rows whose plan state is cbGrayed, and it is set
        // before SetState.
        box->SetAllowGrayed(p.state == cbGrayed);
        box->SetState(p.state);
        box->SetEnabled(p.enabled);
        if (p.leftText) box->SetAlignment(taLeftJustify);
        top += 20;
    }
}

// Radio buttons of one parent clear each other: the enabled and the
// disabled ones each have their own group box, so that each has a checked one.
void AddRadioButtons(TTabSheet* page) {
    struct Plan {
        const char* caption;
        bool checked;
        bool leftText;
        bool rightToLeft;
    };
    // 98 pixels high: radios at 18, 37, 56 and 75, each 17 high, end at 92, inside the box.
    auto* on = Place<TGroupBox>(page, 272, 4, 132, 98);
    on->SetCaption("Radio buttons");
    const Plan enabled[] = {
        {"Radio checked", true, false, false},
        {"Radio unchecked", false, false, false},
        {"Radio left text", false, true, false},
        {"Radio right to left", false, false, true},
    };
    int top = 18;
    for (const Plan& p : enabled) {
        // Made with new rather than Place because the parent is the group box, not the page; the
        // page's owner still owns them.
        TRadioButton* radio = p.rightToLeft ? new TRightToLeft<TRadioButton>(page->Owner())
                                            : new TRadioButton(page->Owner());
        radio->SetBounds(8, top, 118, 17);
        radio->SetCaption(p.caption);
        radio->SetChecked(p.checked);
        if (p.leftText) radio->SetAlignment(taLeftJustify);
        radio->SetParent(on);
        top += 19;
    }
    // Placed below the first box (4 + 98 = 102); its two radios sit at 18 and 37.
    auto* off = Place<TGroupBox>(page, 272, 108, 132, 60);
    off->SetCaption("Disabled radios");
    const char* disabled[] = {"Radio off checked", "Radio off"};
    for (int i = 0; i < 2; ++i) {
        auto* radio = new TRadioButton(page->Owner());
        radio->SetBounds(8, 18 + i * 19, 118, 17);
        radio->SetCaption(disabled[i]);
        radio->SetChecked(i == 0);
        radio->SetEnabled(false);
        radio->SetParent(off);
    }
}

void AddClosableTabs(TTabSheet* page) {
    // Below the check boxes, which end at y 165.
    auto* tabs = Place<TPageControl>(page, 120, 172, 284, 60);
    // Marks this page control with kClosableTabsTag, the tag that sets the closable tabs apart.
    tabs->SetTag(kClosableTabsTag);
    // The kept tab comes first at index 0; "Gone" at index 1 is one the form lets close.
    for (const char* caption : {kKeptTabCaption, "Gone"}) NewPage(tabs, caption);
    tabs->SetTabIndex(0);
}

void AddDisabledEntries(TTabSheet* page) {
    // A drop-down list with its single item selected, so the disabled combo shows text.
    auto* combo = Place<TComboBox>(page, 8, 104, 104, 21);
    combo->SetStyle(csDropDownList);
    combo->Items().SetLines({"Combo disabled"});
    combo->SetItemIndex(0);
    combo->SetEnabled(false);
    auto* edit = Place<TEdit>(page, 8, 132, 104, 21);
    edit->SetText("Edit disabled");
    edit->SetEnabled(false);
    auto* upDown = Place<TUpDown>(page, 8, 160, 17, 21);
    upDown->SetEnabled(false);
    auto* picker = Place<TDateTimePicker>(page, 8, 188, 104, 21);
    picker->SetEnabled(false);
}

} // namespace

// The helpers' areas do not overlap: left column x 8 to 112, check boxes 120 to 270, group boxes
// from 272, tabs below at y 172.
void FillStatesPage(TTabSheet* page) {
    AddPushButtons(page);
    AddCheckBoxes(page);
    AddRadioButtons(page);
    AddClosableTabs(page);
    AddDisabledEntries(page);
}

// Handles CM_SKINTABQUERY itself and hands every other message to TForm; returning true reports it
// handled.
bool TFrameworkControlsForm::Dispatch(TMessage& m) {
    if (m.msg == CM_SKINTABQUERY) {
        WmSkinTabQuery(m);
        return true;
    }
    return TForm::Dispatch(m);
}

void TFrameworkControlsForm::WmSkinTabQuery(TMessage& m) {
    // wParam carries the page control's window handle; FromHandle maps it back to a framework
    // control, and the cast gives null for anything that is not a TPageControl.
    auto* pages = dynamic_cast<TPageControl*>(TControl::FromHandle(reinterpret_cast<HWND>(m.wParam)));
    const int index = static_cast<int>(m.lParam);
    // Checks for null and checks the index range before reading the page, so a bad handle or index
    // answers 0. Index 0 on the closable tabs is "Kept" and gives 1; index 1, "Gone", gives 0.
    const bool kept = pages && index >= 0 && index < pages->PageCount() &&
                      pages->Pages(index)->Caption() == kKeptTabCaption;
    m.result = kept ? 1 : 0;
}

} // namespace qm
