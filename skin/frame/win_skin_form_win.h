#pragma once
// TWinSkinForm: the skin of one top-level window's frame. It subclasses the
// window, keeps its real styles, paints the borders, caption, caption buttons
// and menu strip from the active skin, answers the non-client size and hit
// tests for the skin's frame, drives the caption buttons and the skinned
// system menu with the mouse, and cuts the window region from the skin's
// transparent pieces. Everything it does not take over goes to the window's
// previous procedure. It also holds the control skins of its window.
//
// The skin manager creates one per skinned window, attaches it and posts
// CM_SKINSTART; it frees it after a detach. Painting faults are swallowed.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/bitmap_win.h"
#include "framework/control_win.h"
#include "base/handles_win.h"
#include "framework/window_subclass_win.h"
#include "skin/frame/caption_layout.h"
#include "skin/frame/control_skin_win.h"
#include "skin/frame/frame_geometry.h"
#include "skin/frame/nc_object_win.h"
#include "skin/frame/system_menu_plan.h"
#include "skin/manager/skin_factories_win.h"
#include "skin/skin_data.h"

namespace qm {

class FrameMenuStrip;
class TForm;
class TMenu;
class TSkinObjects;
struct FrameMenuItem;

class TWinSkinForm : public FormSkin {
public:
    TWinSkinForm(HWND window, HMODULE module, const std::string& className);
    ~TWinSkinForm() override;
    TWinSkinForm(const TWinSkinForm&) = delete;
    TWinSkinForm& operator=(const TWinSkinForm&) = delete;

    // Reads the window's kind, subclasses it and sets up the frame; the skin
    // shows from CM_SKINSTART on. form is null for a foreign window.
    void Attach(TSkinData& data, TForm* form) override;
    // Gives the window back as it was: procedure, styles, menu, size, region.
    void Unskin() override;
    // Re-reads the skin after the skin data loaded another one.
    void ReloadSkin() override;
    void RepaintFrame() override { RepaintFrameInto(nullptr); }
    // Paints the non-client area into dc, or into the window DC when null.
    void RepaintFrameInto(HDC dc);

    HWND Window() const override { return window_; }
    HMODULE Module() const override { return module_; }
    TSkinData* SkinData() const override { return data_; }
    FormSkinState SkinState() const override { return state_; }
    bool IsMdiChild() const override { return traits_.kind == FrameKind::MdiChild; }
    void AdoptSizeGrip(HWND grip) override;
    void MdiMaximizedChanged(bool maximized) override;
    // Remembers a control created inside the started window; its control
    // skin is attached from a posted message, once its creation is over.
    void ControlCreated(HWND control) override;

    TForm* FormControl() const { return formAlive_.Get(); }
    bool FramesEnabled() const { return framesEnabled_; }
    bool Active() const { return active_; }
    const FrameTraits& Traits() const { return traits_; }
    ShowState Show() const { return show_; }
    const FrameMetrics& Metrics() const { return metrics_; }
    int MenuHeight() const { return menuHeight_; }
    HWND MdiClient() const { return mdiClient_; }
    bool MdiChildMaximized() const { return mdiChildMaximized_; }

    // The caption or menu-bar object under the mouse or pressed.
    TNCObject* HotObject() const { return hot_; }
    void SetHotObject(TNCObject* object) { hot_ = object; }
    // A caption button was left: the hint goes and its count starts again.
    void HoverEnded();
    void PaintCaptionButton(TWinSysButton& button);
    const std::vector<std::unique_ptr<TWinSysButton>>& CaptionButtons() const { return buttons_; }

    // The skinned menu bar, when the window has one.
    FrameMenuStrip* MenuBar() const { return menuBar_.get(); }
    // The window's own menu that the skinned bar stands for (null: none).
    HMENU NativeMenu() const { return nativeMenu_; }
    // Shows the skinned system menu at a screen point.
    void ShowSystemMenu(POINT screen);

    // The control skins of the window's children; adding ignores duplicates.
    void AddControlSkin(std::unique_ptr<TSkinControl> skin);
    void RemoveControlSkin(HWND control);
    TSkinControl* FindControlSkin(HWND control) const;

private:
    // Attach steps.
    void ReadWindowFacts();
    void FindMdiClient();
    void ComputeMetrics();
    void CreateCaptionButtons();
    void HookFormObject();
    void StartMenuBar();
    // The form's menus draw their items in the skin's look (xcMenuItem), and
    // in their own look again when the window is let go.
    void SkinFormMenus();
    void UnskinFormMenus();

    // The subclass and its three stages.
    void WindowMessage(TMessage& m);
    bool AlwaysHandled(TMessage& m);
    bool FrameMessage(TMessage& m);
    bool RunningFrameMessage(TMessage& m);
    void FormObjectMessage(TMessage& m, const MessageNext& next);
    void MdiClientMessage(TMessage& m);
    void DialogChar(TMessage& m);
    void Default(TMessage& m);

    // One handler per message.
    void OnNcPaint(TMessage& m);
    void OnNcActivate(TMessage& m);
    void OnNcCalcSize(TMessage& m);
    void OnNcHitTest(TMessage& m);
    void OnNcMouseMove(TMessage& m);
    void OnNcLButtonDown(TMessage& m);
    void OnNcLButtonUp(TMessage& m);
    void OnNcLButtonDblClk(TMessage& m);
    void OnNcRButtonDown(TMessage& m);
    void OnEraseBkgnd(TMessage& m);
    void OnCtlColor(TMessage& m);
    void OnSize(TMessage& m);
    void OnActivate(TMessage& m);
    void OnPlacementChange(TMessage& m);
    void OnSetIcon(TMessage& m);
    void OnSetText(TMessage& m);
    void OnCommand(TMessage& m);
    void OnSysCommand(TMessage& m);
    void OnInitMenuPopup(TMessage& m);
    void OnMenuChar(TMessage& m);
    void OnMeasureItem(TMessage& m);
    void OnDrawItem(TMessage& m);
    void OnMenuChanged(TMessage& m);
    void OnMenuAt(TMessage& m);
    void OnNcDestroy(TMessage& m);
    void OnSkinStart(TMessage& m);
    void OnSkinQuery(TMessage& m);
    void OnSkinChanged(TMessage& m);
    void OnReScroll(TMessage& m);
    void OnSkinNewControls(TMessage& m);
    void OnTimer(TMessage& m);

    // Start and size.
    void Start();
    // State 5, the resize to the skin's frame with its region, state 1. True
    // when the frame has been repainted since (the frame is not painted in
    // state 5, so only a region set afterwards repaints it).
    bool FirstResize();
    void Resize(bool first);
    // The outer size for the client size; on a message box's first resize
    // widened (by `widen`) so that the caption text fits.
    FrameSize TargetSize(bool first, int& widen);
    void ApplySize(const FrameSize& size, bool first, int widen);
    void ShiftChildren(int dx);
    bool KeepsCentre() const;
    void ForceFrameChange();
    void StripSysMenu();
    void RestoreSysMenu();
    void ReadShowState();
    // An MDI parent reads whether its active child is maximized.
    void ReadMdiChildMaximized();
    // An MDI parent tells the manager whether its active child is maximized.
    void SyncMdiMaximized();

    // Painting (frame_paint_win.cpp).
    void PaintFrame(HDC dc);
    bool BuildFramePicture(int width, int height);
    void ForgetFramePictures();
    void PaintCaptionBand(HDC dc, int width, int height);
    void PaintCaptionText(HDC dc, int width, const std::wstring& text);
    void PaintMenuStrip(HDC dc, int width);
    void DrawCaptionButton(HDC dc, TWinSysButton& button, int frame);
    HICON WindowIcon() const;
    int CaptionTextWidth();
    std::wstring CaptionText() const;
    void BuildIconBitmap();

    // Caption buttons (caption_buttons_win.cpp).
    CaptionState CurrentCaptionState() const;
    // Visibility and enabled state before a paint, and the right reserve.
    void UpdateCaptionButtons();
    void PlaceCaptionButtons(int width);
    bool HasCloseCommand() const;
    TNCObject* ObjectAt(POINT windowPoint) const;
    POINT ToWindowPoint(LPARAM screenPoint) const;
    void RunButtonAction(const TWinSysButton& button, POINT windowPoint);
    void StartHoverTimer();
    void HoverTick();

    // The window region (frame_region_win.cpp). True when a region was set;
    // it is set with redraw, so the frame has been repainted.
    bool BuildRegion(bool force);
    // Builds the region for a window of that size and sets it.
    bool SetRegion(SIZE size, bool redraw);
    void ClearRegion();

    // The system menu (system_menu_win.cpp).
    bool SystemMenuRequestCloses();
    static LRESULT CALLBACK SystemMenuFilter(int code, WPARAM wParam, LPARAM lParam);
    std::vector<SystemMenuEntry> SystemMenuEntries() const;
    void RunFixedSystemMenuCommand(int tag);
    FrameMenuItem SystemMenuItem(size_t index) const;
    bool IsOpenSystemMenuItem(UINT itemID, ULONG_PTR itemData) const;
    // True while a menu of this thread is being tracked.
    static bool InMenuLoop();

    // Detach variants.
    void DetachFull();
    void DetachOnDestroy();
    void DetachUnframed();
    void RestoreProcedures();

    TSkinObjects& Skin() const;

    static constexpr UINT_PTR kHoverTimerId = 0x5346;  // "SF"

    HWND window_;
    HMODULE module_;
    std::string className_;
    TSkinData* data_ = nullptr;
    ComponentRef<TForm> formAlive_;
    HWND sizeGrip_ = nullptr;
    WindowSubclass subclass_;
    WindowSubclass mdiClientSubclass_;
    HookToken formHook_ = 0;
    HWND mdiClient_ = nullptr;

    bool framesEnabled_ = false;
    bool attached_ = false;
    FormSkinState state_ = fsCreated;
    FrameTraits traits_;
    ShowState show_ = ShowState::Normal;
    bool unicode_ = true;
    bool active_ = true;
    bool framePainting_ = true;
    bool mdiChildMaximized_ = false;
    bool savedMenuUpdate_ = true;
    uint32_t style_ = 0;
    FrameMetrics metrics_;
    int menuHeight_ = 0;
    SIZE clientSize_{};
    SliceRect captionTextRect_;
    int rightReserve_ = 0;
    int64_t savedColour_ = 0;
    bool colourSaved_ = false;

    std::vector<std::unique_ptr<TWinSysButton>> buttons_;
    TNCObject* hot_ = nullptr;
    TBitmap captionBitmap_;
    struct FramePicture {
        TBitmap bitmap;
        bool valid = false;
        bool minimized = false;
    };
    FramePicture framePictures_[2];  // inactive, active
    const TBitmap* currentPicture_ = nullptr;
    // What the caption band of the last paint showed.
    struct CaptionBandKey {
        std::wstring text;
        bool mdiChildMaximized = false;
        std::vector<int> buttonStates;
        bool operator==(const CaptionBandKey&) const = default;
    };
    CaptionBandKey bandKey_;
    bool bandValid_ = false;
    TBitmap iconBitmap_;
    bool regionSet_ = false;
    SIZE regionSize_{};
    TimerOwner hoverTimer_;
    int hintElapsed_ = 0;
    bool hintShown_ = false;
    HMENU systemMenu_ = nullptr;
    HMENU nativeMenu_ = nullptr;
    std::unique_ptr<FrameMenuStrip> menuBar_;
    std::vector<ComponentRef<TMenu>> skinnedMenus_;
    std::vector<std::unique_ptr<TSkinControl>> controls_;
    // Controls created since the last CM_SKINNEWCONTROLS was posted.
    std::vector<HWND> newControls_;
    bool newControlsPosted_ = false;
    DWORD lastMenuRequest_ = 0;
    bool menuRequestSeen_ = false;
    bool systemMenuOpen_ = false;
    UINT doubleClickTime_ = 500;
    // The entries of the system menu while it is open (owner-drawn items).
    std::vector<SystemMenuEntry> openMenu_;
};

// Registers TWinSkinForm as the skin manager's form skin, with the menu
// skinning's bar and item painters; the program calls it once at start,
// with the skin engine.
void InstallFrameSkins();

} // namespace qm
