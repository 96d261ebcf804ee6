#pragma once
// Controls are real windows. Every message of a control passes through its
// message hooks (newest first) before the control's own handling, so that a
// skin can put its handling in front and take it out again by its token.
// Windows of foreign classes (buttons, edits) are subclassed through the one
// subclass owner (window_subclass_win.h).
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/handles_win.h"
#include "framework/component.h"
#include "framework/font.h"
#include "framework/message_win.h"
#include "framework/private_messages.h"
#include "framework/window_subclass_win.h"

namespace qm {

// The window procedure of the program's own window classes (forms, panels,
// bevels): it hands each message to the control's hooks and handling.
LRESULT CALLBACK ControlWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

constexpr int64_t clBtnFace = 0xFF00000F;
constexpr int64_t clWindow = 0xFF000005;
// Colour values with the top byte 0xFF name a system colour by index.
COLORREF ColorToRGB(int64_t color);

class TWinControl;
class TPopupMenu;

// Where a control keeps itself inside its parent's client area when the
// parent changes size.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Passes a message on to the next hook, or to the control's own handling.
using MessageNext = std::function<void(TMessage&)>;
// A hook gets every message of the control first; it answers in m.result
// and calls next(m) for what it does not take over (or to run the rest first).
using MessageHook = std::function<void(TMessage& m, const MessageNext& next)>;
using HookToken = uint64_t;

class TControl : public TComponent {
    QM_CLASS_INFO
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    // Geometry in the parent's client coordinates.
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int left, int top, int width, int height);

    const std::string& Caption() const { return caption_; }
    virtual void SetCaption(const std::string& text);
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int64_t Color() const { return color_; }
    void SetColor(int64_t color);
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool v);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool v);
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int v) { tabOrder_ = v; }
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v) { tabStop_ = v; }
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& v) { hint_ = v; }
    TAlign Align() const { return align_; }
    void SetAlign(TAlign v);
    // The context menu a right click (or the menu key) opens on this control.
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu);

    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* parent);
    TComponent* DescriptionParent() const override;

    HWND Handle() const { return handle_; }
    bool HandleAllocated() const { return handle_ != nullptr; }
    // Creates the window (and the parent's first) when it does not exist yet.
    HWND HandleNeeded();
    void DestroyHandle();

    // Puts hook in front of the control's handling and of every hook added
    // before; the token takes it out again. Removing a hook while messages
    // run through it is safe: it gets no further message.
    HookToken AddMessageHook(MessageHook hook);
    void RemoveMessageHook(HookToken token);
    // Runs m through the hooks and the control's handling.
    void HandleMessage(TMessage& m);
    LRESULT Perform(UINT msg, WPARAM wParam, LPARAM lParam);
    // The message handling of this class: its dispatch table, then the default.
    virtual void WndProc(TMessage& m);
    // The window procedure of the window's class, for unhandled messages
    // (an MDI frame or child passes them to the system's MDI handling).
    virtual void DefaultHandler(TMessage& m);
    // The brush children and the background paint with (the control's colour).
    HBRUSH BackgroundBrush();
    HFONT FontHandle();

    TNotifyEvent OnClick;
    virtual void Click();

    static TControl* FromHandle(HWND hwnd);

protected:
    // One entry of a class's message table: message → member handler.
    template <class C>
    struct MessageEntry {
        UINT msg;
        void (C::*handler)(TMessage&);
    };
    template <class C, size_t N>
    static bool DispatchIn(C* self, const MessageEntry<C> (&table)[N], TMessage& m) {
        for (const MessageEntry<C>& e : table)
            if (e.msg == m.msg) {
                (self->*e.handler)(m);
                return true;
            }
        return false;
    }
    // Looks m up in this class's table and its ancestors'; false if unhandled.
    virtual bool Dispatch(TMessage& m);

    // What CreateWindowEx needs; classes fill in their own.
    struct CreateParams {
        std::wstring className;
        DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
        DWORD exStyle = 0;
        bool ownClass = false;  // our registered class: no subclassing needed
        HWND parentWindow = nullptr;  // the parent when there is no parent control
    };
    virtual void CreateParamsFor(CreateParams& params);
    // Just before the window is made, with the parameters it is made with:
    // a control whose size follows from its styles settles it here.
    virtual void PlaceForCreation(const CreateParams&) {}
    virtual void CreateWnd();
    // Runs after the window exists: fonts, texts and state it cannot take at creation.
    virtual void HandleCreated();
    // Re-creates the window so that style changes take effect.
    void RecreateWnd();
    void Invalidate();
    // True for windows of our own registered classes (no foreign procedure behind).
    bool OwnClass() const { return ownClass_; }
    virtual void FontChanged();
    virtual void ColorChanged();

    // Destroys the window (an MDI child asks its MDI client to).
    virtual void DestroyWindowHandle(HWND hwnd);

    void WmNcDestroy(TMessage& m);
    void WmContextMenu(TMessage& m);
    void WmSysChar(TMessage& m);
    void CnCtlColor(TMessage& m);

    HWND handle_ = nullptr;
    TWinControl* parent_ = nullptr;

private:
    friend class TWinControl;
    friend LRESULT CALLBACK ControlWindowProc(HWND, UINT, WPARAM, LPARAM);
    friend void DispatchToControl(TControl& control, TMessage& m);
    struct Hook {
        HookToken token;
        MessageHook hook;
        bool active;
    };
    void Attach(HWND hwnd);
    void Detach();
    void RunHooksBelow(size_t limit, TMessage& m);
    void DropRemovedHooks();

    // Windows of a foreign class are subclassed; ours need not be.
    WindowSubclass subclass_;
    bool ownClass_ = false;
    std::vector<std::shared_ptr<Hook>> hooks_;
    HookToken nextHookToken_ = 1;
    int hookDepth_ = 0;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::string caption_;
    bool visible_ = true;
    bool enabled_ = true;
    int64_t color_ = clBtnFace;
    TFont font_;
    bool parentFont_ = true;
    bool parentColor_ = false;
    int tabOrder_ = -1;
    bool tabStop_ = false;
    TAlign align_ = alNone;
    std::string hint_;
    TPopupMenu* popupMenu_ = nullptr;
    ::qm::FontHandle fontHandle_;
    BrushHandle brush_;
};

// Owns one message hook of a control: takes it out when reset or destroyed,
// and does nothing when the control has gone first.
class ScopedMessageHook {
public:
    ScopedMessageHook() = default;
    ScopedMessageHook(TControl& control, MessageHook hook)
        : control_(&control), token_(control.AddMessageHook(std::move(hook))) {}
    ~ScopedMessageHook() { Reset(); }
    ScopedMessageHook(ScopedMessageHook&& other) noexcept
        : control_(std::exchange(other.control_, {})), token_(std::exchange(other.token_, 0)) {}
    ScopedMessageHook& operator=(ScopedMessageHook&& other) noexcept {
        if (this != &other) {
            Reset();
            control_ = std::exchange(other.control_, {});
            token_ = std::exchange(other.token_, 0);
        }
        return *this;
    }
    void Reset() {
        if (TControl* c = control_.Get()) c->RemoveMessageHook(token_);
        control_.Reset();
        token_ = 0;
    }
    bool Active() const { return token_ != 0 && control_; }

private:
    ComponentRef<TControl> control_;
    HookToken token_ = 0;
};

// A control that can hold child controls.
class TWinControl : public TControl {
    QM_CLASS_INFO
public:
    using TControl::TControl;
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int i) const { return controls_.at(i); }
    void AdoptChild(TComponent& child) override;
    // Places the aligned children in the client area (tops, then bottoms,
    // lefts, rights, and the client-filling one last), in child order.
    void AlignControls();

protected:
    bool Dispatch(TMessage& m) override;
    void HandleCreated() override;
    void FontChanged() override;
    void ColorChanged() override;

    void WmCommand(TMessage& m);
    void WmNotify(TMessage& m);
    void WmScroll(TMessage& m);
    void WmDrawItem(TMessage& m);
    void WmCtlColor(TMessage& m);
    void WmEraseBkgnd(TMessage& m);
    void WmSize(TMessage& m);

private:
    friend class TControl;
    // Hands a notification to the child control it concerns, as CN_BASE + msg;
    // false when the window is no control of ours.
    bool ReflectTo(HWND child, TMessage& m);
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);
    std::vector<TControl*> controls_;
    bool aligning_ = false;
};

} // namespace qm
