/*
 * Wraps the system date-time picker window, whose style flags are fixed when it is created. Kind,
 * date mode, date format and check box live in fields, and CreateParamsFor turns them into styles.
 * Each setter for these first copies the shown date and check state into value_ and checked_
 * through KeepWindowValue, then recreates the window. HandleCreated writes them back through
 * ApplyValue. Date changes arrive as CN_NOTIFY and raise OnChange.
 */
#include "framework/date_time_picker_win.h"

#include <commctrl.h>

namespace qm {

namespace {
const StringVector kKindNames = {"dtkDate", "dtkTime"};
const StringVector kDateModeNames = {"dmComboBox", "dmUpDown"};
const StringVector kDateFormatNames = {"dfShort", "dfLong"};
} // namespace

// Built once, on first call. The defaults published for Color and TabStop match what the
// constructor sets, clWindow and true.
const ClassInfo& TDateTimePicker::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TDateTimePicker", &TWinControl::StaticClassInfo(),
                    [](TComponent* o) { return new TDateTimePicker(o); });
        using P = Published<TDateTimePicker>;
        c.Add(P::Boolean("Checked", &TDateTimePicker::Checked, &TDateTimePicker::SetChecked, true));
        c.Add(P::Color("Color", &TDateTimePicker::Color, &TDateTimePicker::SetColor, clWindow));
        c.Add(P::Enum("DateFormat", kDateFormatNames, &TDateTimePicker::DateFormat, &TDateTimePicker::SetDateFormat,
                      dfShort));
        c.Add(P::Enum("DateMode", kDateModeNames, &TDateTimePicker::DateMode, &TDateTimePicker::SetDateMode,
                      dmComboBox));
        c.Add(P::Enum("Kind", kKindNames, &TDateTimePicker::Kind, &TDateTimePicker::SetKind, dtkDate));
        c.Add(P::Boolean("ShowCheckbox", &TDateTimePicker::ShowCheckbox, &TDateTimePicker::SetShowCheckbox, false));
        c.Add(P::Boolean("TabStop", &TDateTimePicker::TabStop, &TDateTimePicker::SetTabStop, true));
        c.Add(P::Event("OnChange", &TDateTimePicker::OnChange));
        return c;
    }();
    return info;
}

TDateTimePicker::TDateTimePicker(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 186, 21);
    SetColor(clWindow);
    SetTabStop(true);
    // The value starts as the current local time. It shows in the window once the window is
    // created.
    GetLocalTime(&value_);
}

void TDateTimePicker::SetKind(TDateTimeKind v) {
    // The value must be read before RecreateWnd destroys the window. Otherwise the user's date and
    // check state would be lost, and HandleCreated would put back a stale value_.
    KeepWindowValue();
    kind_ = v;
    RecreateWnd();
}

void TDateTimePicker::SetDateMode(TDTDateMode v) {
    KeepWindowValue();
    dateMode_ = v;
    RecreateWnd();
}

void TDateTimePicker::SetDateFormat(TDTDateFormat v) {
    KeepWindowValue();
    dateFormat_ = v;
    RecreateWnd();
}

void TDateTimePicker::SetShowCheckbox(bool v) {
    KeepWindowValue();
    showCheckbox_ = v;
    RecreateWnd();
}

bool TDateTimePicker::Checked() const {
    // Without a window or without the check box, the stored flag is the answer. With DTS_SHOWNONE,
    // the window reports GDT_VALID only while its box is ticked.
    if (!HandleAllocated() || !showCheckbox_) return checked_;
    SYSTEMTIME st{};
    return SendMessageW(Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == GDT_VALID;
}

void TDateTimePicker::SetChecked(bool v) {
    // Saving the window's date first means that ApplyValue, when the box is ticked again, restores
    // the date that was shown rather than an older value_.
    KeepWindowValue();
    checked_ = v;
    if (HandleAllocated()) ApplyValue();
}

SYSTEMTIME TDateTimePicker::DateTime() const {
    SYSTEMTIME st = value_;
    // An unticked field reports no valid time, so the stored value is returned in its place.
    if (HandleAllocated() && SendMessageW(Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID)
        st = value_;
    return st;
}

void TDateTimePicker::SetDateTime(const SYSTEMTIME& v) {
    value_ = v;
    if (HandleAllocated()) ApplyValue();
}

void TDateTimePicker::KeepWindowValue() {
    if (!HandleAllocated()) return;
    checked_ = Checked();
    value_ = DateTime();
}

// With the check box shown and unticked, GDT_NONE clears the field. In every other case value_ is
// written, so without a check box the date is always set.
void TDateTimePicker::ApplyValue() {
    if (showCheckbox_ && !checked_)
        SendMessageW(Handle(), DTM_SETSYSTEMTIME, GDT_NONE, 0);
    else
        SendMessageW(Handle(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&value_));
}

void TDateTimePicker::CreateParamsFor(CreateParams& p) {
    p.className = DATETIMEPICK_CLASSW;
    // A time picker takes DTS_TIMEFORMAT whatever DateFormat holds. A date picker takes the long
    // or short date style.
    p.style |= kind_ == dtkTime ? DTS_TIMEFORMAT : dateFormat_ == dfLong ? DTS_LONGDATEFORMAT : DTS_SHORTDATEFORMAT;
    if (dateMode_ == dmUpDown && kind_ == dtkDate) p.style |= DTS_UPDOWN;
    if (showCheckbox_) p.style |= DTS_SHOWNONE;
    p.exStyle |= WS_EX_CLIENTEDGE;
    if (TabStop()) p.style |= WS_TABSTOP;
}

void TDateTimePicker::HandleCreated() {
    TWinControl::HandleCreated();
    // The window starts with a date of its own, so the kept value is pushed in after the base
    // class's setup.
    ApplyValue();
}

bool TDateTimePicker::Dispatch(TMessage& m) {
    static const MessageEntry<TDateTimePicker> table[] = {{CN_NOTIFY, &TDateTimePicker::CnNotify}};
    return DispatchIn(this, table, m) || TWinControl::Dispatch(m);
}

void TDateTimePicker::CnNotify(TMessage& m) {
    const auto* header = reinterpret_cast<const NMHDR*>(m.lParam);
    m.result = 0;
    // Every notification is answered with 0. Only DTN_DATETIMECHANGE raises OnChange.
    if (header->code == static_cast<UINT>(DTN_DATETIMECHANGE)) OnChange(this);
}

} // namespace qm
