#include "skin/frame/win_skin_form_win.h"

#include <exception>

#include "framework/application_win.h"
#include "framework/form_win.h"
#include "framework/private_messages.h"
#include "skin/frame/frame_platform_win.h"
#include "skin/caption_hint_win.h"
#include "skin/frame/menu_strip_win.h"
#include "skin/manager/skin_manage_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

// The system's themed caption drawing: never let it paint over the skin.
constexpr UINT WM_THEMED_CAPTION = 0xAE;

std::string WindowClassName(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    std::string out;
    for (const wchar_t* p = name; *p; ++p) out.push_back(*p < 0x80 ? static_cast<char>(*p) : '?');
    return out;
}

} // namespace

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
    data_ = &data;
    formAlive_ = ComponentRef<TForm>(form);
    data.OnBeforeSkinForm(form, window_, className_);
    if (IsWindows95Family()) data.SetSkinControls(data.SkinControls() & ~Bit(xcSystemMenu));

    ReadWindowFacts();
    FindMdiClient();
    framesEnabled_ = (data.SkinControls() & Bit(xcMainMenu)) != 0;
    if (traits_.kind == WindowKind::MdiChild && (data.Options() & Bit(xoMDIChildBorder))) framesEnabled_ = false;

    subclass_.Install(window_, [this](TMessage& m) { WindowMessage(m); });
    attached_ = true;

    if (framesEnabled_) {
        if (traits_.kind != WindowKind::MdiChild) StartMenuBar();
        ComputeMetrics();
        CreateCaptionButtons();
        if (traits_.kind == WindowKind::MdiChild) {
            const int system = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CXFRAME);
            if (metrics_.caption < system) menuHeight_ += system - metrics_.caption;
        }
        HookFormObject();
    }
    if (form) {
        savedColour_ = form->Color();
        colourSaved_ = true;
        form->SetColor(static_cast<int64_t>(Skin().Colour(ciButtonFace)));
    }
}

void TWinSkinForm::ReadWindowFacts() {
    FrameWindowFacts facts;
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
    if (traits_.kind != WindowKind::MdiParent) return;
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
    hot_ = nullptr;
    buttons_.clear();
    for (const auto& data : Skin().SysButtons) buttons_.push_back(std::make_unique<TWinSysButton>(*this, *data));
}

void TWinSkinForm::StartMenuBar() {
    const HMENU menu = GetMenu(window_);
    const MenuStripMaker& make = RegisteredMenuStripMaker();
    if (!menu || !make) return;
    menuBar_ = make(*this, menu);
    if (!menuBar_) return;
    nativeMenu_ = menu;
    menuHeight_ = GetSystemMetrics(SM_CYMENU);
    SetMenu(window_, nullptr);
}

void TWinSkinForm::HookFormObject() {
    TForm* form = formAlive_.Get();
    if (!form) return;
    formHook_ = form->AddMessageHook([this](TMessage& m, const MessageNext& next) { FormObjectMessage(m, next); });
}

// --- Dispatch -----------------------------------------------------------------

void TWinSkinForm::Default(TMessage& m) { subclass_.CallPrevious(m); }

void TWinSkinForm::WindowMessage(TMessage& m) {
    try {
        if (AlwaysHandled(m)) return;
        const bool plainChild = (style_ & WS_CHILD) && traits_.kind != WindowKind::MdiChild;
        if (!framesEnabled_ || plainChild) {
            Default(m);
            return;
        }
        if (FrameMessage(m)) return;
        const bool maximizedMdiChild = traits_.kind == WindowKind::MdiChild && show_ == ShowState::Maximized;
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
        if (state_ != fsCreated) return false;
        if (m.msg == WM_NCACTIVATE && traits_.kind == WindowKind::MdiChild) return false;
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
        if (m.wParam != kHoverTimerId) return false;
        OnTimer(m);
        return true;
    case CM_SKINSTART: OnSkinStart(m); return true;
    case CM_SKINRESCROLL: OnReScroll(m); return true;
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
        if (m.lParam != kSkinMessageMark) break;
        if (m.wParam) RepaintFrameInto(reinterpret_cast<HDC>(m.wParam));
        m.result = kSkinMessageMark;
        return;
    case CM_SKINISSKINNED:
        m.result = m.lParam == kSkinMessageMark ? kSkinMessageMark : 1;
        return;
    case CM_DIALOGCHAR:
        next(m);
        if (m.result == 0) DialogChar(m);
        return;
    default: break;
    }
    next(m);
}

bool TWinSkinForm::InMenuLoop() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & GUI_INMENUMODE);
}

void TWinSkinForm::DialogChar(TMessage& m) {
    const bool altOnly = GetKeyState(VK_MENU) < 0 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_SHIFT) >= 0;
    if (menuBar_ && altOnly && menuBar_->OpenItemByKey(static_cast<wchar_t>(m.wParam))) {
        m.result = 1;
        return;
    }
    // An accelerator of a child's key may belong to the window that holds
    // the menu: the MDI parent, or the application's main form.
    HWND target = nullptr;
    if (traits_.kind == WindowKind::MdiChild) {
        target = GetParent(GetParent(window_));
    } else if (TForm* form = formAlive_.Get(); form && !form->Modal() && ApplicationExists()) {
        if (TForm* main = Application().MainForm(); main && main != form) target = main->Handle();
    }
    if (target && target != window_) m.result = SendMessageW(target, CM_DIALOGCHAR, m.wParam, m.lParam);
}

// --- Handlers -------------------------------------------------------------------

void TWinSkinForm::OnNcPaint(TMessage& m) {
    StripSysMenu();
    RepaintFrameInto(nullptr);
    m.result = 0;
}

void TWinSkinForm::OnNcCalcSize(TMessage& m) {
    const bool ownRects = traits_.Captionless() ||
                          (traits_.kind == WindowKind::MdiChild && show_ == ShowState::Maximized);
    if (!m.wParam) {
        // Asked for the client of a window rect: the skin's frame answers too.
        auto* rect = reinterpret_cast<RECT*>(m.lParam);
        const RECT window = *rect;
        Default(m);
        if (ownRects) return;
        const SliceRect c = SkinClientRect(window.left, window.top, window.right - window.left,
                                           window.bottom - window.top, metrics_, menuHeight_);
        *rect = {c.left, c.top, c.right, c.bottom};
        m.result = 0;
        return;
    }
    auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(m.lParam);
    const RECT proposed = params->rgrc[0];
    Default(m);
    if (ownRects) {
        params->rgrc[1] = params->rgrc[0];
        m.result = WVR_VALIDRECTS;
        return;
    }
    const SliceRect c = SkinClientRect(proposed.left, proposed.top, proposed.right - proposed.left,
                                       proposed.bottom - proposed.top, metrics_, menuHeight_);
    params->rgrc[0] = {c.left, c.top, c.right, c.bottom};
    params->rgrc[1] = params->rgrc[0];
    m.result = WVR_VALIDRECTS;
}

void TWinSkinForm::OnNcHitTest(TMessage& m) {
    Default(m);
    if (m.result != HTNOWHERE && m.result != HTCAPTION) return;
    RECT wr;
    GetWindowRect(window_, &wr);
    const int y = static_cast<short>(HIWORD(m.lParam)) - wr.top;
    m.result = SkinHitTest(static_cast<int>(m.result), y, metrics_, menuHeight_);
}

void TWinSkinForm::OnEraseBkgnd(TMessage& m) {
    Default(m);
    if (formAlive_ || !data_) return;
    RECT r;
    GetClientRect(window_, &r);
    FillRect(reinterpret_cast<HDC>(m.wParam), &r, Skin().FaceBrush.Get());
    m.result = 1;
}

void TWinSkinForm::OnCtlColor(TMessage& m) {
    Default(m);
    if (formAlive_ || !data_ || !framesEnabled_) return;
    SetBkMode(reinterpret_cast<HDC>(m.wParam), TRANSPARENT);
    if (m.msg == WM_CTLCOLORSTATIC && Skin().FaceBrush) m.result = reinterpret_cast<LRESULT>(Skin().FaceBrush.Get());
}

void TWinSkinForm::OnSize(TMessage& m) {
    Default(m);
    switch (m.wParam) {
    case SIZE_MINIMIZED: show_ = ShowState::Minimized; break;
    case SIZE_MAXIMIZED: show_ = ShowState::Maximized; break;
    case SIZE_RESTORED: show_ = ShowState::Normal; break;
    default: break;
    }
    if (show_ == ShowState::Minimized) return;
    // A maximized child fills the client with its frame hidden: the region of
    // its restored size would clip it to that size.
    if (traits_.kind == WindowKind::MdiChild && show_ == ShowState::Maximized) ClearRegion();
    TSkinManage* manager = SkinManager();
    if (traits_.kind == WindowKind::MdiChild && manager && manager->MdiMaximized()) return;
    if (state_ == fsRunning || state_ == fsReapplying) BuildRegion(false);
}

void TWinSkinForm::OnActivate(TMessage& m) {
    active_ = LOWORD(m.wParam) != WA_INACTIVE;
    Default(m);
}

void TWinSkinForm::OnNcActivate(TMessage& m) {
    active_ = m.wParam != 0;
    const bool maximizedMdiChild = traits_.kind == WindowKind::MdiChild && show_ == ShowState::Maximized;
    if (state_ == fsCreated) {
        Default(m);
        return;
    }
    if (active_) {
        StartHoverTimer();
    } else {
        hoverTimer_.Kill();
        if (hot_) hot_->MouseLeave();
        hot_ = nullptr;
    }
    if (traits_.kind == WindowKind::MdiParent && mdiClient_) SendMessageW(mdiClient_, WM_NCACTIVATE, m.wParam, m.lParam);
    if (traits_.kind == WindowKind::MdiChild) Default(m);
    if (!maximizedMdiChild) RepaintFrameInto(nullptr);
    m.result = TRUE;
}

void TWinSkinForm::ReadShowState() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (GetWindowPlacement(window_, &placement))
        show_ = ShowStateFromShowCommand(static_cast<int>(placement.showCmd));
    if (IsIconic(window_)) show_ = ShowState::Minimized;
    else if (IsZoomed(window_)) show_ = ShowState::Maximized;
}

void TWinSkinForm::OnPlacementChange(TMessage& m) {
    ReadShowState();
    Default(m);
}

void TWinSkinForm::OnSetIcon(TMessage& m) {
    Default(m);
    BuildIconBitmap();
    bandValid_ = false;
    // The default draws the system's caption with the new icon.
    if (state_ == fsRunning) RepaintFrameInto(nullptr);
}

void TWinSkinForm::OnSetText(TMessage& m) {
    Default(m);
    if (state_ == fsCreated || traits_.Captionless()) return;
    // The default paints the system's caption with the new text straight
    // into the window, without WM_NCPAINT: the frame is painted again.
    if (show_ == ShowState::Minimized) {
        RepaintFrameInto(nullptr);
    } else if (IsWindowVisible(window_)) {
        SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (show_ == ShowState::Maximized && traits_.kind == WindowKind::MdiChild) {
        if (TSkinManage* manager = SkinManager(); manager && manager->MdiClient())
            PostMessageW(manager->MdiClient(), CM_SKINMDITITLE, reinterpret_cast<WPARAM>(window_), 0);
    }
}

void TWinSkinForm::OnCommand(TMessage& m) {
    const int id = LOWORD(m.wParam);
    if (HIWORD(m.wParam) == 0 && m.lParam == 0 && IsRepostedSystemCommand(id)) {
        PostMessageW(window_, WM_SYSCOMMAND, static_cast<WPARAM>(id), 0);
        m.result = 0;
        return;
    }
    Default(m);
}

void TWinSkinForm::OnSysCommand(TMessage& m) {
    const int command = static_cast<int>(m.wParam & 0xFFF0);
    if (command == SC_KEYMENU && !InMenuLoop()) {
        const int key = static_cast<int>(m.lParam);
        if (key == ' ') {
            POINT origin{0, 0};
            ClientToScreen(window_, &origin);
            ShowSystemMenu(origin);
            m.result = 0;
            return;
        }
        if (key != '-' && !GetCapture() && menuBar_ && menuBar_->OpenItemByKey(static_cast<wchar_t>(key))) {
            m.result = 1;
            return;
        }
    }
    switch (command) {
    case SC_MINIMIZE: show_ = ShowState::Minimized; break;
    case SC_MAXIMIZE: show_ = ShowState::Maximized; break;
    case SC_RESTORE: show_ = ShowState::Normal; break;
    default: break;
    }
    if (command == SC_MINIMIZE) RestoreSysMenu();
    if (traits_.kind == WindowKind::MdiChild && (command == SC_MAXIMIZE || command == SC_RESTORE)) {
        if (TSkinManage* manager = SkinManager()) manager->SetMdiMaximized(command == SC_MAXIMIZE);
    }
    Default(m);
}

void TWinSkinForm::OnInitMenuPopup(TMessage& m) {
    if (TSkinManage* manager = SkinManager()) {
        const bool system = reinterpret_cast<HMENU>(m.wParam) == systemMenu_ || HIWORD(m.lParam) != 0;
        // Menu mode 2 marks the system menu, 1 an ordinary (bar or owner-drawn) popup.
        if (system) manager->SetMenuMode(2);
        else if (manager->MenuMode() == 0) manager->SetMenuMode(1);
    }
    Default(m);
}

void TWinSkinForm::OnMenuChanged(TMessage& m) {
    const bool painting = framePainting_;
    framePainting_ = false;
    Default(m);
    framePainting_ = painting;
    if (HMENU menu = GetMenu(window_)) {
        if (menuBar_ && data_->MenuUpdate()) menuBar_->TakeMenu(menu);
        nativeMenu_ = menu;
        SetMenu(window_, nullptr);
    }
}

void TWinSkinForm::OnMenuAt(TMessage& m) {
    if (menuBar_) {
        const POINT p{static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))};
        if (TNCObject* item = menuBar_->ItemAt(p)) menuBar_->OpenItem(*item);
    }
    m.result = 0;
}

void TWinSkinForm::OnNcDestroy(TMessage& m) {
    state_ = fsDestroying;
    DetachOnDestroy();
    Default(m);
    state_ = fsFinished;
    // Freed by the manager's next purge, not while this still runs.
    if (TSkinManage* manager = SkinManager()) manager->RemoveSkinForm(window_);
}

void TWinSkinForm::OnSkinStart(TMessage& m) {
    Start();
    m.result = 0;
}

void TWinSkinForm::OnSkinQuery(TMessage& m) {
    PostMessageW(window_, CM_SKINDONE, 0, kSkinMessageMark);
    m.result = 1;
}

void TWinSkinForm::OnSkinChanged(TMessage& m) {
    ReloadSkin();
    m.result = 0;
}

void TWinSkinForm::OnReScroll(TMessage& m) {
    const HWND control = reinterpret_cast<HWND>(m.wParam);
    m.result = 0;
    TSkinControl* old = FindControlSkin(control);
    if (!old) return;
    const bool listView = old->ListViewVariant();
    RemoveControlSkin(control);
    if (const auto& make = ScrollBarSkinMaker()) {
        if (auto skin = make(*this, control, listView)) AddControlSkin(std::move(skin));
    }
}

// --- Start, size, styles --------------------------------------------------------

void TWinSkinForm::Start() {
    systemMenu_ = GetSystemMenu(window_, FALSE);
    BuildIconBitmap();
    RECT client;
    GetClientRect(window_, &client);
    clientSize_ = {client.right, client.bottom};
    ReadShowState();
    if (state_ == fsCreated && framesEnabled_) {
        if (traits_.kind == WindowKind::MdiChild) {
            if (show_ == ShowState::Maximized) {
                if (TSkinManage* manager = SkinManager(); manager && manager->MdiClient())
                    PostMessageW(manager->MdiClient(), CM_SKINMDITITLE, reinterpret_cast<WPARAM>(window_), 0);
            } else if (show_ == ShowState::Normal) {
                state_ = fsFirstResize;
                Resize(true);
                state_ = fsRunning;
                BuildRegion(true);
            }
        } else if (!(style_ & WS_CHILD) && !traits_.Captionless() && show_ != ShowState::Minimized) {
            state_ = fsFirstResize;
            Resize(true);
            state_ = fsRunning;
            if (show_ == ShowState::Maximized) ForceFrameChange();
            else BuildRegion(true);
        }
    }
    SendMessageW(window_, CM_SKINDONE, 0, kSkinMessageMark);
    data_->OnAfterSkinForm(formAlive_.Get(), window_, className_);
    state_ = fsRunning;
    if (framesEnabled_) {
        StartHoverTimer();
        RepaintFrameInto(nullptr);
    }
}

void TWinSkinForm::ForceFrameChange() {
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinSkinForm::Resize(bool first) {
    if (show_ == ShowState::Maximized) {
        ForceFrameChange();
        return;
    }
    FrameSize size = OuterSize(clientSize_.cx, clientSize_.cy, metrics_, menuHeight_);
    if (first && traits_.messageBox) {
        const TDataSkinTitle& title = *Skin().Title;
        const int widen = MessageBoxWidening(size.width, CaptionTextWidth(), title.LeftWidth, title.RightWidth);
        if (widen > 0) {
            size.width += widen;
            ShiftChildren(widen / 2);
        }
    }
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
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
        SetWindowPos(child, nullptr, r.left + dx, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TWinSkinForm::StripSysMenu() {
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
    if (traits_.kind == WindowKind::MdiParent) {
        mdiChildMaximized_ = maximized;
        RepaintFrameInto(nullptr);
        return;
    }
    if (traits_.kind != WindowKind::MdiChild) return;
    show_ = maximized && IsZoomed(window_) ? ShowState::Maximized : show_;
    ForceFrameChange();
}

void TWinSkinForm::AdoptSizeGrip(HWND grip) { sizeGrip_ = grip; }

// --- Skin change ------------------------------------------------------------------

void TWinSkinForm::ReloadSkin() {
    if (!data_ || state_ == fsDestroying || state_ == fsFinished) return;
    if (TForm* form = formAlive_.Get()) form->SetColor(static_cast<int64_t>(Skin().Colour(ciButtonFace)));
    for (auto& control : controls_) control->SkinChanged();
    if (!framesEnabled_) return;
    const FormSkinState before = state_;
    state_ = fsReapplying;
    ForgetFramePictures();
    ComputeMetrics();
    CreateCaptionButtons();
    if (menuBar_) menuBar_->SkinChanged();
    BuildIconBitmap();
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
        SetWindowPos(window_, nullptr, 0, 0, w, h + 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(window_, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        BuildRegion(true);
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    state_ = before == fsCreated ? fsCreated : fsRunning;
}

// --- Control skins --------------------------------------------------------------

void TWinSkinForm::AddControlSkin(std::unique_ptr<TSkinControl> skin) {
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

// --- Detach -------------------------------------------------------------------

void TWinSkinForm::Unskin() {
    if (!attached_) return;
    if (framesEnabled_) DetachFull(false);
    else DetachUnframed();
}

void TWinSkinForm::RestoreProcedures() {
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
    if (TForm* form = formAlive_.Get(); form && colourSaved_) form->SetColor(savedColour_);
    RestoreProcedures();
    for (auto& control : controls_) control->Unskin();
    controls_.clear();
    for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void TWinSkinForm::DetachFull(bool destroying) {
    HideCaptionHint(*data_);
    RestoreProcedures();
    for (auto& control : controls_)
        if (!destroying) control->Unskin();
    controls_.clear();
    if (TForm* form = formAlive_.Get(); form && colourSaved_) form->SetColor(savedColour_);
    RestoreSysMenu();
    if (menuBar_) {
        if (nativeMenu_ && !destroying) SetMenu(window_, nativeMenu_);
        menuBar_.reset();
    }
    buttons_.clear();
    hot_ = nullptr;
    const bool topLevel = !(style_ & WS_CHILD) || traits_.kind == WindowKind::MdiChild;
    if (!destroying && topLevel && IsWindow(window_)) {
        if (show_ == ShowState::Maximized) {
            ForceFrameChange();
        } else {
            RECT client;
            GetClientRect(window_, &client);
            RECT outer = client;
            AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongW(window_, GWL_STYLE)),
                               GetMenu(window_) != nullptr, static_cast<DWORD>(GetWindowLongW(window_, GWL_EXSTYLE)));
            SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                         SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
        }
    }
    ClearRegion();
    if (!destroying && IsWindow(window_))
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

} // namespace qm
