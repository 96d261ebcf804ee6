// The caption buttons of a skinned frame: which show, where they go, how the
// mouse drives them, what a click does, and the hint that names them.
#include "framework/private_messages.h"
#include "skin/caption_hint_win.h"
#include "skin/frame/frame_platform_win.h"
#include "skin/frame/menu_strip_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

// A system-icon button without its own strip is the window icon's size; otherwise one frame is the
// strip's width over FramesOf(d), e.g. 60 over 3 gives 20.
SIZE ButtonFrameSize(const TDataSkinSysButton& d, const TBitmap& icon) {
    if (IsSystemIconAction(d.Action) && d.Bitmap.Empty()) return {icon.Width(), icon.Height()};
    return {d.Bitmap.Width() / FramesOf(d), d.Bitmap.Height()};
}

} // namespace

CaptionState TWinSkinForm::CurrentCaptionState() const {
    CaptionState s;
    s.traits = traits_;
    s.show = show_;
    s.active = active_;
    // Set only when a menu bar exists as well.
    s.mdiChildMaximizedInBar = mdiChildMaximized_ && menuBar_ != nullptr;
    const HWND window = window_;
    // The callback copies the window handle and lets the window itself answer CM_SKINBUTTONVISIBLE
    // for a button's visibility and action.
    s.askWindow = [window](int visibility, int action) {
        return static_cast<int>(SendMessageW(window, CM_SKINBUTTONVISIBLE, static_cast<WPARAM>(visibility),
                                             static_cast<LPARAM>(action)));
    };
    return s;
}

void TWinSkinForm::UpdateCaptionButtons() {
    const CaptionState state = CurrentCaptionState();
    std::vector<ReserveCandidate> reserve;
    reserve.reserve(buttons_.size());
    for (auto& button : buttons_) {
        const TDataSkinSysButton& d = button->Data();
        const CaptionButtonShow show = ShowCaptionButton(d.Visibility, d.Visibility1, d.Action, state);
        const bool hasImage = !d.Bitmap.Empty() || (IsSystemIconAction(d.Action) && !iconBitmap_.Empty());
        // A button shows only when its rule allows it and it has something to draw; a system-icon
        // button can borrow the window icon.
        button->Visible = show.visible && hasImage;
        button->Enabled = show.enabled;
        reserve.push_back({d.Align, d.XCoord, button->Visible, hasImage});
    }
    // The right-side reserve comes from every button's alignment, position and visibility, in
    // buttons_ order.
    rightReserve_ = RightButtonReserve(reserve.data(), static_cast<int>(reserve.size()));
}

void TWinSkinForm::PlaceCaptionButtons(int width) {
    const TDataSkinObject* menuBarObject = Skin().MenuBar();
    for (auto& button : buttons_) {
        const TDataSkinSysButton& d = button->Data();
        const SIZE size = ButtonFrameSize(d, iconBitmap_);
        CaptionPlaceInput in;
        in.align = d.Align;
        in.xCoord = d.XCoord;
        in.yCoord = d.YCoord;
        in.frameWidth = size.cx;
        in.frameHeight = size.cy;
        in.windowWidth = width;
        in.textRect = captionTextRect_;
        in.metrics = metrics_;
        in.menuHeight = menuHeight_;
        // The menu bar's right margin counts only when the menu bar has an image.
        in.menuBarRightMargin = menuBarObject && !menuBarObject->Bitmap.Empty() ? menuBarObject->RightWidth : 0;
        const SliceRect r = PlaceCaptionButton(in);
        button->Rect = {r.left, r.top, r.right, r.bottom};
    }
}

POINT TWinSkinForm::ToWindowPoint(LPARAM screenPoint) const {
    // Screen coordinates are signed 16-bit halves, so the short casts keep negative values on
    // monitors left of or above the main one.
    POINT p{static_cast<short>(LOWORD(screenPoint)), static_cast<short>(HIWORD(screenPoint))};
    RECT wr;
    GetWindowRect(window_, &wr);
    return {p.x - wr.left, p.y - wr.top};
}

TNCObject* TWinSkinForm::ObjectAt(POINT p) const {
    // Visible caption buttons are tested before menu-bar items, and the first match in buttons_
    // order wins.
    for (const auto& button : buttons_)
        if (button->Visible && PtInRect(&button->Rect, p)) return button.get();
    return menuBar_ ? menuBar_->ItemAt(p) : nullptr;
}

void TWinSkinForm::OnNcMouseMove(TMessage& m) {
    // An inactive window leaves the non-client mouse to default handling.
    if (!active_) {
        Default(m);
        return;
    }
    TNCObject* hit = ObjectAt(ToWindowPoint(m.lParam));
    if (hit) {
        // MouseEnter only fires when the object under the cursor differs from hot_.
        if (hit != hot_) hit->MouseEnter();
        m.result = 0;
        return;
    }
    if (TNCObject* hot = hot_) {
        // hot_ is cleared before the old object hears MouseLeave.
        hot_ = nullptr;
        hot->MouseLeave();
    }
    Default(m);
}

void TWinSkinForm::OnNcLButtonDown(TMessage& m) {
    // Any press ends the hover and hides a shown hint.
    HoverEnded();
    TNCObject* hit = ObjectAt(ToWindowPoint(m.lParam));
    if (hit) {
        // Clicking a button of an inactive window brings that window to the front first.
        if (!active_) SetForegroundWindow(window_);
        if (auto* button = dynamic_cast<TWinSysButton*>(hit)) {
            if (hot_ != button) button->MouseEnter();
            button->MouseDown();
        } else if (menuBar_) {
            // Other hits are menu-bar items, which open their menu.
            hit->Press();
            menuBar_->OpenItem(*hit);
        }
        m.result = 0;
        return;
    }
    if (show_ == ShowState::Maximized && active_ && m.wParam == HTCAPTION) {
        // A maximized window is not dragged by its caption.
        TMessage asMenu = m;
        // Passes the click on as a menu hit and copies back its result.
        asMenu.wParam = HTMENU;
        Default(asMenu);
        m.result = asMenu.result;
        return;
    }
    Default(m);
}

void TWinSkinForm::OnNcLButtonUp(TMessage& m) {
    const POINT p = ToWindowPoint(m.lParam);
    auto* button = dynamic_cast<TWinSysButton*>(ObjectAt(p));
    // The action runs only when the release lands on the same button that is hot and still
    // pressed; anything else gets default handling.
    if (!button || button != hot_ || button->StateValue != TNCObject::stPressed) {
        Default(m);
        return;
    }
    // The button returns to hot and is repainted before the action runs.
    button->StateValue = TNCObject::stHot;
    PaintCaptionButton(*button);
    m.result = 0;
    // The action may close or free the window: nothing of it is touched after.
    RunButtonAction(*button, p);
}

void TWinSkinForm::OnNcLButtonDblClk(TMessage& m) {
    TNCObject* hit = ObjectAt(ToWindowPoint(m.lParam));
    auto* button = dynamic_cast<TWinSysButton*>(hit);
    // A double click on the system-icon button closes the window.
    if (button && IsSystemIconAction(button->Data().Action)) {
        hoverTimer_.Kill();
        PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
        m.result = 0;
        return;
    }
    if (hit) {
        // The second click of a quick pair on a button is a press like the first.
        OnNcLButtonDown(m);
        return;
    }
    // A caption double click restores a maximized window, and otherwise maximizes one whose traits
    // have a Maximize button.
    if (m.wParam == HTCAPTION && show_ == ShowState::Maximized) {
        PostMessageW(window_, WM_SYSCOMMAND, SC_RESTORE, 0);
        m.result = 0;
    } else if (m.wParam == HTCAPTION && traits_.Has(frame_button::Maximize)) {
        PostMessageW(window_, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        m.result = 0;
    } else {
        Default(m);
    }
}

void TWinSkinForm::OnNcRButtonDown(TMessage& m) {
    // Only right clicks on the caption, outside MDI children, show the skin's system menu.
    if (m.wParam != HTCAPTION || traits_.kind == FrameKind::MdiChild) {
        Default(m);
        return;
    }
    ShowSystemMenu({static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))});
    m.result = 0;
}

bool TWinSkinForm::HasCloseCommand() const {
    // GetMenuState gives -1 when the menu holds no SC_CLOSE item, which leaves the close button
    // doing nothing; where IsOldNt or IsWindows95Family holds, the command is taken as present.
    if (IsOldNt() || IsWindows95Family()) return true;
    return systemMenu_ && GetMenuState(systemMenu_, SC_CLOSE, MF_BYCOMMAND) != static_cast<UINT>(-1);
}

void TWinSkinForm::RunButtonAction(const TWinSysButton& button, POINT windowPoint) {
    const int action = button.Data().Action;
    // Enabled gates only the maximize and minimize actions; close, help, the system menu and
    // custom actions ignore it.
    const bool enabled = button.Enabled;
    switch (CaptionActionOf(action)) {
    case CaptionAction::Close:
        if (!HasCloseCommand()) return;
        hoverTimer_.Kill();
        PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    case CaptionAction::MaximizeRestore:
        if (!enabled) return;
        PostMessageW(window_, WM_SYSCOMMAND, show_ == ShowState::Maximized ? SC_RESTORE : SC_MAXIMIZE, 0);
        return;
    case CaptionAction::MinimizeRestore:
        if (!enabled) return;
        if (show_ == ShowState::Minimized) {
            PostMessageW(window_, WM_SYSCOMMAND, SC_RESTORE, 0);
        } else {
            RestoreSysMenu();
            PostMessageW(window_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        }
        return;
    case CaptionAction::SystemMenu: {
        RECT wr;
        GetWindowRect(window_, &wr);
        // The click point is turned back into screen coordinates, one pixel in.
        ShowSystemMenu({wr.left + windowPoint.x + 1, wr.top + windowPoint.y + 1});
        return;
    }
    case CaptionAction::ContextHelp: PostMessageW(window_, WM_SYSCOMMAND, SC_CONTEXTHELP, 0); return;
    case CaptionAction::MdiMinimize:
    case CaptionAction::MdiRestore:
    case CaptionAction::MdiClose: {
        if (!mdiClient_) return;
        // MDI actions go to the client's active child and are sent at once, while the frame's own
        // commands are posted.
        const auto child = reinterpret_cast<HWND>(SendMessageW(mdiClient_, WM_MDIGETACTIVE, 0, 0));
        if (!child) return;
        const CaptionAction a = CaptionActionOf(action);
        const WPARAM command = a == CaptionAction::MdiMinimize ? SC_MINIMIZE
                               : a == CaptionAction::MdiRestore ? SC_RESTORE
                                                                : SC_CLOSE;
        SendMessageW(child, WM_SYSCOMMAND, command, 0);
        return;
    }
    // The action number travels in wParam.
    case CaptionAction::Custom: PostMessageW(window_, CM_SKINBUTTONACTION, static_cast<WPARAM>(action), 0); return;
    }
}

// --- Hover timer and hint -------------------------------------------------------

void TWinSkinForm::StartHoverTimer() {
    // Only one timer runs however often this is called.
    if (!hoverTimer_.Active()) hoverTimer_.Set(window_, kHoverTimerId, kHoverTick);
}

void TWinSkinForm::HoverEnded() {
    hintElapsed_ = 0;
    if (hintShown_ && data_) HideCaptionHint(*data_);
    hintShown_ = false;
}

void TWinSkinForm::OnTimer(TMessage& m) {
    m.result = 0;
    TNCObject* hot = hot_;
    if (!hot) return;
    POINT cursor;
    GetCursorPos(&cursor);
    RECT wr;
    GetWindowRect(window_, &wr);
    const POINT p{cursor.x - wr.left, cursor.y - wr.top};
    // Once the cursor leaves the hot object, that object loses its hover and any shown hint is
    // hidden.
    if (!PtInRect(&hot->Rect, p)) {
        hot_ = nullptr;
        hot->MouseLeave();
        HoverEnded();
        return;
    }
    auto* button = dynamic_cast<TWinSysButton*>(hot);
    if (!button || !data_) return;
    // Time builds up only while a caption button stays hot; CaptionHintPhase turns it into
    // waiting, showing or over.
    hintElapsed_ += kHoverTick;
    switch (CaptionHintPhase(hintElapsed_, kHintPause, kHintHidePause)) {
    case HintPhase::Waiting: break;
    case HintPhase::Showing:
        if (!hintShown_) {
            const std::string text = CaptionButtonHint(button->Data().Action);
            // An empty hint leaves hintShown_ false, so the lookup is retried on each tick of the
            // showing phase.
            if (!text.empty()) {
                // The hint sits at the button's left edge on screen, 24 pixels under the cursor.
                ShowCaptionHint(*data_, {wr.left + button->Rect.left, cursor.y + 24}, text);
                hintShown_ = true;
            }
        }
        break;
    case HintPhase::Over:
        if (hintShown_) HideCaptionHint(*data_);
        hintShown_ = false;
        break;
    }
}

} // namespace qm
