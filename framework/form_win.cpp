#include "framework/form_win.h"

#include <algorithm>

#include "base/handles_win.h"
#include "base/text_win.h"
#include "framework/application_win.h"
#include "framework/description_io.h"
#include "framework/menus_win.h"
#include "framework/window_class_win.h"

namespace qm {

namespace {

const wchar_t kFormClass[] = L"QmForm";
TForm* g_activeForm = nullptr;

std::vector<TForm*>& FormList() {
    static std::vector<TForm*> forms;
    return forms;
}

const StringVector kBorderStyleNames = {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow",
                                        "bsSizeToolWin"};
const StringVector kBorderIconNames = {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"};
const StringVector kPositionNames = {"poDesigned",     "poDefault",       "poDefaultPosOnly", "poDefaultSizeOnly",
                                     "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"};
const StringVector kFormStyleNames = {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"};

void RegisterFormClass() {
    const HINSTANCE module = GetModuleHandleW(nullptr);
    // The small icon is the resource's own small image. Given none, the
    // system makes one at registration by copying and scaling the large
    // one, which every start pays for. Loaded once: the class keeps it for
    // the life of the process.
    static const IconHandle smallIcon(static_cast<HICON>(LoadImageW(
        module, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0)));
    RegisterOwnWindowClass(kFormClass, ControlWindowProc, CS_DBLCLKS, LoadIconW(module, L"MAINICON"),
                           smallIcon.Get());
}

} // namespace

TForm* ActiveForm() { return g_activeForm; }

std::vector<TForm*> LiveForms() { return FormList(); }

TForm* FindForm(HWND window) {
    // The window carries its control from creation to destruction; no need
    // to walk the forms.
    return dynamic_cast<TForm*>(TControl::FromHandle(window));
}

const ClassInfo& TForm::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TForm", &TWinControl::StaticClassInfo());
        using P = Published<TForm>;
        c.Add(P::Set("BorderIcons", kBorderIconNames, &TForm::BorderIcons, &TForm::SetBorderIcons,
                     (1 << biSystemMenu) | (1 << biMinimize) | (1 << biMaximize)));
        c.Add(P::Enum("BorderStyle", kBorderStyleNames, &TForm::BorderStyle, &TForm::SetBorderStyle, bsSizeable));
        c.Add(P::Integer("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight, 0));
        c.Add(P::Integer("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth, 0));
        c.Add(P::Enum("FormStyle", kFormStyleNames, &TForm::FormStyle, &TForm::SetFormStyle, fsNormal));
        c.Add(P::Boolean("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview, false));
        c.Add(P::Reference<TMainMenu>("Menu", &TForm::Menu, &TForm::SetMenu));
        c.Add(P::Enum("Position", kPositionNames, &TForm::Position, &TForm::SetPosition, poDefaultPosOnly));
        // A form's place and size follow from ClientWidth/ClientHeight and Position.
        for (const char* name : {"Left", "Top", "Width", "Height"}) {
            PropInfo p = *TControl::StaticClassInfo().FindProperty(name);
            p.stored = [](const TPersistent&) { return false; };
            c.Add(std::move(p));
        }
        c.Add(P::Event("OnClose", &TForm::OnClose));
        c.Add(P::Event("OnCloseQuery", &TForm::OnCloseQuery));
        c.Add(P::Event("OnCreate", &TForm::OnCreate));
        c.Add(P::Event("OnDestroy", &TForm::OnDestroy));
        c.Add(P::Event("OnShow", &TForm::OnShow));
        return c;
    }();
    return info;
}

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    SetVisible(false);
    FormList().push_back(this);
}

TForm::~TForm() {
    BeginDestroy();
    std::vector<TForm*>& forms = FormList();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    if (g_activeForm == this) g_activeForm = nullptr;
    if (ApplicationExists()) Application().FormDestroyed(this);
    OnDestroy(this);
    if (menu_) menu_->SetWindow(nullptr);
    menu_ = nullptr;
    DestroyHandle();
}

void TForm::SetBorderStyle(TFormBorderStyle v) {
    borderStyle_ = v;
    RecreateWnd();
}

void TForm::SetBorderIcons(unsigned v) {
    borderIcons_ = v;
    RecreateWnd();
}

void TForm::SetFormStyle(TFormStyle v) {
    formStyle_ = v;
    if (HandleAllocated())
        SetWindowPos(Handle(), v == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm::SetClientWidth(int v) {
    clientWidth_ = v;
    if (HandleAllocated()) UpdateBounds();
}

void TForm::SetClientHeight(int v) {
    clientHeight_ = v;
    if (HandleAllocated()) UpdateBounds();
}

void TForm::CreateParamsFor(CreateParams& p) {
    RegisterFormClass();
    p.className = kFormClass;
    p.ownClass = true;
    p.style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    p.exStyle = WS_EX_CONTROLPARENT;
    const bool sysMenu = borderIcons_ & (1u << biSystemMenu);
    switch (borderStyle_) {
    case bsNone: p.style |= WS_POPUP; break;
    case bsSingle: p.style |= WS_CAPTION | WS_BORDER; break;
    case bsSizeable: p.style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
        p.style |= WS_POPUP | WS_CAPTION | DS_MODALFRAME;
        p.exStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        break;
    case bsToolWindow: p.style |= WS_CAPTION | WS_BORDER; p.exStyle |= WS_EX_TOOLWINDOW; break;
    case bsSizeToolWin: p.style |= WS_CAPTION | WS_THICKFRAME; p.exStyle |= WS_EX_TOOLWINDOW; break;
    }
    if (borderStyle_ != bsNone && sysMenu) p.style |= WS_SYSMENU;
    // Dialog and tool frames carry no minimize or maximize box.
    if (borderStyle_ == bsSingle || borderStyle_ == bsSizeable) {
        if (borderIcons_ & (1u << biMinimize)) p.style |= WS_MINIMIZEBOX;
        if (borderIcons_ & (1u << biMaximize)) p.style |= WS_MAXIMIZEBOX;
    }
    if (formStyle_ == fsStayOnTop) p.exStyle |= WS_EX_TOPMOST;
    if (rightToLeft_) p.exStyle |= WS_EX_RTLREADING | WS_EX_RIGHT | WS_EX_LEFTSCROLLBAR;
    if (IsMdiChild()) {
        // A window inside the main form's MDI client.
        TForm* frame = ApplicationExists() ? Application().MainForm() : nullptr;
        if (!frame || !frame->ClientHandle())
            throw EInvalidOperation("Cannot create form. No MDI forms are currently active");
        p.parentWindow = frame->ClientHandle();
        p.style = (p.style & ~WS_POPUP) | WS_CHILD;
        p.exStyle |= WS_EX_MDICHILD;
        return;
    }
    if (!ownerWindow_) p.exStyle |= WS_EX_APPWINDOW;
}

void TForm::HandleCreated() {
    if (ownerWindow_ && !IsMdiChild())
        SetWindowLongPtrW(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ownerWindow_));
    if (menu_ && !IsMdiChild()) ::SetMenu(Handle(), menu_->Handle());
    if (formStyle_ == fsMDIForm) CreateMdiClient();
    TWinControl::HandleCreated();
    UpdateBounds();
}

RECT TForm::PlannedBounds(int width, int height, int frameWidth, int frameHeight) const {
    if (clientWidth_ > 0) width = clientWidth_ + frameWidth;
    if (clientHeight_ > 0) height = clientHeight_ + frameHeight;
    int left = Left(), top = Top();
    if (position_ == poScreenCenter || position_ == poDesktopCenter ||
        ((position_ == poMainFormCenter || position_ == poOwnerFormCenter) && !ownerWindow_)) {
        left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
        top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    } else if (position_ == poMainFormCenter || position_ == poOwnerFormCenter) {
        RECT owner;
        GetWindowRect(ownerWindow_, &owner);
        left = owner.left + (owner.right - owner.left - width) / 2;
        top = owner.top + (owner.bottom - owner.top - height) / 2;
    }
    return {left, top, left + width, top + height};
}

void TForm::PlaceForCreation(const CreateParams& p) {
    // Made where it will stand, by the frame its styles give: a window made
    // empty and then sized and moved costs the start a round of messages.
    if (IsMdiChild()) return;
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, p.style, menu_ != nullptr, p.exStyle);
    const RECT r = PlannedBounds(Width(), Height(), frame.right - frame.left, frame.bottom - frame.top);
    SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void TForm::UpdateBounds() {
    if (!HandleAllocated()) return;
    // The frame is measured on the window itself (a skin may change it). A
    // window still too small to have a client area measures wrong, so its
    // frame comes from the styles first, and a second pass corrects by the
    // measured one.
    for (int pass = 0; pass < 2; ++pass) {
        RECT wr, cr;
        GetWindowRect(Handle(), &wr);
        GetClientRect(Handle(), &cr);
        const int width = wr.right - wr.left, height = wr.bottom - wr.top;
        int frameWidth = width - cr.right, frameHeight = height - cr.bottom;
        if (cr.right <= 0 || cr.bottom <= 0) {
            RECT frame{0, 0, 0, 0};
            AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE)),
                               GetMenu(Handle()) != nullptr, static_cast<DWORD>(GetWindowLongW(Handle(), GWL_EXSTYLE)));
            frameWidth = frame.right - frame.left;
            frameHeight = frame.bottom - frame.top;
        }
        const RECT r = PlannedBounds(width, height, frameWidth, frameHeight);
        SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
        GetClientRect(Handle(), &cr);
        if ((clientWidth_ <= 0 || cr.right == clientWidth_) && (clientHeight_ <= 0 || cr.bottom == clientHeight_)) break;
    }
}

void TForm::Show() {
    // A window made just now was placed by its creation (HandleCreated);
    // one made earlier may have been moved or resized since.
    if (HandleAllocated()) UpdateBounds();
    else HandleNeeded();
    // Shown and activated in one step; SetVisible then finds it shown.
    ShowWindow(Handle(), SW_SHOW);
    SetVisible(true);
    if (IsMdiChild()) {
        SendMessageW(GetParent(Handle()), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(Handle()), 0);
    } else {
        SetForegroundWindow(Handle());
    }
    // As a dialog does: the first control in tab order takes the focus.
    if (!IsChild(Handle(), GetFocus()))
        if (HWND first = GetNextDlgTabItem(Handle(), nullptr, FALSE)) SetFocus(first);
    OnShow(this);
}

TModalResult TForm::ShowModal() {
    HWND owner = GetActiveWindow();
    if (owner == Handle()) owner = nullptr;
    if (!ownerWindow_) ownerWindow_ = owner;
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    modal_ = true;
    modalResult_ = mrNone;
    Show();
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    TCloseAction action = caHide;
    while (!Application().Terminated() && HandleAllocated()) {
        if (modalResult_ != mrNone) {
            action = CloseModal();
            if (modalResult_ != mrNone) break;
        }
        Application().HandleMessage();
    }
    if (ownerWasEnabled) EnableWindow(owner, TRUE);
    if (HandleAllocated()) {
        SetVisible(false);
        ShowWindow(Handle(), SW_HIDE);
    }
    if (owner && IsWindow(owner)) SetActiveWindow(owner);
    modal_ = false;
    const TModalResult result = modalResult_ == mrNone ? mrCancel : modalResult_;
    if (action == caFree) Release();
    return result;
}

TCloseAction TForm::CloseModal() {
    TCloseAction action = caNone;
    if (CloseQuery()) {
        action = caHide;
        OnClose(this, action);
    }
    if (action == caNone) modalResult_ = mrNone;
    return action;
}

bool TForm::CloseQuery() {
    bool canClose = true;
    OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::Close() {
    if (modal_) {
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    // An MDI child cannot hide inside its frame; by default it goes.
    TCloseAction action = Application().MainForm() == this || IsMdiChild() ? caFree : caHide;
    OnClose(this, action);
    if (action == caNone) return;
    if (action == caMinimize) {
        ShowWindow(Handle(), SW_MINIMIZE);
        return;
    }
    if (Application().MainForm() == this) {
        Application().Terminate();
        return;
    }
    // A closing MDI child stays in place until it goes: hiding it first would
    // make the MDI client activate and restore another child for a moment.
    if (action == caHide || (action == caFree && !IsMdiChild())) Hide();
    if (action == caFree) Release();
}

void TForm::Release() {
    if (HandleAllocated()) PostMessageW(Handle(), CM_RELEASE, 0, 0);
    else delete this;
}

void TForm::DoCreate() { OnCreate(this); }

void TForm::ReadFromText(const std::string& text) {
    ReadComponent(*this, text);
    DoCreate();
}

void TForm::ReadFromResource() {
    const std::wstring name = Widen(ClassName());
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC res = FindResourceW(module, name.c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    HGLOBAL data = res ? LoadResource(module, res) : nullptr;
    const char* bytes = data ? static_cast<const char*>(LockResource(data)) : nullptr;
    if (!bytes) throw EReadError("Resource " + ClassName() + " not found");
    ReadFromText(std::string(bytes, SizeofResource(module, res)));
}

bool TForm::Dispatch(TMessage& m) {
    static const MessageEntry<TForm> table[] = {
        {WM_CLOSE, &TForm::WmClose},
        {WM_DESTROY, &TForm::WmDestroy},
        {WM_ACTIVATE, &TForm::WmActivate},
        {WM_COMMAND, &TForm::WmCommand},
        {CM_RELEASE, &TForm::CmRelease},
        {CM_MENUCHANGED, &TForm::CmMenuChanged},
        {WM_MEASUREITEM, &TForm::WmMeasureItem},
        {WM_DRAWITEM, &TForm::WmDrawItem},
    };
    return DispatchIn(this, table, m) || TWinControl::Dispatch(m);
}

void TForm::WmClose(TMessage& m) {
    Close();
    m.result = 0;
}

void TForm::WmDestroy(TMessage& m) {
    if (g_activeForm == this) g_activeForm = nullptr;
    // Destroyed from outside (with its owner): the system would destroy the
    // menu along with the window, and the menu is its TMainMenu's.
    if (!IsMdiChild() && GetMenu(m.hwnd)) ::SetMenu(m.hwnd, nullptr);
    DefaultHandler(m);
}

void TForm::WmCommand(TMessage& m) {
    // A command of a menu item (from a menu bar; an MDI frame passes the
    // active child the ones it does not know).
    if (m.lParam == 0 && HIWORD(m.wParam) == 0)
        if (TMenuItem* item = FindMenuItem(LOWORD(m.wParam))) {
            item->Click();
            m.result = 0;
            return;
        }
    // The dialog navigation turns Enter and Escape into these commands with
    // no control behind them.
    const WPARAM id = LOWORD(m.wParam);
    if (m.lParam == 0 && HIWORD(m.wParam) == 0 && (id == IDOK || id == IDCANCEL)) {
        DialogCommand(*this, id);
        m.result = 0;
        return;
    }
    TWinControl::WmCommand(m);
}

bool TForm::DialogCommand(TWinControl& parent, WPARAM id) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* c = parent.Controls(i);
        if (!c->HandleAllocated() || !c->Visible() || !c->Enabled()) continue;
        if (c->Perform(CM_DIALOGCOMMAND, id, 0)) return true;
        if (auto* inner = dynamic_cast<TWinControl*>(c); inner && DialogCommand(*inner, id)) return true;
    }
    return false;
}

void TForm::CmRelease(TMessage& m) {
    m.result = 0;
    // Nothing of this object may be touched after this line.
    delete this;
}

void TForm::DefaultHandler(TMessage& m) {
    if (IsReflectedNotification(m.msg)) {
        TWinControl::DefaultHandler(m);
    } else if (mdiClient_) {
        m.result = DefFrameProcW(m.hwnd, mdiClient_, m.msg, m.wParam, m.lParam);
    } else if (IsMdiChild() && (GetWindowLongW(m.hwnd, GWL_EXSTYLE) & WS_EX_MDICHILD)) {
        m.result = DefMDIChildProcW(m.hwnd, m.msg, m.wParam, m.lParam);
    } else {
        TWinControl::DefaultHandler(m);
    }
}

void TForm::WmActivate(TMessage& m) {
    if (LOWORD(m.wParam) != WA_INACTIVE) g_activeForm = this;
    DefaultHandler(m);
}

} // namespace qm
