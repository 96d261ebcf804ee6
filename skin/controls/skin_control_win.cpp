/*
 * The base of every control skin, plus shared helpers. A skin enters the form's list through
 * AttachControlSkin, then hooks either a framework control object (AttachControl) or a bare window
 * procedure (AttachWindow); both paths route each message to Message. Message handles the skin
 * switch, window destruction and window recreation itself. For an active skin it runs Filter, then
 * the control's own handling, then AfterMessage, checking the shared alive_ flag after each step
 * because the form's list owns the skin and may free it during the call. SetState, Repaint and
 * Paint give subclasses one painting path into Draw, and the remaining helpers read the control's
 * text, font, colours and published properties.
 */
#include "skin/controls/skin_control_win.h"

#include <commctrl.h>

#include "base/strings.h"
#include "base/text_win.h"
#include "framework/persistent.h"
#include "framework/private_messages.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/manager/skin_manage_win.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

// An integer becomes the property's enumeration name when the index falls inside its name list,
// otherwise decimal text. With names a, b, c, the value 2 gives c and 7 gives "7". Other value
// types give nullopt.
std::optional<std::string> PublishedText(const TControl* c, const char* name) {
    if (!c) return std::nullopt;
    const PropInfo* info = FindProperty(*c, name);
    PropValue v;
    if (!info || !GetPropValue(*c, name, v)) return std::nullopt;
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* i = std::get_if<int64_t>(&v)) {
        if (info->names && *i >= 0 && static_cast<size_t>(*i) < info->names->size())
            return (*info->names)[static_cast<size_t>(*i)];
        return std::to_string(*i);
    }
    return std::nullopt;
}

std::optional<int64_t> PublishedInteger(const TControl* c, const char* name) {
    PropValue v;
    // Only an int64_t value counts; a bool or string property gives nullopt.
    if (!c || !GetPropValue(*c, name, v)) return std::nullopt;
    if (const auto* i = std::get_if<int64_t>(&v)) return *i;
    return std::nullopt;
}

bool PublishedTrue(const TControl* c, const char* name) {
    PropValue v;
    return c && GetPropValue(*c, name, v) && std::holds_alternative<bool>(v) && std::get<bool>(v);
}

bool HasPublished(const TControl* c, const char* name) { return c && FindProperty(*c, name); }

bool HasBorder(HWND window) {
    RECT client{}, outer{};
    GetClientRect(window, &client);
    GetWindowRect(window, &outer);
    // The result is true when the window is wider or taller than its client area, that is, when it
    // has any non-client part.
    return client.right - client.left < outer.right - outer.left ||
           client.bottom - client.top < outer.bottom - outer.top;
}

TSkinControlBase* AttachControlSkin(TWinSkinForm& form, TSkinData& data, std::unique_ptr<TSkinControlBase> skin,
                                    TControl* control, bool setColour) {
    // The list keeps one skin per window and would drop a second.
    if (!skin || form.FindControlSkin(skin->Control())) return nullptr;
    TSkinControlBase* attached = skin.get();
    // Ownership passes to the form here, and attached stays a non-owning pointer.
    form.AddControlSkin(std::move(skin));
    if (control)
        attached->AttachControl(form, data, *control, setColour);
    else
        attached->AttachWindow(form, data);
    if (attached->IsAttached()) return attached;
    form.RemoveControlSkin(attached->Control());
    return nullptr;
}

TSkinControlBase::~TSkinControlBase() {
    *alive_ = false;
    Restore();
}

TSkinObjects& TSkinControlBase::Skin() const { return SkinObjects(*data_); }

// --- Attach and detach ----------------------------------------------------------

void TSkinControlBase::AttachCommon(TWinSkinForm& form, TSkinData& data) {
    form_ = &form;
    data_ = &data;
    // This decides, in Text, whether the window text is read wide or through the ANSI code page.
    unicode_ = IsWindowUnicode(Control()) != FALSE;
    attached_ = true;
    lifeState_ = kSkinLifeAttached;
}

void TSkinControlBase::AttachControl(TWinSkinForm& form, TSkinData& data, TControl& control, bool setColour) {
    if (attached_) return;
    AttachCommon(form, data);
    controlObject_ = ComponentRef<TControl>(&control);
    lowerClassName_ = LowerCase(control.ClassName());
    hook_ = ScopedMessageHook(control, [this](TMessage& m, const MessageNext& next) { Message(m, next); });
    // When the control object goes, this notice frees the skin. objectNotice_ is cleared first so
    // Restore does not try to remove a notice that has already fired.
    objectNotice_ = control.AddDestroyNotice([this](TComponent&) {
        objectNotice_ = 0;
        WindowGone();  // frees this object
    });
    if (setColour) {
        // The control's colour is saved for Detach and replaced by the skin's face colour.
        savedColour_ = control.Color();
        setColour_ = true;
        control.SetColor(static_cast<int64_t>(Skin().Colour(ciButtonFace)));
    }
    Attached();
    InvalidateRect(Control(), nullptr, TRUE);
}

void TSkinControlBase::AttachWindow(TWinSkinForm& form, TSkinData& data) {
    if (attached_) return;
    AttachCommon(form, data);
    foreign_ = true;
    lowerClassName_ = LowerCase(WindowClassName(Control()));
    // The one subclass owner installs a wide procedure for every window; the
    // system translates the messages of an ANSI window on the way, and the
    // text is read by the window's own character set (unicode_).
    const bool installed = subclass_.Install(Control(), [this](TMessage& m) {
        const MessageNext next = [this](TMessage& passed) { subclass_.CallPrevious(passed); };
        Message(m, next);
    });
    // A failed subclass leaves attached_ false, which AttachControlSkin reads in order to drop the
    // skin.
    if (!installed) {
        attached_ = false;
        return;
    }
    Attached();
    InvalidateRect(Control(), nullptr, TRUE);
}

void TSkinControlBase::Detach() {
    // The control's properties are put back only while its window still exists.
    const bool windowLives = lifeState_ != kSkinLifeWindowGone && IsWindow(Control());
    if (TControl* c = controlObject_.Get(); c && windowLives) {
        if (setColour_) c->SetColor(savedColour_);
        if (ownTransparent_) SetPropValue(*c, "Transparent", PropValue(*ownTransparent_));
    }
    setColour_ = false;
    ownTransparent_.reset();
    active_ = false;
}

void TSkinControlBase::Restore() {
    if (TControl* c = controlObject_.Get(); c && objectNotice_) c->RemoveDestroyNotice(objectNotice_);
    objectNotice_ = 0;
    // After these resets no further message reaches this skin.
    hook_.Reset();
    subclass_.Remove();
}

void TSkinControlBase::Unskin() {
    Detach();
    Restore();
    // Clearing state_ drops the hot and pressed bits. RDW_FRAME with RDW_UPDATENOW repaints the
    // non-client part at once in the control's own look.
    state_ = 0;
    if (lifeState_ != kSkinLifeWindowGone && IsWindow(Control()))
        RedrawWindow(Control(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

void TSkinControlBase::SkinChanged() {
    // Only a skin that set the colour follows the new skin's face colour.
    if (setColour_)
        if (TControl* c = controlObject_.Get()) c->SetColor(static_cast<int64_t>(Skin().Colour(ciButtonFace)));
    // Attached runs again so subclasses re-read the new skin's data.
    Attached();
    Repaint();
}

// --- The message cycle ----------------------------------------------------------

void TSkinControlBase::Message(TMessage& m, const MessageNext& next) {
    if (m.msg == CM_SKINENABLE) {
        // A wParam of 0 turns the skin off, and from then on messages pass straight to the
        // control.
        active_ = m.wParam > 0;
        m.result = 0;
        if (active_) Repaint();
        return;
    }
    if (m.msg == WM_NCDESTROY) {
        // The copy keeps the flag alive after this object is freed, and the window's own handling
        // runs first.
        const std::shared_ptr<bool> alive = alive_;
        next(m);
        if (*alive) WindowGone();  // frees this object
        return;
    }
    if (m.hwnd && m.hwnd != Control() && controlObject_.Get()) {
        // The control object made its window anew: the old one went after
        // the object had stopped listening, so no WM_NCDESTROY came here. A
        // skin left on the object would paint the old window and never
        // validate the new one. The new window gets a skin of its own.
        WindowGone();  // frees this object
        next(m);
        return;
    }
    if (!active_) {
        next(m);
        return;
    }
    // The control (and this skin with it) may go while the message is
    // handled: a tracking loop runs inside it, a timer frees the control.
    const std::shared_ptr<bool> alive = alive_;
    // next_ is saved and put back, so a message handled inside Filter or AfterMessage leaves
    // PassOn pointing at the outer procedure once it returns.
    const MessageNext* outer = next_;
    next_ = &next;
    // When Filter returns false the skin has answered and the control never sees the message;
    // AfterMessage runs only after the control has handled it.
    if (Filter(m) && *alive) {
        next(m);
        if (*alive) AfterMessage(m);
    }
    // This is skipped once the skin is freed, because next_ is a member.
    if (*alive) next_ = outer;
}

void TSkinControlBase::WindowGone() {
    // The window is marked gone first, so Repaint and Detach treat it as gone.
    lifeState_ = kSkinLifeWindowGone;
    state_ = 0;
    Detach();
    Restore();
    // The form skin's list owns this object: nothing of it may be touched
    // after the removal.
    if (form_) form_->RemoveControlSkin(Control());
}

bool TSkinControlBase::PassOn(TMessage& m) {
    const std::shared_ptr<bool> alive = alive_;
    if (next_) (*next_)(m);
    // Returns false if the skin was freed while the message was passed on, and the caller must
    // then stop.
    return *alive;
}

bool TSkinControlBase::Filter(TMessage& m) {
    if (m.msg == CM_SKINQUERY) {
        // Answering 1 tells the asker that the window is skinned.
        m.result = 1;
        return false;
    }
    return true;
}

void TSkinControlBase::AfterMessage(TMessage& m) {
    switch (m.msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SETTEXT:
    case CM_ENABLEDCHANGED:
        Repaint();
        break;
    case WM_PAINT:
        // The control has painted, and the skin now draws over it with the DC from wParam, or a
        // window DC when there is none.
        Paint(reinterpret_cast<HDC>(m.wParam));
        break;
    default:
        break;
    }
}

void TSkinControlBase::SetState(uint8_t bit, bool on) {
    const uint8_t before = state_;
    // A repaint happens only on a real change, so repeated mouse moves with the same hot bit draw
    // nothing.
    state_ = on ? (state_ | bit) : (state_ & ~bit);
    if (state_ != before) Repaint();
}

bool TSkinControlBase::TrackPressed(UINT msg) {
    if (msg != WM_LBUTTONDOWN && msg != WM_LBUTTONDBLCLK && msg != WM_LBUTTONUP) return false;
    // Down and double-click set the pressed bit and up clears it. Returning true tells callers the
    // message was a button press.
    SetState(kPressed, msg != WM_LBUTTONUP);
    return true;
}

void TSkinControlBase::Repaint() {
    if (lifeState_ == kSkinLifeWindowGone) return;
    // With a repaint target, that control's window is invalidated but not updated at once;
    // otherwise the skin's own window is invalidated and updated synchronously.
    if (TControl* target = repaintTarget_.Get(); target && target->HandleAllocated()) {
        InvalidateRect(target->Handle(), nullptr, TRUE);
        return;
    }
    InvalidateRect(Control(), nullptr, TRUE);
    UpdateWindow(Control());
}

// --- Painting -----------------------------------------------------------------------

void TSkinControlBase::Paint(HDC dc) {
    // The window rect is kept in the member for helpers such as ReadParts that need the window's
    // screen position.
    GetWindowRect(Control(), &windowRect_);
    // Draw gets window coordinates with origin 0,0, so a 120x24 window gives the rect 0,0,120,24.
    const RECT r{0, 0, windowRect_.right - windowRect_.left, windowRect_.bottom - windowRect_.top};
    // Any exception from Draw is swallowed here, so painting never throws out of the message path.
    try {
        if (dc) {
            Draw(dc, r);
        } else {
            ScopedWindowDC window(Control());
            if (window) Draw(window, r);
        }
    } catch (...) {
        // A paint fault leaves what was drawn.
    }
}

bool TSkinControlBase::PaintAlone(TMessage& m) {
    switch (m.msg) {
    case WM_PAINT:
        PaintMessage(m);
        return false;
    case WM_ERASEBKGND:
        // The background counts as erased without any erasing, because Draw covers the whole area.
        m.result = 1;
        return false;
    default:
        return true;
    }
}

void TSkinControlBase::PaintMessage(TMessage& m) {
    m.result = 0;
    // A DC that comes in wParam is painted into directly; otherwise PaintDC provides the DC for
    // the window.
    if (m.wParam) {
        Paint(reinterpret_cast<HDC>(m.wParam));
        return;
    }
    PaintDC dc(Control());
    Paint(dc);
}

// --- What the control says about itself ------------------------------------------

int TSkinControlBase::ControlTag() const {
    const TControl* c = controlObject_.Get();
    return c ? c->Tag() : 0;
}

bool TSkinControlBase::WantsParentBackground() const {
    // Either the control's tag or the skin-wide transparency option asks for the parent's look.
    return ControlTag() == kParentBackgroundTag || (data_->Options() & Bit(xoTransparent));
}

std::wstring TSkinControlBase::Text() const {
    // A published Caption takes precedence over the window text.
    if (const auto caption = PublishedText(controlObject_.Get(), "Caption")) return Widen(*caption);
    if (unicode_) return WindowTextWide(Control());
    const int n = GetWindowTextLengthA(Control());
    // The buffer has room for the terminator, and resize trims it to the count GetWindowTextA
    // returned.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(Control(), text.data(), n + 1)));
    // The first call measures the wide length and the second converts. An empty text gives an
    // empty string.
    const int wide = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), wide);
    return out;
}

HFONT TSkinControlBase::TextFont() const {
    if (TControl* c = controlObject_.Get()) return c->FontHandle();
    return reinterpret_cast<HFONT>(SendMessageW(Control(), WM_GETFONT, 0, 0));
}

COLORREF TSkinControlBase::TextColour() const {
    // A control object's font colour is used; a plain window gets the skin's button text colour.
    if (const TControl* c = controlObject_.Get()) return ColorToRGB(c->Font().Color());
    return Skin().Colour(ciButtonText);
}

bool TSkinControlBase::RightToLeft() const {
    HWND window = Control();
    // The repaint target's window decides the reading order when it has a handle.
    if (const TControl* target = repaintTarget_.Get(); target && target->HandleAllocated()) window = target->Handle();
    return (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_RTLREADING) != 0;
}

// --- Helpers of the painters ---------------------------------------------------------

void TSkinControlBase::FillFace(HDC dc, const RECT& r) const {
    BrushHandle made;
    FillRect(dc, &r, Skin().Brush(ciButtonFace, made));
}

void TSkinControlBase::FrameSunken(HDC dc, const RECT& rect, int whiteRings) const {
    BrushHandle made;
    RECT r = rect;
    FrameRect(dc, &r, Skin().Brush(ciButtonShadow, made));
    const auto white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    // The shadow ring lies on the outer edge and each white ring one pixel further in. A
    // whiteRings of 0 gives only the shadow ring.
    for (int i = 0; i < whiteRings; ++i) {
        InflateRect(&r, -1, -1);
        FrameRect(dc, &r, white);
    }
}

void TSkinControlBase::FillControlColour(HDC dc, const RECT& r) const {
    // A published Color is used when there is one; otherwise the face colour is used.
    if (const auto colour = PublishedInteger(controlObject_.Get(), "Color")) {
        BrushHandle brush(CreateSolidBrush(ColorToRGB(*colour)));
        FillRect(dc, &r, brush.Get());
        return;
    }
    FillFace(dc, r);
}

void TSkinControlBase::PaintParentBackground(HDC dc) const {
    HWND parent = GetParent(Control());
    if (!parent) return;
    RECT mine;
    GetWindowRect(Control(), &mine);
    // This gives the control's rect in the parent's client coordinates. For example, at 10,20
    // inside the parent the viewport moves by -10,-20, so the parent's drawing at 10,20 lands at
    // 0,0 of this DC.
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&mine), 2);
    RECT client;
    GetClientRect(parent, &client);
    const int saved = SaveDC(dc);
    try {
        OffsetViewportOrgEx(dc, -mine.left, -mine.top, nullptr);
        // Drawing is clipped to the control's area and to the parent's client area, both in the
        // shifted coordinates.
        IntersectClipRect(dc, mine.left, mine.top, mine.right, mine.bottom);
        IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
        // The parent erases and paints into this DC as if it were its own, using the wParam DC of
        // WM_PAINT.
        SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        SendMessageW(parent, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    } catch (...) {
        // What was drawn stays.
    }
    RestoreDC(dc, saved);
}

void TSkinControlBase::DrawFocusAroundText(HDC dc, const std::wstring& text, const RECT& rect, UINT flags,
                                           const RECT& clip) const {
    RECT measured = rect;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
              DT_CALCRECT | DT_NOCLIP | (flags & (DT_CENTER | DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS)));
    const int w = measured.right - measured.left;
    const int h = measured.bottom - measured.top;
    RECT focus{rect.left, rect.top, rect.left + w, rect.top + h};
    if (flags & DT_CENTER) {
        // For example, a rect 100 wide with centred text 60 wide moves the focus box right by 20.
        OffsetRect(&focus, ((rect.right - rect.left) - w) / 2, ((rect.bottom - rect.top) - h) / 2);
    } else if (flags & DT_RIGHT) {
        OffsetRect(&focus, (rect.right - rect.left) - w, 0);
    }
    // The box grows by 2 pixels sideways and 1 pixel up and down. It is then clipped, and nothing
    // is drawn if it lies wholly outside clip.
    InflateRect(&focus, 2, 1);
    RECT clipped;
    if (!IntersectRect(&clipped, &focus, &clip)) return;
    DrawFocusRect(dc, &clipped);
}

void TSkinControlBase::DrawFaceByState(HDC dc, const RECT& r, const TDataSkinObject& object, int frame) {
    if (object.Bitmap.Empty()) return;
    const StripFrame strip{&object.Bitmap, FramesOf(object), frame, false};
    const PieceStyle style{MarginsOf(object), object.Tile == 1, object.Trans == 1};
    DrawSliced(dc, r, strip, style);
}

void TSkinControlBase::TrackMouseLeave() const {
    // One WM_MOUSELEAVE follows when the mouse leaves Control(), and the request must be made
    // again after each one.
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Control(), 0};
    TrackMouseEvent(&track);
}

} // namespace qm
