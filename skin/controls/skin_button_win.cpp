/*
 * Paints a push button from the skin's [Buttons] face strip and runs its press itself. Filter
 * keeps mouse-downs from the control and marks the button pressed; AfterMessage follows hot,
 * pressed and focus changes and turns a release while pressed into Click. Draw picks the frame
 * from the button's state through PushButtonFrame and draws background, face and caption
 * off-screen before one copy. Without a face image the button keeps its own look and handling.
 */
#include "skin/controls/skin_button_win.h"

#include "skin/controls/button_rules.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

// The framework's notifications that a button's look may have changed: the
// dialog key went to another button, the focus moved inside the form.
constexpr UINT CM_DIALOGKEY_CHANGED = 0xB005;
constexpr UINT CM_FOCUS_CHANGED = 0xB007;

// Only the low 24 bits are kept, the red, green and blue of a COLORREF; callers check for a
// negative value, meaning unset, first.
COLORREF FromSkinColour(int value) { return static_cast<COLORREF>(value) & 0xFFFFFF; }

} // namespace

void TSkinButton::Attached() {
    // Read once at attach: whether the button draws over its parent's background instead of the
    // face colour.
    parentBackground_ = WantsParentBackground();
}

bool TSkinButton::HasFace() const { return !Skin().Button->Bitmap.Empty(); }

bool TSkinButton::Filter(TMessage& m) {
    if (!TSkinControlBase::Filter(m)) return false;
    // Without a face image the button keeps its own look and handling.
    if (!HasFace()) return true;
    if (!PaintAlone(m)) return false;
    switch (m.msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A press and a double-click both become a press; returning false keeps it from the
        // control, as MouseDown explains.
        MouseDown(m);
        return false;
    default:
        return true;
    }
}

void TSkinButton::AfterMessage(TMessage& m) {
    TSkinControlBase::AfterMessage(m);
    if (!HasFace()) return;
    switch (m.msg) {
    case WM_KEYDOWN:
    case WM_KEYUP:
        // Space only changes the pressed look; no click is made here.
        if (m.wParam == VK_SPACE) SetState(kPressed, m.msg == WM_KEYDOWN);
        break;
    case WM_MOUSEMOVE:
        MouseMove();
        break;
    case WM_LBUTTONUP:
        // A release clicks only after a press began on the button.
        if (Pressed()) MouseUp();
        break;
    case WM_MOUSELEAVE:
        // Leaving clears hot and pressed together, so a press dragged off the button makes no
        // click on a later release.
        SetState(kHot | kPressed, false);
        break;
    case CM_DIALOGKEY_CHANGED:
    case CM_FOCUS_CHANGED:
        Repaint();
        break;
    default:
        break;
    }
}

void TSkinButton::MouseDown(TMessage& m) {
    m.result = 0;
    if (GetFocus() != Control()) SetFocus(Control());
    SetState(kPressed, true);
    // The control itself never sees the press: a framework control has no
    // mouse-down handling of its own to run, and a plain button window told
    // of it would capture the mouse, draw its own pressed look and send a
    // second click.
}

void TSkinButton::MouseMove() {
    // A disabled look never turns hot; leave tracking is requested each move so WM_MOUSELEAVE can
    // clear the state.
    if (EnabledLook()) SetState(kHot, true);
    TrackMouseLeave();
}

void TSkinButton::MouseUp() {
    SetState(kPressed, false);
    Click();
}

void TSkinButton::Click() {
    // A framework control object runs its own click.
    if (TControl* c = ControlObject()) {
        c->Click();
        return;
    }
    HWND parent = GetParent(Control());
    if (!parent) return;
    // A window of class tbutton gets id 0, others their dialog id; the command goes to the parent
    // with the button's handle.
    const WPARAM id = LowerClassName() == "tbutton" ? 0 : static_cast<WPARAM>(GetDlgCtrlID(Control()));
    PostMessageW(parent, WM_COMMAND, id, reinterpret_cast<LPARAM>(Control()));
}

int TSkinButton::FaceFrame() const {
    ButtonState s;
    s.pressed = Pressed();
    s.hot = Hot();
    s.focused = Focused();
    // The Default property is read from the published properties; PushButtonFrame turns the whole
    // state into one face frame.
    s.isDefault = PublishedTrue(ControlObject(), "Default");
    s.disabled = !EnabledLook();
    return PushButtonFrame(s);
}

COLORREF TSkinButton::CaptionColour(int frame) const {
    // Disabled captions always take the system shadow colour; otherwise the skin's hot or pressed
    // colour when set, then its normal colour, then the foreign or control text colour.
    if (frame == bfDisabled) return GetSysColor(COLOR_BTNSHADOW);
    const TDataSkinButton& b = *Skin().Button;
    if (frame == bfHot && b.MouseOverColour >= 0) return FromSkinColour(b.MouseOverColour);
    if (frame == bfPressed && b.PressedColour >= 0) return FromSkinColour(b.PressedColour);
    if (b.NormalColour >= 0) return FromSkinColour(b.NormalColour);
    return IsForeign() ? Skin().Colour(ciButtonText) : TextColour();
}

void TSkinButton::Draw(HDC dc, const RECT& rect) {
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    if (w <= 0 || h <= 0 || !HasFace()) return;
    // The off-screen picture is remade only when the size changes.
    if (picture_.Width() != w || picture_.Height() != h) picture_.Create(w, h);
    BitmapDC offscreen(picture_);
    if (!offscreen.Valid()) return;
    DrawButton(offscreen, {0, 0, w, h}, FaceFrame());
    // Drawing off-screen and copying once means the screen never shows the background without its
    // face.
    BitBlt(dc, rect.left, rect.top, w, h, offscreen, 0, 0, SRCCOPY);
}

void TSkinButton::DrawButton(HDC dc, const RECT& rect, int frame) {
    if (parentBackground_) PaintParentBackground(dc);
    else FillFace(dc, rect);
    if (ShowsFace(frame)) DrawFaceByState(dc, rect, *Skin().Button, frame);
    // SaveDC and RestoreDC put back the font, colour and mode the content drawing changes.
    const int saved = SaveDC(dc);
    SelectObject(dc, TextFont());
    SetTextColor(dc, CaptionColour(frame));
    SetBkMode(dc, TRANSPARENT);
    DrawContent(dc, rect, frame);
    RestoreDC(dc, saved);
}

void TSkinButton::DrawContent(HDC dc, const RECT& rect, int) {
    const std::wstring text = CaptionWithLineBreak(Text());
    RECT room = rect;
    // 2 pixels stay free on each side.
    InflateRect(&room, -2, -2);
    RECT measured = room;
    // DT_CALCRECT only measures: measured gets the wrapped text's size within room's width.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
              DT_CALCRECT | DT_NOCLIP | DT_EXPANDTABS | DT_WORDBREAK | DT_CENTER);
    const int tw = measured.right - measured.left;
    const int th = measured.bottom - measured.top;
    // The measured text is centred in room by CentredOffset on both axes and lifted one pixel.
    RECT textRect{room.left + CentredOffset(room.right - room.left, tw),
                  room.top + CentredOffset(room.bottom - room.top, th) - 1, 0, 0};
    textRect.right = textRect.left + tw;
    textRect.bottom = textRect.top + th;
    const UINT flags = DT_EXPANDTABS | DT_WORDBREAK | DT_CENTER | (RightToLeft() ? DT_RTLREADING : 0);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect, flags);
    // An empty caption gets no focus rectangle.
    if (!text.empty()) DrawFocusOutside(dc, textRect, rect);
}

void TSkinButton::DrawFocusOutside(HDC dc, const RECT& textRect, const RECT& rect) const {
    // The skin's xoNoFocusRect option turns the rectangle off.
    if (!Focused() || (Data().Options() & Bit(xoNoFocusRect))) return;
    RECT focus = textRect;
    InflateRect(&focus, 2, 2);
    RECT clipped;
    // The rectangle is clipped to the button; nothing is drawn when they do not meet.
    if (IntersectRect(&clipped, &focus, &rect)) DrawFocusRect(dc, &clipped);
}

} // namespace qm
