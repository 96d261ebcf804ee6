#pragma once
// Controls are real windows. Every control has a replaceable message handler
// (WindowProc) in front of its window procedure, so that a skin can put its
// own handler in front and later restore the previous one.
#include <windows.h>

#include <functional>
#include <string>

#include "framework/component.h"
#include "framework/font.h"
#include "framework/handles_win.h"

namespace qm {

struct TMessage {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
};

// Notifications a parent reflects to the child control they concern.
constexpr UINT CN_BASE = 0xBC00;
constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;
constexpr UINT CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT;
constexpr UINT CN_CTLCOLORBTN = CN_BASE + WM_CTLCOLORBTN;

// Private messages of the framework.
// Posted to a form that frees itself once the message loop reaches it.
constexpr UINT CM_RELEASE = 0xB021;
// Sent by a form to its controls for the dialog keys (wParam IDOK for Enter,
// IDCANCEL for Escape); a button that acts on it answers 1.
constexpr UINT CM_DIALOGCOMMAND = 0xB0F0;
// Sent to a form when its menu bar changed (lParam: the menu's handle, or 0
// when the form has no menu any more); the form hands the menu to its window.
constexpr UINT CM_MENUCHANGED = 0xB015;

constexpr int64_t clBtnFace = 0xFF00000F;
constexpr int64_t clWindow = 0xFF000005;
// Colour values with the top byte 0xFF name a system colour by index.
COLORREF ColorToRGB(int64_t color);

class TWinControl;
class TPopupMenu;

// Where a control keeps itself inside its parent's client area when the
// parent changes size.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

class TControl : public TComponent {
    QM_CLASS_INFO
public:
    using MessageHandler = std::function<void(TMessage&)>;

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

    // The replaceable handler; by default it calls WndProc.
    MessageHandler WindowProc;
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
    virtual void CreateWnd();
    // Runs after the window exists: fonts, texts and state it cannot take at creation.
    virtual void HandleCreated();
    // Re-creates the window so that style changes take effect.
    void RecreateWnd();
    void Invalidate();
    // True for windows of our own registered classes (no foreign procedure behind).
    bool OwnClass() const { return defaultProc_ == DefWindowProcW; }
    virtual void FontChanged();
    virtual void ColorChanged();

    // Destroys the window (an MDI child asks its MDI client to).
    virtual void DestroyWindowHandle(HWND hwnd);

    void WmNcDestroy(TMessage& m);
    void WmContextMenu(TMessage& m);
    void CnCtlColor(TMessage& m);

    HWND handle_ = nullptr;
    TWinControl* parent_ = nullptr;

private:
    friend class TWinControl;
    friend LRESULT CALLBACK ControlWindowProc(HWND, UINT, WPARAM, LPARAM);
    void Attach(HWND hwnd);
    void Detach();

    WNDPROC defaultProc_ = nullptr;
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
    void WmCtlColor(TMessage& m);
    void WmEraseBkgnd(TMessage& m);
    void WmSize(TMessage& m);

private:
    friend class TControl;
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);
    std::vector<TControl*> controls_;
    bool aligning_ = false;
};

} // namespace qm
