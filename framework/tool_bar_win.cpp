/*
 * Keeps tool buttons as components and mirrors them into the system tool-bar control. A button
 * links itself to a bar through SetToolBar, which keeps the bar's buttons_ list. Whenever a button
 * or bar property changes and the bar has a window, ButtonsChanged deletes every native button and
 * adds all of them again from that list. Down and Enabled go straight to the native button when
 * there is one. Clicks arrive as CN_COMMAND and are matched back to a button by its command number
 * before OnClick runs.
 */
#include "framework/tool_bar_win.h"

#include <algorithm>

#include <commctrl.h>

#include "base/text_win.h"

namespace qm {

namespace {
const StringVector kButtonStyleNames = {"tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator", "tbsDivider"};

int NextCommandId() {
    // Shared by all buttons of all bars, so each button gets its own id: the first three get
    // 0x7000, 0x7001 and 0x7002.
    static int id = 0x7000;
    return id++;
}
} // namespace

// TToolButton

const ClassInfo& TToolButton::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TToolButton", &TComponent::StaticClassInfo(), [](TComponent* o) { return new TToolButton(o); });
        using P = Published<TToolButton>;
        c.Add(P::String("Caption", &TToolButton::Caption, &TToolButton::SetCaption));
        c.Add(P::Boolean("Down", &TToolButton::Down, &TToolButton::SetDown, false));
        c.Add(P::Boolean("Enabled", &TToolButton::Enabled, &TToolButton::SetEnabled, true));
        c.Add(P::String("Hint", &TToolButton::Hint, &TToolButton::SetHint));
        c.Add(P::Integer("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex, -1));
        c.Add(P::Enum("Style", kButtonStyleNames, &TToolButton::Style, &TToolButton::SetStyle, tbsButton));
        c.Add(P::Event("OnClick", &TToolButton::OnClick));
        return c;
    }();
    return info;
}

TToolButton::TToolButton(TComponent* owner) : TComponent(owner), commandId_(NextCommandId()) {}

TToolButton::~TToolButton() {
    BeginDestroy();
    // Detaching takes the button out of the bar's list, so the bar keeps no pointer to it once it
    // is freed.
    SetToolBar(nullptr);
}

void TToolButton::SetToolBar(TToolBar* bar) {
    // Setting the same bar again returns early, so buttons_ never holds the button twice through
    // this path.
    if (bar == bar_) return;
    if (bar_) bar_->RemoveButton(this);
    bar_ = bar;
    if (bar_) bar_->InsertButton(this);
}

TComponent* TToolButton::DescriptionParent() const { return bar_; }

void TToolButton::SetCaption(const std::string& v) {
    caption_ = v;
    Changed();
}

void TToolButton::SetImageIndex(int v) {
    imageIndex_ = v;
    Changed();
}

void TToolButton::SetStyle(TToolButtonStyle v) {
    style_ = v;
    Changed();
}

bool TToolButton::Down() const {
    // Without a native window the cached down_ answers. With one, the native check state is read,
    // because a click toggles a check button without calling SetDown.
    if (!bar_ || !bar_->HandleAllocated()) return down_;
    return SendMessageW(bar_->Handle(), TB_ISBUTTONCHECKED, static_cast<WPARAM>(commandId_), 0) != 0;
}

void TToolButton::SetDown(bool v) {
    // The cached value lets ButtonsChanged restore the state when it rebuilds the native buttons.
    down_ = v;
    if (bar_ && bar_->HandleAllocated())
        SendMessageW(bar_->Handle(), TB_CHECKBUTTON, static_cast<WPARAM>(commandId_), MAKELPARAM(v, 0));
}

void TToolButton::SetEnabled(bool v) {
    enabled_ = v;
    if (bar_ && bar_->HandleAllocated())
        SendMessageW(bar_->Handle(), TB_ENABLEBUTTON, static_cast<WPARAM>(commandId_), MAKELPARAM(v, 0));
}

void TToolButton::Changed() {
    // While the bar loads, no rebuild happens; InsertButton also waits during loading.
    if (bar_ && !bar_->IsLoading()) bar_->ButtonsChanged();
}

// TToolBar

const ClassInfo& TToolBar::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TToolBar", &TWinControl::StaticClassInfo(), [](TComponent* o) { return new TToolBar(o); });
        using P = Published<TToolBar>;
        c.Add(P::Integer("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight, 22));
        c.Add(P::Integer("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth, 23));
        c.Add(P::Boolean("Flat", &TToolBar::Flat, &TToolBar::SetFlat, true));
        c.Add(P::Boolean("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions, false));
        c.Add(P::Boolean("Transparent", &TToolBar::Transparent, &TToolBar::SetTransparent, false));
        return c;
    }();
    return info;
}

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 150, 29);
    SetAlign(alTop);
}

TToolBar::~TToolBar() {
    // Buttons outlive the bar object for a moment (their owner frees them).
    for (TToolButton* b : buttons_) b->bar_ = nullptr;
    buttons_.clear();
}

void TToolBar::AdoptChild(TComponent& child) {
    // Buttons have no window, so they join the button list instead of becoming child controls.
    if (auto* button = dynamic_cast<TToolButton*>(&child)) button->SetToolBar(this);
    else TWinControl::AdoptChild(child);
}

void TToolBar::InsertButton(TToolButton* b) {
    buttons_.push_back(b);
    if (!IsLoading()) ButtonsChanged();
}

void TToolBar::RemoveButton(TToolButton* b) {
    buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), b), buttons_.end());
    // Skipped while the bar itself is being destroyed, since its native buttons go with it.
    if (!IsDestroying()) ButtonsChanged();
}

void TToolBar::SetFlat(bool v) {
    flat_ = v;
    // Flat and Transparent are creation styles chosen in CreateParamsFor, so the window is made
    // again to apply them.
    RecreateWnd();
}

void TToolBar::SetShowCaptions(bool v) {
    showCaptions_ = v;
    ButtonsChanged();
}

void TToolBar::SetButtonWidth(int v) {
    buttonWidth_ = v;
    ButtonsChanged();
}

void TToolBar::SetButtonHeight(int v) {
    buttonHeight_ = v;
    ButtonsChanged();
}

void TToolBar::SetTransparent(bool v) {
    transparent_ = v;
    RecreateWnd();
}

void TToolBar::SetImages(TImageList* images) {
    images_ = images;
    ButtonsChanged();
}

void TToolBar::CreateParamsFor(CreateParams& p) {
    p.className = TOOLBARCLASSNAMEW;
    p.style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | TBSTYLE_TOOLTIPS;
    if (flat_) p.style |= TBSTYLE_FLAT;
    if (transparent_) p.style |= TBSTYLE_TRANSPARENT;
}

void TToolBar::HandleCreated() {
    TWinControl::HandleCreated();
    // This must come before any buttons are added, so that the control reads TBBUTTON records of
    // this size.
    SendMessageW(Handle(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ButtonsChanged();
}

void TToolBar::ButtonsChanged() {
    if (!HandleAllocated()) return;
    // Deleting index 0 returns nonzero while a button was there, so the loop empties the bar.
    while (SendMessageW(Handle(), TB_DELETEBUTTON, 0, 0)) {
    }
    SendMessageW(Handle(), TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_ ? images_->Handle() : nullptr));
    // Texts live in the bar's string pool while the bar exists.
    for (TToolButton* b : buttons_) {
        TBBUTTON tb{};
        tb.idCommand = b->CommandId();
        tb.iBitmap = b->ImageIndex() >= 0 ? b->ImageIndex() : I_IMAGENONE;
        // Reads down_ rather than Down(): the native buttons were just deleted, so querying them
        // would not give the state.
        tb.fsState = static_cast<BYTE>((b->Enabled() ? TBSTATE_ENABLED : 0) | (b->down_ ? TBSTATE_CHECKED : 0));
        switch (b->Style()) {
        case tbsCheck: tb.fsStyle = BTNS_CHECK; break;
        case tbsDropDown: tb.fsStyle = BTNS_DROPDOWN; break;
        case tbsSeparator:
        // For a separator, iBitmap holds its width in pixels, here 8.
        case tbsDivider: tb.fsStyle = BTNS_SEP; tb.iBitmap = 8; break;
        default: tb.fsStyle = BTNS_BUTTON; break;
        }
        // Buttons with captions grow to their text.
        if (showCaptions_ && b->Style() < tbsSeparator) tb.fsStyle |= BTNS_AUTOSIZE;
        if (showCaptions_ && b->Style() < tbsSeparator) {
            // TB_ADDSTRINGW reads a list ended by two nulls: the added L'\0' and the terminator of
            // c_str make that. The returned pool index goes into iString.
            const std::wstring text = Widen(b->Caption()) + L'\0';
            tb.iString = SendMessageW(Handle(), TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(text.c_str()));
        } else {
            tb.iString = -1;
        }
        SendMessageW(Handle(), TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&tb));
    }
    // With captions shown, the buttons size themselves to their text, so the fixed size applies
    // only without captions.
    if (!showCaptions_) SendMessageW(Handle(), TB_SETBUTTONSIZE, 0, MAKELPARAM(buttonWidth_, buttonHeight_));
}

bool TToolBar::Dispatch(TMessage& m) {
    static const MessageEntry<TToolBar> table[] = {{CN_COMMAND, &TToolBar::CnCommand}};
    return DispatchIn(this, table, m) || TWinControl::Dispatch(m);
}

void TToolBar::CnCommand(TMessage& m) {
    const int id = LOWORD(m.wParam);
    for (TToolButton* b : buttons_)
        if (b->CommandId() == id) {
            // By now the control has already toggled a check button, so copying its state keeps
            // down_ right for the next rebuild.
            b->down_ = b->Down();
            b->OnClick(b);
            break;
        }
    m.result = 0;
}

} // namespace qm
