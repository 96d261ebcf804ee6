/*
 * Implements edit controls on top of a native EDIT window. Each setter stores its value in a field
 * and, when the window exists, passes it on by message. Settings that are part of the window style
 * (border, scroll bars, word wrap) recreate the window instead, and CreateParamsFor reads the
 * fields back into that style. HandleCreated applies the text, length limit and password character
 * to each new window. StaticClassInfo registers the published properties and defaults the
 * description reader and writer use.
 */
#include "framework/edit_win.h"

#include "base/text_win.h"

namespace qm {

namespace {
const StringVector kScrollStyleNames = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};
const StringVector kEditBorderStyleNames = {"bsNone", "bsSingle"};
}

const ClassInfo& TEdit::StaticClassInfo() {
    static const ClassInfo info = [] {
        // The factory lets the reader create a TEdit from its class name.
        ClassInfo c("TEdit", &TWinControl::StaticClassInfo(), [](TComponent* o) { return new TEdit(o); });
        using P = Published<TEdit>;
        // Stored names are bsNone and bsSingle while the constants are ebsNone and ebsSingle; they
        // map by position. Defaults here match the field initialisers and constructor, so an
        // untouched edit writes none of these lines.
        c.Add(P::Enum("BorderStyle", kEditBorderStyleNames, &TEdit::BorderStyle, &TEdit::SetBorderStyle, ebsSingle));
        c.Add(P::Color("Color", &TEdit::Color, &TEdit::SetColor, clWindow));
        c.Add(P::Integer("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength, 0));
        c.Add(P::String("PasswordChar", &TEdit::PasswordChar, &TEdit::SetPasswordChar));
        c.Add(P::Boolean("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly, false));
        c.Add(P::Boolean("TabStop", &TEdit::TabStop, &TEdit::SetTabStop, true));
        c.Add(P::String("Text", &TEdit::Text, &TEdit::SetText));
        c.Add(P::Event("OnKeyPress", &TEdit::OnKeyPress));
        return c;
    }();
    return info;
}

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 21);
    SetColor(clWindow);
    SetTabStop(true);
}

std::string TEdit::Text() const {
    // Before a window exists the field is the text; afterwards the window is read, so typed text
    // is seen without the field being updated.
    if (!HandleAllocated()) return text_;
    return Narrow(WindowTextWide(Handle()));
}

void TEdit::SetText(const std::string& text) {
    text_ = text;
    // text_ keeps the value so HandleCreated can give it back to a recreated window.
    if (HandleAllocated()) SetWindowTextW(Handle(), Widen(text).c_str());
}

void TEdit::SetReadOnly(bool v) {
    readOnly_ = v;
    if (HandleAllocated()) SendMessageW(Handle(), EM_SETREADONLY, v, 0);
}

void TEdit::SetPasswordChar(const std::string& v) {
    passwordChar_ = v;
    if (HandleAllocated()) {
        const std::wstring w = Widen(v);
        // Only the first UTF-16 unit is used, and an empty string sends 0, which shows characters
        // as typed.
        SendMessageW(Handle(), EM_SETPASSWORDCHAR, w.empty() ? 0 : w[0], 0);
        InvalidateRect(Handle(), nullptr, TRUE);
    }
}

void TEdit::SetMaxLength(int v) {
    maxLength_ = v;
    if (HandleAllocated()) SendMessageW(Handle(), EM_LIMITTEXT, v, 0);
}

void TEdit::SetBorderStyle(TEditBorderStyle v) {
    borderStyle_ = v;
    // The border is part of the window style, so the window must be rebuilt for the change to
    // show.
    RecreateWnd();
}

bool TEdit::Dispatch(TMessage& m) {
    static const MessageEntry<TEdit> table[] = {{WM_CHAR, &TEdit::WmChar}};
    // Only WM_CHAR is handled here; every other message goes to TWinControl.
    return DispatchIn(this, table, m) || TWinControl::Dispatch(m);
}

void TEdit::WmChar(TMessage& m) {
    if (OnKeyPress) {
        wchar_t key = static_cast<wchar_t>(m.wParam);
        OnKeyPress(this, key);
        // When a handler zeroes the key, the default handler is skipped, so the EDIT window never
        // sees the character; any other key replaces the typed one.
        if (key == 0) {
            m.result = 0;
            return;
        }
        m.wParam = key;
    }
    DefaultHandler(m);
}

void TEdit::SelectAll() {
    if (HandleAllocated()) SendMessageW(Handle(), EM_SETSEL, 0, -1);
}

// Read at every window creation, so a field that only affects the style takes effect through
// RecreateWnd.
void TEdit::CreateParamsFor(CreateParams& p) {
    p.className = L"EDIT";
    p.style |= ES_AUTOHSCROLL;
    if (borderStyle_ == ebsSingle) p.exStyle |= WS_EX_CLIENTEDGE;
    if (readOnly_) p.style |= ES_READONLY;
    if (!passwordChar_.empty()) p.style |= ES_PASSWORD;
    if (TabStop()) p.style |= WS_TABSTOP;
}

void TEdit::HandleCreated() {
    TWinControl::HandleCreated();
    SetWindowTextW(Handle(), Widen(text_).c_str());
    // A limit of 0 is not sent, leaving the window's own limit in place.
    if (maxLength_) SendMessageW(Handle(), EM_LIMITTEXT, maxLength_, 0);
    // Going through the setter sends the actual character and repaints; the ES_PASSWORD style
    // alone does not choose the character.
    if (!passwordChar_.empty()) SetPasswordChar(passwordChar_);
}

const ClassInfo& TMemo::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TMemo", &TEdit::StaticClassInfo(), [](TComponent* o) { return new TMemo(o); });
        using P = Published<TMemo>;
        c.Add(P::Strings(
            "Lines", [](const TMemo& m) { return m.lines_.Lines(); },
            [](TMemo& m, const StringVector& v) { m.lines_.SetLines(v); }));
        c.Add(P::Enum("ScrollBars", kScrollStyleNames, &TMemo::ScrollBars, &TMemo::SetScrollBars, ssNone));
        c.Add(P::Boolean("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap, true));
        // The text of a memo is its lines.
        PropInfo text = *TEdit::StaticClassInfo().FindProperty("Text");
        text.stored = [](const TPersistent&) { return false; };
        c.Add(std::move(text));
        return c;
    }();
    return info;
}

TMemo::TMemo(TComponent* owner) : TEdit(owner) {
    SetBounds(0, 0, 185, 89);
    // The window holds the lines as text, each line ended by a line break.
    lines_.OnChange = [this](TObject*) { SetText(lines_.Text()); };
}

void TMemo::SetScrollBars(TScrollStyle v) {
    scrollBars_ = v;
    RecreateWnd();
}

void TMemo::SetWordWrap(bool v) {
    wordWrap_ = v;
    RecreateWnd();
}

void TMemo::CreateParamsFor(CreateParams& p) {
    TEdit::CreateParamsFor(p);
    p.style |= ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
    // Word wrap removes the horizontal autoscroll inherited from TEdit, so long lines wrap at the
    // right edge.
    if (wordWrap_) p.style &= ~ES_AUTOHSCROLL;
    // ssBoth matches both tests and gets both scroll bars.
    if (scrollBars_ == ssVertical || scrollBars_ == ssBoth) p.style |= WS_VSCROLL;
    if (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) p.style |= WS_HSCROLL;
}

} // namespace qm
