/*
 * Attaches a skin to one native window and runs it. Attach reads and classifies the window,
 * subclasses it and, when frames are enabled, sets up the menu bar, metrics, caption buttons and a
 * hook on the framework form; Start then sizes the frame and starts painting. WindowMessage passes
 * each message through three handler stages, else to the previous procedure. state_ orders this
 * life: fsCreated until Start, fsFirstResize during first sizing, then fsRunning, and fsReapplying
 * while ReloadSkin rebuilds; Unskin undoes it through DetachFull or DetachUnframed.
 */
#include "skin/frame/win_skin_form_win.h"

#include <algorithm>
#include <exception>

#include "framework/form_win.h"
#include "framework/private_messages.h"
#include "framework/menus_win.h"
#include "skin/caption_hint_win.h"
#include "skin/frame/frame_menu_painters_win.h"
#include "skin/frame/frame_platform_win.h"
#include "skin/frame/menu_strip_win.h"
#include "skin/manager/skin_manage_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

// The system's themed caption drawing: never let it paint over the skin.
constexpr UINT WM_THEMED_CAPTION = 0xAE;

} // namespace

// An empty className is replaced by the window's own class name; the double-click time is read
// once for timing repeated system menu requests.
TWinSkinForm::TWinSkinForm(HWND window, HMODULE module, const std::string& className)
    : window_(window), module_(module), className_(className.empty() ? WindowClassName(window) : className) {
    doubleClickTime_ = GetDoubleClickTime();
}

TWinSkinForm::~TWinSkinForm() {
    // The manager unskins before it frees; a form skin freed with its window
    // alive (the manager's end) at least gives the procedures back.
    if (attached_) RestoreProcedures();
    // The buttons forget themselves as the hot object while they go.
    hot_ = nullptr;
}

TSkinObjects& TWinSkinForm::Skin() const { return SkinObjects(*data_); }

// --- Attach -------------------------------------------------------------------

void TWinSkinForm::Attach(TSkinData& data, TForm* form) {
    // data_ is set first, as Skin and the steps below read it.
    data_ = &data;
    formAlive_ = ComponentRef<TForm>(form);
    data.OnBeforeSkinForm(form, window_, className_);
    // On the Windows 95 family, system menu skinning is switched off in the skin data itself, so
    // later readers of SkinControls see it off.
    if (IsWindows95Family()) data.SetSkinControls(data.SkinControls() & ~Bit(xcSystemMenu));

    // Traits must exist before FindMdiClient and the framesEnabled_ test, which read traits_.kind.
    ReadWindowFacts();
    FindMdiClient();
    framesEnabled_ = (data.SkinControls() & Bit(xcMainMenu)) != 0;
    if (traits_.kind == FrameKind::MdiChild && (data.Options() & Bit(xoMDIChildBorder))) framesEnabled_ = false;

    // The subclass goes in before attached_ is set; later messages run through WindowMessage.
    subclass_.Install(window_, [this](TMessage& m) { WindowMessage(m); });
    attached_ = true;

    if (framesEnabled_) {
        // The menu bar is made before the MDI adjustment below, which adds to the menuHeight_ it
        // may set; MDI children get no skinned bar.
        if (traits_.kind != FrameKind::MdiChild) StartMenuBar();
        ComputeMetrics();
        CreateCaptionButtons();
        if (traits_.kind == FrameKind::MdiChild) {
            const int system = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CXFRAME);
            // A skin caption shorter than the system caption plus frame is made up in the menu
            // height: a system 23 + 4 = 27 against a skin caption of 20 adds 7.
            if (metrics_.caption < system) menuHeight_ += system - metrics_.caption;
        }
        HookFormObject();
    }
    if (form) {
        savedColour_ = form->Color();
        colourSaved_ = true;
        form->SetColor(static_cast<int64_t>(Skin().Colour(ciButtonFace)));
    }
    if (data.SkinControls() & Bit(xcMenuItem)) SkinFormMenus();
}

void TWinSkinForm::ReadWindowFacts() {
    FrameWindowFacts facts;
    // style_ keeps the style as it was at attach; the later WS_CHILD checks and RestoreSysMenu
    // read this copy, not the live style.
    style_ = static_cast<uint32_t>(GetWindowLongW(window_, GWL_STYLE));
    facts.style = style_;
    facts.exStyle = static_cast<uint32_t>(GetWindowLongW(window_, GWL_EXSTYLE));
    facts.className = className_;
    facts.hasSystemMenu = GetSystemMenu(window_, FALSE) != nullptr;
    facts.owned = GetWindow(window_, GW_OWNER) != nullptr;
    facts.windows2000 = IsWindows2000();
    facts.hasMdiClient = FindWindowExW(window_, nullptr, L"MDIClient", nullptr) != nullptr;
    traits_ = ClassifyWindow(facts);
    unicode_ = IsWindowUnicode(window_) != FALSE;
    ReadShowState();
}

void TWinSkinForm::FindMdiClient() {
    // Only an MDI parent with a client window registers it with the manager, saves the skin data's
    // MenuUpdate setting and subclasses the client.
    if (traits_.kind != FrameKind::MdiParent) return;
    mdiClient_ = FindWindowExW(window_, nullptr, L"MDIClient", nullptr);
    if (!mdiClient_) return;
    if (TSkinManage* manager = SkinManager()) manager->SetMdiClient(mdiClient_);
    savedMenuUpdate_ = data_->MenuUpdate();
    mdiClientSubclass_.Install(mdiClient_, [this](TMessage& m) { MdiClientMessage(m); });
}

void TWinSkinForm::ComputeMetrics() {
    TSkinObjects& s = Skin();
    auto piece = [](const TDataSkinObject& o) {
        return PieceSize{o.Bitmap.Width(), o.Bitmap.Height(), o.Frame};
    };
    metrics_ = ComputeFrameMetrics(traits_.Captionless(), piece(*s.BorderLeft), piece(*s.BorderRight),
                                   piece(*s.BorderTop), piece(*s.BorderBottom));
}

void TWinSkinForm::CreateCaptionButtons() {
    // hot_ is cleared before the old buttons go, so it never points at a destroyed button; the new
    // list has one button per skin caption button.
    hot_ = nullptr;
    buttons_.clear();
    for (const auto& data : Skin().SysButtons) buttons_.push_back(std::make_unique<TWinSysButton>(*this, *data));
}

void TWinSkinForm::StartMenuBar() {
    const HMENU menu = GetMenu(window_);
    const MenuStripMaker& make = RegisteredMenuStripMaker();
    // Without a native menu or a registered maker the native bar stays and menuHeight_ is left
    // unchanged.
    if (!menu || !make) return;
    menuBar_ = make(*this, menu);
    if (!menuBar_) return;
    nativeMenu_ = menu;
    menuHeight_ = GetSystemMetrics(SM_CYMENU);
    // The native menu is taken off the window so the skinned bar draws in its place; nativeMenu_
    // keeps it for DetachFull to put back and for the native item painters.
    SetMenu(window_, nullptr);
}

void TWinSkinForm::SkinFormMenus() {
    TForm* form = formAlive_.Get();
    const FrameMenuPainters& painters = RegisteredFrameMenuPainters();
    if (!form || !painters.skinMenuItems) return;
    std::vector<TMenu*> menus;
    if (form->Menu()) menus.push_back(form->Menu());
    // The main menu goes first and is skipped among the components, so it is skinned once; each
    // menu is held by a ComponentRef so unskinning can tell whether it still lives.
    for (int i = 0; i < form->ComponentCount(); i++)
        if (auto* menu = dynamic_cast<TMenu*>(form->Components(i)); menu && menu != form->Menu())
            menus.push_back(menu);
    for (TMenu* menu : menus) {
        painters.skinMenuItems(*menu, *data_);
        skinnedMenus_.emplace_back(menu);
    }
}

void TWinSkinForm::UnskinFormMenus() {
    const FrameMenuPainters& painters = RegisteredFrameMenuPainters();
    std::vector<ComponentRef<TMenu>> menus;
    // Swapping empties the list even when no unskin painter is registered; menus gone or being
    // destroyed are skipped.
    menus.swap(skinnedMenus_);
    if (!painters.unskinMenuItems) return;
    for (const auto& menu : menus)
        if (TMenu* alive = menu.Get(); alive && !alive->IsDestroying()) painters.unskinMenuItems(*alive);
}

void TWinSkinForm::HookFormObject() {
    TForm* form = formAlive_.Get();
    if (!form) return;
    formHook_ = form->AddMessageHook([this](TMessage& m, const MessageNext& next) { FormObjectMessage(m, next); });
}

// --- Dispatch -----------------------------------------------------------------

void TWinSkinForm::Default(TMessage& m) { subclass_.CallPrevious(m); }

void TWinSkinForm::WindowMessage(TMessage& m) {
    // An exception ends the message's handling where it was thrown, without reaching Default.
    try {
        if (AlwaysHandled(m)) return;
        // Children other than MDI children, and windows without frames, get only the messages
        // above and the previous procedure.
        const bool plainChild = (style_ & WS_CHILD) && traits_.kind != FrameKind::MdiChild;
        if (!framesEnabled_ || plainChild) {
            Default(m);
            return;
        }
        if (FrameMessage(m)) return;
        const bool maximizedMdiChild = traits_.kind == FrameKind::MdiChild && show_ == ShowState::Maximized;
        // Non-client painting and mouse handling start only after Start; a maximized MDI child
        // leaves them to the previous procedure.
        if (state_ != fsCreated && !maximizedMdiChild && RunningFrameMessage(m)) return;
        Default(m);
    } catch (const std::exception&) {
        // The skin falls back to the standard look rather than break the window.
    } catch (...) {
    }
}

bool TWinSkinForm::AlwaysHandled(TMessage& m) {
    switch (m.msg) {
    case WM_NCPAINT:
    case WM_NCACTIVATE:
        // After the start these fall through to the later stages; an MDI child's activation goes
        // on even before it.
        if (state_ != fsCreated) return false;
        if (m.msg == WM_NCACTIVATE && traits_.kind == FrameKind::MdiChild) return false;
        // Not started yet: nothing is painted, and a deactivation is never
        // refused (0 would keep the activation where it is).
        m.result = m.msg == WM_NCACTIVATE ? TRUE : 0;
        return true;
    case WM_THEMED_CAPTION: m.result = 0; return true;
    case WM_ERASEBKGND: OnEraseBkgnd(m); return true;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: OnCtlColor(m); return true;
    case WM_INITMENUPOPUP: OnInitMenuPopup(m); return true;
    case WM_NCDESTROY: OnNcDestroy(m); return true;
    case WM_TIMER:
        // Only the hover timer is taken here; other timers go on to the previous procedure.
        if (m.wParam != kHoverTimerId) return false;
        OnTimer(m);
        return true;
    case CM_SKINSTART: OnSkinStart(m); return true;
    case CM_SKINRESCROLL: OnReScroll(m); return true;
    case CM_SKINNEWCONTROLS: OnSkinNewControls(m); return true;
    case CM_SKINQUERY: OnSkinQuery(m); return true;
    case CM_SKINCHANGED: OnSkinChanged(m); return true;
    default: return false;
    }
}

bool TWinSkinForm::FrameMessage(TMessage& m) {
    switch (m.msg) {
    case WM_SIZE: OnSize(m); return true;
    case WM_ACTIVATE: OnActivate(m); return true;
    case WM_NCACTIVATE: OnNcActivate(m); return true;
    case WM_GETMINMAXINFO:
    case WM_WINDOWPOSCHANGED: OnPlacementChange(m); return true;
    case WM_SETICON: OnSetIcon(m); return true;
    case WM_SETTEXT: OnSetText(m); return true;
    case WM_COMMAND: OnCommand(m); return true;
    case WM_SYSCOMMAND: OnSysCommand(m); return true;
    case CM_SKINMENUAT: OnMenuAt(m); return true;
    case WM_MENUCHAR: OnMenuChar(m); return true;
    case CM_MENUCHANGED: OnMenuChanged(m); return true;
    default: return false;
    }
}

bool TWinSkinForm::RunningFrameMessage(TMessage& m) {
    switch (m.msg) {
    case WM_NCPAINT: OnNcPaint(m); return true;
    case WM_NCCALCSIZE: OnNcCalcSize(m); return true;
    case WM_NCHITTEST: OnNcHitTest(m); return true;
    case WM_NCMOUSEMOVE: OnNcMouseMove(m); return true;
    case WM_NCLBUTTONDOWN: OnNcLButtonDown(m); return true;
    case WM_NCLBUTTONUP: OnNcLButtonUp(m); return true;
    case WM_NCLBUTTONDBLCLK: OnNcLButtonDblClk(m); return true;
    case WM_NCRBUTTONDOWN: OnNcRButtonDown(m); return true;
    case WM_MEASUREITEM: OnMeasureItem(m); return true;
    case WM_DRAWITEM: OnDrawItem(m); return true;
    case CM_SKINNCPAINT:
        RepaintFrameInto(nullptr);
        m.result = 0;
        return true;
    default: return false;
    }
}

void TWinSkinForm::FormObjectMessage(TMessage& m, const MessageNext& next) {
    switch (m.msg) {
    case CM_SKINPAINTNC:
        // Without the mark the message is the form's own and goes on unchanged. With it, a
        // non-null wParam is the DC to paint the frame into, and the mark as result tells the
        // sender the skin answered.
        if (m.lParam != kSkinMessageMark) break;
        if (m.wParam) RepaintFrameInto(reinterpret_cast<HDC>(m.wParam));
        m.result = kSkinMessageMark;
        return;
    case CM_SKINISSKINNED:
        m.result = m.lParam == kSkinMessageMark ? kSkinMessageMark : 1;
        return;
    case CM_DIALOGCHAR:
        next(m);
        // The form's own handling goes first; DialogChar runs only when that left the result at 0.
        if (m.result == 0) DialogChar(m);
        return;
    default: break;
    }
    next(m);
}

// --- Start, size, styles --------------------------------------------------------

void TWinSkinForm::Start() {
    systemMenu_ = GetSystemMenu(window_, FALSE);
    BuildIconBitmap();
    RECT client;
    GetClientRect(window_, &client);
    clientSize_ = {client.right, client.bottom};
    ReadShowState();
    bool framePainted = false;
    // Only the first start of a framed window sizes the frame. A maximized MDI child posts
    // CM_SKINMDITITLE with its handle to the MDI client, and a normal one gets the first resize.
    if (state_ == fsCreated && framesEnabled_) {
        if (traits_.kind == FrameKind::MdiChild) {
            if (show_ == ShowState::Maximized) {
                if (TSkinManage* manager = SkinManager(); manager && manager->MdiClient())
                    PostMessageW(manager->MdiClient(), CM_SKINMDITITLE, reinterpret_cast<WPARAM>(window_), 0);
            } else if (show_ == ShowState::Normal) {
                framePainted = FirstResize();
            }
        } else if (!(style_ & WS_CHILD) && !traits_.Captionless() && show_ != ShowState::Minimized) {
            // A maximized top-level window keeps its size; only its frame is recalculated, under
            // fsFirstResize.
            if (show_ == ShowState::Maximized) {
                state_ = fsFirstResize;
                Resize(true);
                state_ = fsRunning;
                ForceFrameChange();
            } else {
                framePainted = FirstResize();
            }
        }
    }
    if (const ControlSkinnerFn& skinChildren = ControlSkinner()) skinChildren(*this);
    SendMessageW(window_, CM_SKINDONE, 0, kSkinMessageMark);
    data_->OnAfterSkinForm(formAlive_.Get(), window_, className_);
    state_ = fsRunning;
    if (framesEnabled_) {
        StartHoverTimer();
        // Setting the region repainted the frame already.
        if (!framePainted) RepaintFrameInto(nullptr);
    }
}

void TWinSkinForm::ForceFrameChange() {
    // Makes the system recompute and repaint the non-client area with no move, resize, z-order
    // change or activation.
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Start treats the result as the frame having been painted already.
bool TWinSkinForm::FirstResize() {
    state_ = fsFirstResize;
    int widen = 0;
    const FrameSize size = TargetSize(true, widen);
    // The region of the new size goes in first, without a repaint, so that
    // the resize's repaint is the only one; set afterwards, the region would
    // repaint (and reconfigure) the whole window a second time. Nothing paints
    // the frame in state 5: Start paints it once the state is 1.
    const bool regionFirst = SetRegion({size.width, size.height}, false);
    ApplySize(size, true, widen);
    state_ = fsRunning;
    // The system may have bounded the size (a minimum tracking size); the
    // region then follows the size the window took.
    RECT wr;
    GetWindowRect(window_, &wr);
    // When the early region fits the size the window took, nothing has painted the frame yet, so
    // false lets Start paint it; otherwise the region is rebuilt for the actual size and
    // BuildRegion's result is returned.
    if (regionFirst && wr.right - wr.left == regionSize_.cx && wr.bottom - wr.top == regionSize_.cy) return false;
    return BuildRegion(true);
}

FrameSize TWinSkinForm::TargetSize(bool first, int& widen) {
    // Computed from the client size, metrics and menu height; only a message box's first sizing is
    // widened, and never by less than 0.
    FrameSize size = OuterSize(clientSize_.cx, clientSize_.cy, metrics_, menuHeight_);
    widen = 0;
    if (first && traits_.messageBox) {
        const TDataSkinTitle& title = *Skin().Title;
        widen = std::max(0, MessageBoxWidening(size.width, CaptionTextWidth(), title.LeftWidth, title.RightWidth));
        size.width += widen;
    }
    return size;
}

void TWinSkinForm::Resize(bool first) {
    if (show_ == ShowState::Maximized) {
        ForceFrameChange();
        return;
    }
    int widen = 0;
    const FrameSize size = TargetSize(first, widen);
    ApplySize(size, first, widen);
}

void TWinSkinForm::ApplySize(const FrameSize& size, bool first, int widen) {
    // Half the widening moves the children right, so a message box 40 pixels wider shifts them by
    // 20 and keeps them centred.
    if (widen > 0) ShiftChildren(widen / 2);
    RECT wr;
    GetWindowRect(window_, &wr);
    if (first && KeepsCentre()) {
        // A window its program centred stays centred around the wider frame.
        const int x = wr.left - (size.width - (wr.right - wr.left)) / 2;
        const int y = wr.top - (size.height - (wr.bottom - wr.top)) / 2;
        SetWindowPos(window_, nullptr, x, y, size.width, size.height,
                     SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER);
        return;
    }
    SetWindowPos(window_, nullptr, 0, 0, size.width, size.height,
                 SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
}

bool TWinSkinForm::KeepsCentre() const {
    if (const TForm* form = formAlive_.Get()) {
        switch (form->Position()) {
        case poScreenCenter:
        case poDesktopCenter:
        case poMainFormCenter:
        case poOwnerFormCenter: return true;
        default: return false;
        }
    }
    // The system centres its standard dialogs and message boxes.
    return traits_.messageBox;
}

void TWinSkinForm::ShiftChildren(int dx) {
    for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(child, &r);
        // Screen coordinates become the parent's client coordinates, which SetWindowPos takes for
        // a child; only x changes.
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
        SetWindowPos(child, nullptr, r.left + dx, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TWinSkinForm::StripSysMenu() {
    // The live style is written only when WS_SYSMENU is set, so an unchanged style is not written
    // again.
    if (traits_.Has(frame_button::KeepSysMenuStyle)) return;
    const LONG style = GetWindowLongW(window_, GWL_STYLE);
    if (style & WS_SYSMENU) SetWindowLongW(window_, GWL_STYLE, style & ~WS_SYSMENU);
}

void TWinSkinForm::RestoreSysMenu() {
    if (!(style_ & WS_SYSMENU)) return;
    const LONG style = GetWindowLongW(window_, GWL_STYLE);
    if (!(style & WS_SYSMENU)) SetWindowLongW(window_, GWL_STYLE, style | WS_SYSMENU);
}

void TWinSkinForm::MdiMaximizedChanged(bool maximized) {
    // An MDI parent repaints its frame for the child's new state; an MDI child rereads its show
    // state and recomputes its frame; other windows ignore the call.
    if (traits_.kind == FrameKind::MdiParent) {
        mdiChildMaximized_ = maximized;
        RepaintFrameInto(nullptr);
        return;
    }
    if (traits_.kind != FrameKind::MdiChild) return;
    ReadShowState();
    ForceFrameChange();
}

void TWinSkinForm::ReadMdiChildMaximized() {
    if (traits_.kind != FrameKind::MdiParent || !mdiClient_) return;
    BOOL maximized = FALSE;
    const auto active =
        reinterpret_cast<HWND>(SendMessageW(mdiClient_, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
    mdiChildMaximized_ = active && maximized;
}

void TWinSkinForm::AdoptSizeGrip(HWND grip) { sizeGrip_ = grip; }

// --- Skin change ------------------------------------------------------------------

void TWinSkinForm::ReloadSkin() {
    // Nothing is reloaded without skin data or while the window is going.
    if (!data_ || state_ == fsDestroying || state_ == fsFinished) return;
    if (TForm* form = formAlive_.Get()) form->SetColor(static_cast<int64_t>(Skin().Colour(ciButtonFace)));
    for (auto& control : controls_) control->SkinChanged();
    if (!framesEnabled_) return;
    const FormSkinState before = state_;
    // fsReapplying marks the rebuild. At the end fsCreated stays as it was, and any started state
    // becomes fsRunning.
    state_ = fsReapplying;
    ForgetFramePictures();
    ComputeMetrics();
    CreateCaptionButtons();
    if (menuBar_) menuBar_->SkinChanged();
    BuildIconBitmap();
    // A window not yet started is left unsized; Start sizes it with the new metrics.
    if (before != fsCreated) {
        RECT client;
        GetClientRect(window_, &client);
        clientSize_ = {client.right, client.bottom};
        Resize(false);
        // The nudge makes the platform send the size messages even when the
        // outer size came out the same, so the region is built anew.
        RECT r;
        GetWindowRect(window_, &r);
        const int w = r.right - r.left, h = r.bottom - r.top;
        // For example, a 400 x 300 window goes to 400 x 301 and back to 400 x 300.
        SetWindowPos(window_, nullptr, 0, 0, w, h + 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(window_, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        BuildRegion(true);
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    state_ = before == fsCreated ? fsCreated : fsRunning;
}

// --- Control skins --------------------------------------------------------------

void TWinSkinForm::AddControlSkin(std::unique_ptr<TSkinControl> skin) {
    // One control skin per window handle: a null skin, or a second skin for a control already
    // skinned, is dropped.
    if (!skin || FindControlSkin(skin->Control())) return;
    controls_.push_back(std::move(skin));
}

void TWinSkinForm::RemoveControlSkin(HWND control) {
    for (auto it = controls_.begin(); it != controls_.end(); ++it)
        if ((*it)->Control() == control) {
            controls_.erase(it);
            return;
        }
}

TSkinControl* TWinSkinForm::FindControlSkin(HWND control) const {
    for (const auto& c : controls_)
        if (c->Control() == control) return c.get();
    return nullptr;
}

void TWinSkinForm::ControlCreated(HWND control) {
    // Before the start the start's own walk finds it; while the window goes
    // nothing is skinned any more.
    if (!attached_ || state_ == fsCreated || state_ == fsDestroying || state_ == fsFinished) return;
    // Handles gather until the posted message is handled. The flag is set only when the post
    // succeeded, so a failed post is tried again with the next creation.
    newControls_.push_back(control);
    // The child is in the middle of its creation (its class procedure, the
    // framework's subclass and its control object come later): nothing may be
    // sent to it now. One posted message serves a whole burst of creations.
    if (!newControlsPosted_) newControlsPosted_ = PostMessageW(window_, CM_SKINNEWCONTROLS, 0, 0) != FALSE;
}

// --- Detach -------------------------------------------------------------------

void TWinSkinForm::Unskin() {
    if (!attached_) return;
    if (framesEnabled_) DetachFull();
    else DetachUnframed();
}

void TWinSkinForm::RestoreProcedures() {
    // The hover timer stops before the procedures go, and the form hook is removed only from a
    // form that still lives. Setting attached_ to false keeps the destructor and DetachOnDestroy
    // from restoring twice.
    hoverTimer_.Kill();
    if (TForm* form = formAlive_.Get(); form && formHook_) form->RemoveMessageHook(formHook_);
    formHook_ = 0;
    subclass_.Remove();
    mdiClientSubclass_.Remove();
    attached_ = false;
}

void TWinSkinForm::DetachOnDestroy() {
    if (attached_) RestoreProcedures();
    controls_.clear();
    if (data_) HideCaptionHint(*data_);
}

void TWinSkinForm::DetachUnframed() {
    // Unframed windows were never resized, so only the colour, menus, procedures and control skins
    // are undone, and each child is redrawn in its own look.
    if (TForm* form = formAlive_.Get(); form && colourSaved_) form->SetColor(savedColour_);
    UnskinFormMenus();
    RestoreProcedures();
    for (auto& control : controls_) control->Unskin();
    controls_.clear();
    for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void TWinSkinForm::DetachFull() {
    HideCaptionHint(*data_);
    // The procedures go first, so the menu, style and size changes below reach the window's
    // previous procedure instead of the skin.
    RestoreProcedures();
    for (auto& control : controls_) control->Unskin();
    controls_.clear();
    if (TForm* form = formAlive_.Get(); form && colourSaved_) form->SetColor(savedColour_);
    UnskinFormMenus();
    RestoreSysMenu();
    if (menuBar_) {
        // The native menu goes back before the resize, so AdjustWindowRectEx below counts its bar
        // through GetMenu.
        if (nativeMenu_) SetMenu(window_, nativeMenu_);
        menuBar_.reset();
    }
    buttons_.clear();
    hot_ = nullptr;
    const bool topLevel = !(style_ & WS_CHILD) || traits_.kind == FrameKind::MdiChild;
    if (topLevel && IsWindow(window_)) {
        if (show_ == ShowState::Maximized) {
            ForceFrameChange();
        } else {
            RECT client;
            GetClientRect(window_, &client);
            // The outer size is rebuilt from the current client size with the standard frame, so
            // the client area keeps its size after unskinning.
            RECT outer = client;
            AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongW(window_, GWL_STYLE)),
                               GetMenu(window_) != nullptr, static_cast<DWORD>(GetWindowLongW(window_, GWL_EXSTYLE)));
            SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                         SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
        }
    }
    ClearRegion();
    if (IsWindow(window_))
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

} // namespace qm
