/*
 * Wraps a system window in a control object that keeps its place, caption, colour, font and
 * visibility in fields and copies them onto the window whenever it exists. Windows are made lazily
 * by HandleNeeded through CreateParamsFor and CreateWnd. A process-wide lookup maps each window
 * handle back to its control. Every message passes through DispatchToControl, then the control's
 * hooks newest first, then WndProc, the class's message table and finally DefaultHandler.
 * TWinControl holds child controls, creates them with itself, reflects their notifications back to
 * them as CN_BASE plus the message, and lays out the aligned ones.
 */
#include "framework/control_win.h"

#include <algorithm>

#include "base/text_win.h"
#include "framework/application_win.h"
#include "framework/common_controls_win.h"
#include "framework/menus_win.h"
#include "framework/window_lookup_win.h"

namespace qm {
namespace {

// The control object of each window.
WindowLookup<TControl>& Controls() { return WindowLookup<TControl>::OfProcess(); }

const StringVector kAlignNames = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"};

// Each child window gets a new ID, counting up from 100; IDs are not reused within the process.
UINT_PTR NextChildId() {
    static UINT_PTR id = 100;
    return id++;
}

// True when the window already has this place and size, in the coordinates
// SetWindowPos takes (its parent's client area for a child).
bool StandsAt(HWND window, int left, int top, int width, int height) {
    RECT r;
    // When the rectangle cannot be read the answer is false, so the caller moves the window
    // anyway.
    if (!GetWindowRect(window, &r)) return false;
    if (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return r.left == left && r.top == top && r.right - r.left == width && r.bottom - r.top == height;
}

} // namespace

COLORREF ColorToRGB(int64_t color) {
    // A high byte of 0xFF selects system colour index nn from the low byte; for example 0xFF00000F
    // reads GetSysColor(15). Anything else keeps its low 24 bits, so 0x0000FF stays red.
    if ((color & 0xFF000000) == 0xFF000000) return GetSysColor(static_cast<int>(color & 0xFF));
    return static_cast<COLORREF>(color & 0xFFFFFF);
}

// Every message of a control window arrives here, from the class procedure
// of our own classes or from the subclass of a foreign one.
void DispatchToControl(TControl& control, TMessage& m) {
    // The control may be freed by its own handling (CM_RELEASE): only a live
    // one is touched afterwards.
    const ComponentRef<TControl> alive(&control);
    // No exception is let through the window procedure into the system; anything not derived from
    // std::exception is reported with null.
    try {
        control.HandleMessage(m);
    } catch (const std::exception& e) {
        HandleWindowException(&e);
    } catch (...) {
        HandleWindowException(nullptr);
    }
    // The window is gone after this message: stop dispatching and forget the
    // handle (the subclass owner restores the procedure).
    if (m.msg == WM_NCDESTROY && alive) control.Detach();
}

LRESULT CALLBACK ControlWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Messages that come before WM_NCCREATE find no control and get the default procedure.
    TControl* control = Controls().Find(hwnd);
    // For our own classes, the control pointer arrives as the creation parameter that
    // CreateWindowExW passes in CreateWnd, and the control is bound to the handle here.
    if (!control && msg == WM_NCCREATE) {
        const auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // An MDI child's creation parameter arrives wrapped by the MDI client.
        control = static_cast<TControl*>(
            create->dwExStyle & WS_EX_MDICHILD
                ? reinterpret_cast<void*>(static_cast<const MDICREATESTRUCTW*>(create->lpCreateParams)->lParam)
                : create->lpCreateParams);
        if (control) control->Attach(hwnd);
    }
    if (!control) return DefWindowProcW(hwnd, msg, wParam, lParam);
    TMessage m{hwnd, msg, wParam, lParam, 0};
    DispatchToControl(*control, m);
    return m.result;
}

const ClassInfo& TControl::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TControl", &TComponent::StaticClassInfo());
        using P = Published<TControl>;
        c.Add(P::Integer("Left", &TControl::Left, &TControl::SetLeft, std::nullopt));
        c.Add(P::Integer("Top", &TControl::Top, &TControl::SetTop, std::nullopt));
        c.Add(P::Integer("Width", &TControl::Width, &TControl::SetWidth, std::nullopt));
        c.Add(P::Integer("Height", &TControl::Height, &TControl::SetHeight, std::nullopt));
        c.Add(P::Enum("Align", kAlignNames, &TControl::Align, &TControl::SetAlign, alNone));
        c.Add(P::String("Caption", &TControl::Caption, &TControl::SetCaption));
        c.Add(P::Color("Color", &TControl::Color, &TControl::SetColor, clBtnFace));
        c.Add(P::Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true));
        c.Add(P::Object("Font", [](TControl& o) { return &o.Font(); }));
        c.Add(P::Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false));
        c.Add(P::Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true));
        c.Add(P::String("Hint", &TControl::Hint, &TControl::SetHint));
        c.Add(P::Reference<TPopupMenu>("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu));
        c.Add(P::Integer("TabOrder", &TControl::TabOrder, &TControl::SetTabOrder, -1));
        c.Add(P::Boolean("TabStop", &TControl::TabStop, &TControl::SetTabStop, false));
        c.Add(P::Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true));
        c.Add(P::Event("OnClick", &TControl::OnClick));
        return c;
    }();
    return info;
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
    // Any change to the control's own font ends its inheritance from the parent before the window
    // is updated.
    font_.OnChange = [this](TObject*) {
        parentFont_ = false;
        FontChanged();
    };
}

TControl::~TControl() {
    // Teardown order: notices and weak references are settled first, the popup menu forgets the
    // control, the window is destroyed, and only then does the control leave its parent.
    BeginDestroy();
    SetPopupMenu(nullptr);
    DestroyHandle();
    SetParent(nullptr);
}

// A null handle gives null without a lookup.
TControl* TControl::FromHandle(HWND hwnd) { return hwnd ? Controls().Find(hwnd) : nullptr; }

void TControl::Attach(HWND hwnd) {
    handle_ = hwnd;
    Controls().Set(hwnd, this);
}

void TControl::Detach() {
    if (!handle_) return;
    Controls().Erase(handle_, this);
    // The subclass is taken off the window, so foreign windows get their old procedure back.
    subclass_.Remove();
    handle_ = nullptr;
}

TComponent* TControl::DescriptionParent() const { return parent_; }

void TControl::SetParent(TWinControl* parent) {
    // Setting the same parent again does nothing, so the parent's list never holds a duplicate.
    if (parent == parent_) return;
    if (parent_) parent_->RemoveControl(this);
    parent_ = parent;
    if (parent_) {
        parent_->InsertControl(this);
        if (parentFont_) {
            // The assignment may fire the font's change handler, which clears parentFont_; it is
            // set again straight after.
            font_.Assign(&parent_->Font());
            parentFont_ = true;
        }
        if (parentColor_) color_ = parent_->Color();
        // While the control is loading no window is made; it comes later, when the parent's window
        // is created or HandleNeeded is called.
        if (parent_->HandleAllocated() && !IsLoading()) HandleNeeded();
        // An aligned control takes its place at once.
        if (align_ != alNone) parent_->AlignControls();
    }
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // The fields are kept even without a window; CreateWnd uses them when the window is made.
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    // A move to where the window stands would still cost a round of
    // position messages (and a trip to the display under some systems).
    if (handle_ && !StandsAt(handle_, left, top, width, height))
        SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // An aligned control keeps its place: the parent puts it back.
    if (align_ != alNone && parent_ && !parent_->aligning_) parent_->AlignControls();
}

void TControl::SetAlign(TAlign v) {
    align_ = v;
    // The parent lays out its children again for any value, including alNone.
    if (parent_) parent_->AlignControls();
}

void TControl::SetCaption(const std::string& text) {
    // An unchanged caption costs no window call.
    if (text == caption_) return;
    caption_ = text;
    if (handle_) SetWindowTextW(handle_, Widen(caption_).c_str());
}

void TControl::SetVisible(bool visible) {
    const bool changed = visible != visible_;
    // Without a window, only the field changes; CreateWnd applies it later through WS_VISIBLE.
    visible_ = visible;
    if (!handle_) return;
    // A window already in that state is left alone: even a call that changes
    // nothing is a trip through the window manager.
    const bool shown = (GetWindowLongW(handle_, GWL_STYLE) & WS_VISIBLE) != 0;
    // SW_SHOWNA shows the window without activating it.
    if (shown != visible) ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
    // The notification goes out only when the stored value changed and a window exists.
    if (changed) Perform(CM_VISIBLECHANGED, visible, 0);
}

void TControl::SetEnabled(bool enabled) {
    const bool changed = enabled != enabled_;
    enabled_ = enabled;
    if (!handle_) return;
    EnableWindow(handle_, enabled);
    // Without a window no CM_ENABLEDCHANGED is sent, even when the value changed.
    if (changed) Perform(CM_ENABLEDCHANGED, enabled, 0);
}

void TControl::SetColor(int64_t color) {
    if (color == color_) return;
    color_ = color;
    // An explicit colour ends inheritance from the parent, even when ColorChanged then runs.
    parentColor_ = false;
    ColorChanged();
}

void TControl::SetParentFont(bool v) {
    // Turning inheritance off keeps the current font; turning it on copies the parent's font at
    // once when there is a parent.
    parentFont_ = v;
    if (v && parent_) {
        font_.Assign(&parent_->Font());
        parentFont_ = true;
    }
}

void TControl::SetParentColor(bool v) {
    parentColor_ = v;
    if (v && parent_) {
        color_ = parent_->Color();
        ColorChanged();
        parentColor_ = true;
    }
}

// The cached font handle is dropped so that FontHandle builds a new one from the font's current
// settings.
void TControl::FontChanged() {
    fontHandle_.Reset();
    if (handle_) {
        SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), TRUE);
        Invalidate();
    }
}

void TControl::ColorChanged() {
    brush_.Reset();
    Invalidate();
}

HFONT TControl::FontHandle() {
    if (!fontHandle_) {
        const TFont& f = font_;
        // Built only on first need after a change; the font's Height is passed as the height
        // argument to CreateFontW unchanged.
        fontHandle_.Reset(CreateFontW(f.Height(), 0, 0, 0, f.HasStyle(fsBold) ? FW_BOLD : FW_NORMAL,
                                      f.HasStyle(fsItalic), f.HasStyle(fsUnderline), f.HasStyle(fsStrikeOut),
                                      static_cast<BYTE>(f.Charset()), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                      DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Widen(f.Name()).c_str()));
    }
    return fontHandle_.Get();
}

HBRUSH TControl::BackgroundBrush() {
    // System colours use the shared system brushes, which are never deleted.
    if ((color_ & 0xFF000000) == 0xFF000000) return GetSysColorBrush(static_cast<int>(color_ & 0xFF));
    // Plain colours share one cached solid brush, which ColorChanged drops so the next call builds
    // it again.
    if (!brush_) brush_.Reset(CreateSolidBrush(ColorToRGB(color_)));
    return brush_.Get();
}

void TControl::Invalidate() {
    // TRUE asks for the background to be erased on the next paint as well.
    if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

// The base adds nothing; derived controls fill in the class name and styles.
void TControl::CreateParamsFor(CreateParams& params) {}

HWND TControl::HandleNeeded() {
    if (handle_) return handle_;
    if (parent_ && !parent_->HandleAllocated()) {
        // The parent's HandleCreated makes a window for every child, this one included, so a
        // second CreateWnd would duplicate it.
        parent_->HandleNeeded();  // creates this control along with its siblings
        if (handle_) return handle_;
    }
    CreateWnd();
    return handle_;
}

void TControl::CreateWnd() {
    CreateParams p;
    CreateParamsFor(p);
    // Visibility and enabling are read from the fields, not from the parameters.
    PlaceForCreation(p);
    DWORD style = p.style;
    if (visible_) style |= WS_VISIBLE;
    if (!enabled_) style |= WS_DISABLED;
    // Without a parent control, the window goes under p.parentWindow.
    HWND parentWnd = parent_ ? parent_->Handle() : p.parentWindow;
    HMENU id = (style & WS_CHILD) ? reinterpret_cast<HMENU>(NextChildId()) : nullptr;
    // The common-controls class group must be registered before CreateWindowExW can find the
    // class.
    PrepareCommonControlClass(p.className);
    HWND hwnd = CreateWindowExW(p.exStyle, p.className.c_str(), Widen(caption_).c_str(), style, left_, top_, width_,
                                height_, parentWnd, id, GetModuleHandleW(nullptr), this);
    // A failed creation throws and leaves handle_ unset.
    if (!hwnd) throw EOutOfResources("Error creating window of " + ClassName());
    ownClass_ = p.ownClass;
    // A foreign class never delivers this pointer to ControlWindowProc, so the control binds and
    // subclasses the window after creation; messages sent during CreateWindowExW do not reach it.
    if (!ownClass_) {
        Attach(hwnd);
        subclass_.Install(hwnd, [this](TMessage& m) { DispatchToControl(*this, m); });
    }
    HandleCreated();
}

void TControl::HandleCreated() {
    // FALSE: no redraw, since the window is new.
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
}

void TControl::DestroyHandle() {
    if (!handle_) return;
    HWND hwnd = handle_;
    // Detaching first means the messages DestroyWindow sends no longer reach this control.
    Detach();
    DestroyWindowHandle(hwnd);
}

// Virtual, so a derived control can destroy its window in another way.
void TControl::DestroyWindowHandle(HWND hwnd) { DestroyWindow(hwnd); }

void TControl::SetPopupMenu(TPopupMenu* menu) {
    // Only the previous menu and the new one learn of a change; setting the same menu again does
    // nothing.
    if (menu == popupMenu_) return;
    if (popupMenu_) popupMenu_->RemoveClient(this);
    popupMenu_ = menu;
    if (popupMenu_) popupMenu_->AddClient(this);
}

void TControl::WmContextMenu(TMessage& m) {
    if (!popupMenu_ || !popupMenu_->AutoPopup()) {
        DefaultHandler(m);
        return;
    }
    // The coordinates are cast through short so that negative positions on monitors left of or
    // above the main one keep their sign.
    POINT at{static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))};
    // From the keyboard (-1, -1): at the control's top-left corner.
    if (m.lParam == -1) {
        at = POINT{0, 0};
        ClientToScreen(m.hwnd, &at);
    }
    popupMenu_->SetPopupComponent(this);
    popupMenu_->Popup(at.x, at.y);
    m.result = 0;
}

void TControl::RecreateWnd() {
    // A control without a window is left as it is; otherwise the new window is built from the
    // current fields.
    if (!handle_) return;
    DestroyHandle();
    HandleNeeded();
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The message runs through the hooks and handlers directly, not through the system, and
    // handle_ may be null.
    TMessage m{handle_, msg, wParam, lParam, 0};
    HandleMessage(m);
    return m.result;
}

HookToken TControl::AddMessageHook(MessageHook hook) {
    const HookToken token = nextHookToken_++;
    // Hooks are held by shared_ptr, so one that is running survives its own removal.
    hooks_.push_back(std::make_shared<Hook>(Hook{token, std::move(hook), true}));
    return token;
}

void TControl::RemoveMessageHook(HookToken token) {
    // Removal only marks the hook; it is erased later, when no message is passing through the
    // hooks.
    for (const auto& h : hooks_)
        if (h->token == token) h->active = false;
    DropRemovedHooks();
}

void TControl::DropRemovedHooks() {
    // While a message runs through the hooks, positions must stay put.
    if (hookDepth_ > 0) return;
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const auto& h) { return !h->active; }),
                 hooks_.end());
}

void TControl::HandleMessage(TMessage& m) {
    if (hooks_.empty()) {
        WndProc(m);
        return;
    }
    // With hooks A, B and C added in that order, C gets the message first, and its next call
    // passes it to B, then A, then WndProc.
    RunHooksBelow(hooks_.size(), m);
}

void TControl::RunHooksBelow(size_t limit, TMessage& m) {
    // Counting down from limit - 1 runs the newest active hook first; inactive hooks are skipped.
    for (size_t i = limit; i-- > 0;) {
        // The copy keeps this hook alive even if it removes itself while it runs.
        const std::shared_ptr<Hook> hook = hooks_[i];
        if (!hook->active) continue;
        const ComponentRef<TControl> alive(this);
        ++hookDepth_;
        // A hook may free the control: nothing of it is touched afterwards
        // unless it lives.
        struct DepthGuard {
            const ComponentRef<TControl>& alive;
            ~DepthGuard() {
                // Runs on return or on an exception; it touches the control only if it lives, and
                // erases marked hooks once the outermost run ends.
                if (TControl* c = alive.Get(); c && --c->hookDepth_ == 0) c->DropRemovedHooks();
            }
        } guard{alive};
        // The first active hook decides alone whether lower hooks and WndProc see the message; if
        // it never calls next, they do not.
        hook->hook(m, [this, i](TMessage& next) { RunHooksBelow(i, next); });
        return;
    }
    WndProc(m);
}

void TControl::WndProc(TMessage& m) {
    // The skin engine's messages share numbers with reflected notifications
    // and carry a mark: they are never a notification to act on.
    if (IsSkinMarked(m.msg, static_cast<intptr_t>(m.lParam))) {
        m.result = 0;
        return;
    }
    if (!Dispatch(m)) DefaultHandler(m);
}

void TControl::DefaultHandler(TMessage& m) {
    // Reflected notifications use the CN_BASE range of 0x400 numbers.
    if (m.msg >= CN_BASE && m.msg < CN_BASE + 0x400) {
        // A reflected notification nobody wanted: let the window answer it.
        m.result = m.msg == CN_CTLCOLORSTATIC || m.msg == CN_CTLCOLOREDIT || m.msg == CN_CTLCOLORBTN
                       ? DefWindowProcW(parent_ ? parent_->Handle() : m.hwnd, m.msg - CN_BASE, m.wParam, m.lParam)
                       : 0;
        return;
    }
    if (!ownClass_ && subclass_.Installed()) {
        // A subclassed foreign window's own procedure handles the message.
        subclass_.CallPrevious(m);
        return;
    }
    m.result = DefWindowProcW(m.hwnd, m.msg, m.wParam, m.lParam);
}

bool TControl::Dispatch(TMessage& m) {
    static const MessageEntry<TControl> table[] = {
        {WM_SYSCHAR, &TControl::WmSysChar},
        {CN_CTLCOLORSTATIC, &TControl::CnCtlColor},
        {CN_CTLCOLORBTN, &TControl::CnCtlColor},
        {CN_CTLCOLOREDIT, &TControl::CnCtlColor},
        {WM_CONTEXTMENU, &TControl::WmContextMenu},
    };
    return DispatchIn(this, table, m);
}

void TControl::WmSysChar(TMessage& m) {
    // A key with Alt that no control took: the window's form may use it (a
    // skinned menu bar opens the item with that access key).
    TControl* form = FromHandle(GetAncestor(m.hwnd, GA_ROOT));
    // The form takes the key only when CM_DIALOGCHAR returns nonzero; otherwise default handling
    // runs.
    if (form && form->Perform(CM_DIALOGCHAR, m.wParam, m.lParam)) {
        m.result = 0;
        return;
    }
    DefaultHandler(m);
}

void TControl::CnCtlColor(TMessage& m) {
    HDC dc = reinterpret_cast<HDC>(m.wParam);
    SetTextColor(dc, ColorToRGB(font_.Color()));
    SetBkColor(dc, ColorToRGB(color_));
    // The brush stays owned by the control: either a shared system brush or the cached one from
    // BackgroundBrush.
    m.result = reinterpret_cast<LRESULT>(BackgroundBrush());
}

// The control itself is passed as the sender.
void TControl::Click() { OnClick(this); }

// TWinControl

const ClassInfo& TWinControl::StaticClassInfo() {
    // It adds no published properties of its own.
    static const ClassInfo info("TWinControl", &TControl::StaticClassInfo());
    return info;
}

TWinControl::~TWinControl() {
    // Children outlive the parent object for a moment (the owner frees them
    // afterwards): they must not reach back into it.
    for (TControl* c : controls_) c->parent_ = nullptr;
    controls_.clear();
}

void TWinControl::AdoptChild(TComponent& child) {
    // Components that are not controls are ignored.
    if (auto* control = dynamic_cast<TControl*>(&child)) control->SetParent(this);
}

void TWinControl::InsertControl(TControl* c) { controls_.push_back(c); }

void TWinControl::RemoveControl(TControl* c) {
    // Every occurrence of the control is removed.
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
}

void TWinControl::HandleCreated() {
    TControl::HandleCreated();
    // Children are created in tab order, which is also the z-order that
    // dialog navigation follows.
    std::vector<TControl*> ordered = controls_;
    std::stable_sort(ordered.begin(), ordered.end(), [](TControl* a, TControl* b) {
        // The cast to unsigned puts the default -1 after all others; for example tab orders 2, -1
        // and 0 create the children in the order 0, 2, -1, and the stable sort keeps list order
        // among equal values.
        const unsigned ta = static_cast<unsigned>(a->TabOrder()), tb = static_cast<unsigned>(b->TabOrder());
        return ta < tb;
    });
    for (TControl* c : ordered) c->HandleNeeded();
    AlignControls();
}

void TWinControl::AlignControls() {
    // A control without a window does nothing, and nor does a call made while a layout is already
    // running.
    if (!HandleAllocated() || aligning_) return;
    aligning_ = true;
    RECT r;
    GetClientRect(Handle(), &r);
    // Each pass takes a strip from what is left of the client area. In a 200 by 100 client area, a
    // top control of height 20 gets (0,0,200,20), a left control of width 50 gets (0,20,50,80),
    // and a client control gets the rest, (50,20,150,80).
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient})
        for (TControl* c : controls_) {
            // Hidden controls take no space; within a pass, children are placed in list order.
            if (c->Align() != pass || !c->Visible()) continue;
            const int w = c->Width(), h = c->Height();
            switch (pass) {
            case alTop: c->SetBounds(r.left, r.top, r.right - r.left, h); r.top += h; break;
            case alBottom: r.bottom -= h; c->SetBounds(r.left, r.bottom, r.right - r.left, h); break;
            case alLeft: c->SetBounds(r.left, r.top, w, r.bottom - r.top); r.left += w; break;
            case alRight: r.right -= w; c->SetBounds(r.right, r.top, w, r.bottom - r.top); break;
            // Each alClient control gets the same remaining rectangle.
            default: c->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top); break;
            }
        }
    aligning_ = false;
}

void TWinControl::WmSize(TMessage& m) {
    DefaultHandler(m);
    // Default handling comes first, then the children are laid out to the new client size.
    AlignControls();
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    for (TControl* c : controls_)
        if (c->ParentFont()) c->SetParentFont(true);
}

void TWinControl::ColorChanged() {
    TControl::ColorChanged();
    for (TControl* c : controls_)
        if (c->ParentColor()) c->SetParentColor(true);
}

bool TWinControl::Dispatch(TMessage& m) {
    static const MessageEntry<TWinControl> table[] = {
        {WM_COMMAND, &TWinControl::WmCommand},
        {WM_NOTIFY, &TWinControl::WmNotify},
        {WM_HSCROLL, &TWinControl::WmScroll},
        {WM_VSCROLL, &TWinControl::WmScroll},
        {WM_DRAWITEM, &TWinControl::WmDrawItem},
        {WM_CTLCOLORSTATIC, &TWinControl::WmCtlColor},
        {WM_CTLCOLORBTN, &TWinControl::WmCtlColor},
        {WM_CTLCOLOREDIT, &TWinControl::WmCtlColor},
        {WM_ERASEBKGND, &TWinControl::WmEraseBkgnd},
        {WM_SIZE, &TWinControl::WmSize},
    };
    // This class's table is tried first, then TControl's.
    return DispatchIn(this, table, m) || TControl::Dispatch(m);
}

bool TWinControl::ReflectTo(HWND child, TMessage& m) {
    TControl* control = FromHandle(child);
    // A handle that is not a control, or is this control, is not reflected, and the caller falls
    // back to default handling.
    if (!control || control == this) return false;
    // The child's answer becomes the answer to the original message.
    m.result = control->Perform(CN_BASE + m.msg, m.wParam, m.lParam);
    return true;
}

void TWinControl::WmCommand(TMessage& m) {
    if (!ReflectTo(reinterpret_cast<HWND>(m.lParam), m)) DefaultHandler(m);
}

void TWinControl::WmNotify(TMessage& m) {
    const auto* header = reinterpret_cast<const NMHDR*>(m.lParam);
    // A message without a header gets default handling.
    if (!header || !ReflectTo(header->hwndFrom, m)) DefaultHandler(m);
}

void TWinControl::WmScroll(TMessage& m) {
    // Scroll-bar controls and track bars report here; a window's own bars
    // send no handle.
    if (!m.lParam || !ReflectTo(reinterpret_cast<HWND>(m.lParam), m)) DefaultHandler(m);
}

void TWinControl::WmDrawItem(TMessage& m) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(m.lParam);
    // Menu items are drawn by the menus, not by a control.
    if (!item || item->CtlType == ODT_MENU || !ReflectTo(item->hwndItem, m)) DefaultHandler(m);
}

void TWinControl::WmCtlColor(TMessage& m) {
    // For colour messages, lParam is the handle of the child being drawn.
    TControl* child = FromHandle(reinterpret_cast<HWND>(m.lParam));
    if (child && child != this) {
        m.result = child->Perform(CN_BASE + m.msg, m.wParam, m.lParam);
        return;
    }
    DefaultHandler(m);
}

void TWinControl::WmEraseBkgnd(TMessage& m) {
    // A foreign class paints its own background.
    if (!OwnClass()) {
        DefaultHandler(m);
        return;
    }
    RECT r;
    GetClientRect(m.hwnd, &r);
    FillRect(reinterpret_cast<HDC>(m.wParam), &r, BackgroundBrush());
    // 1 tells the system the background has been erased.
    m.result = 1;
}

} // namespace qm
