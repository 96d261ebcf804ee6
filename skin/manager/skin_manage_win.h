#pragma once
// TSkinManage: the one object of the process that decides which windows are
// skinned and when. It watches window creation, activation and destruction
// on the window thread (a WH_CBT hook), keeps the registered skin data
// components, picks one for each new window, owns the form skin of every
// skinned top-level window and the skin of every skinned popup-menu window,
// and runs queued actions (skin all, unskin all, refresh) from its timer.
//
// Created by the first TSkinData to finish loading; freed at process end
// (or by FreeSkinManager). Everything runs on the thread that created it.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/component.h"
#include "base/handles_win.h"
#include "skin/manager/skin_factories_win.h"
#include "skin/manager/window_filters.h"

namespace qm {

class TBitmap;
class TForm;
class TSkinData;

// The queued actions; the numbers are the skin data's requests.
enum TSkinAction {
    saNone = 0,
    saSkinAll = 1,
    saUnskinAll = 2,
    saRefresh = 3,
};

// Started: 0 until the first window activation (or until a main-form skin
// data is switched on); counted up by non-main skin data; 4 while the
// manager is being destroyed.
constexpr int kManagerDestroying = 4;

class TSkinManage {
public:
    TSkinManage();
    ~TSkinManage();
    TSkinManage(const TSkinManage&) = delete;
    TSkinManage& operator=(const TSkinManage&) = delete;

    // --- Skin data ---
    void RegisterSkinData(TSkinData& data);
    void UnregisterSkinData(TSkinData& data);
    // The first registered sfMainform skin data; null for none.
    TSkinData* DefaultSkinData() const;
    const std::vector<TSkinData*>& SkinDatas() const { return skinDatas_; }
    // The skin data for a window (sfOnlyThisForm owner, sfDialog for
    // standard dialogs, the last sfMainform, else the first); null for none.
    TSkinData* PickSkinData(HWND window) const;

    // --- The hook and the actions ---
    // Installs the WH_CBT hook for the current thread (once).
    void InstallHook();
    bool HookInstalled() const { return hook_.Get() != nullptr; }
    // Queues action with the delay in ms; before the manager has started,
    // SkinAll and UnskinAll only switch Enabled at once.
    void RequestAction(TSkinAction action, int delayMs);
    TSkinData* PendingSkinData() const { return pendingSkinData_.Get(); }
    void SetPendingSkinData(TSkinData* data) { pendingSkinData_ = ComponentRef<TSkinData>(data); }
    // Runs the pending action now (the timer's tick).
    void RunPendingAction();
    // Re-reads the skin in every form skin of the pending skin data.
    void RefreshSkinData();

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v) { enabled_ = v; }
    int Started() const { return started_; }
    void SetStarted(int v) { started_ = v; }
    // A non-main skin data was loaded: counts one start.
    void CountStart() {
        if (started_ < kManagerDestroying - 1) ++started_;
    }

    // --- Form skins ---
    // Gives the window a form skin when every test passes; true when it did.
    bool AddWindow(HWND window);
    FormSkin* FindSkinForm(HWND window) const;
    // Drops the window's form skin from the list (the form skin calls it when
    // its window goes away); a later purge frees it once its state is
    // fsFinished or its window is gone.
    void RemoveSkinForm(HWND window);
    // Drops form skins whose window is gone and frees the dead ones.
    void PurgeForms();
    int FormCount() const { return static_cast<int>(forms_.size()); }
    FormSkin* Forms(int index) const { return forms_.at(static_cast<size_t>(index)).get(); }

    // --- Popup menus ---
    bool AddPopupMenu(HWND window);
    void RemovePopupMenu(HWND window);
    bool IsPopupMenu(HWND window) const;
    int PopupMenuCount() const { return static_cast<int>(popupMenus_.size()); }
    PopupMenuSkin* PopupMenus(int index) const { return popupMenus_.at(static_cast<size_t>(index)).get(); }
    // The picture of the tracked popup that shows menu; null when none.
    const TBitmap* PopupMenuBitmap(HMENU menu) const;
    // Gives menu to the most recently added popup that has none yet.
    void BindPopupMenu(HMENU menu);
    // Sets Marked on every tracked popup.
    void MarkPopupMenus();
    // What an owner-drawn item of menu is drawn over: binds menu to the
    // newest popup without one and gives that popup's picture (null: none).
    // The application's and the system menu's items also mark every tracked
    // popup (ipMarkPopups); the native menus' items do not.
    enum ItemPictureMark { ipKeepMarks, ipMarkPopups };
    const TBitmap* ItemPicture(HMENU menu, ItemPictureMark mark);
    // Which kind of popup menu opens next (TMenuMode) and whether it comes
    // from the skinned menu bar; reset when the last popup closes.
    int MenuMode() const { return menuMode_; }
    void SetMenuMode(int mode) { menuMode_ = mode; }
    bool MenuFromBar() const { return menuFromBar_; }
    void SetMenuFromBar(bool v) { menuFromBar_ = v; }

    // --- MDI ---
    // The maximized state of the active MDI child; a change is told to every
    // skinned MDI child unless the default skin data keeps their borders.
    void SetMdiMaximized(bool maximized);
    bool MdiMaximized() const { return mdiMaximized_; }
    // The MDI client window of the skinned MDI parent (CM_SKINMDITITLE goes there).
    void SetMdiClient(HWND client) { mdiClient_ = client; }
    HWND MdiClient() const { return mdiClient_; }

    // The module the manager serves: null, the program itself (the engine is
    // not built into libraries here).
    HMODULE Module() const { return module_; }

private:
    static LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK TimerTick(HWND, UINT, UINT_PTR, DWORD);
    std::vector<SkinDataFacts> SkinDataFactsFor(HWND window) const;
    void OnCreateWindow(HWND window, const CBT_CREATEWNDW& create);
    // Tells the nearest skinned window around a new child window about it.
    void OnCreateChild(HWND child, HWND parent);
    void SkinAllForms(TSkinData* onlyOwnerOf);
    // Every form skin of `only` (of all when null), or the newest one.
    void UnskinForms(TSkinData* only, bool firstOnly);
    void RefreshForms(TSkinData& data, bool firstOnly);
    void UnskinAndFree(size_t index);
    void StopTimer();
    void StartTimer(int delayMs);

    std::vector<std::unique_ptr<FormSkin>> forms_;
    // Taken out of forms_ by RemoveSkinForm; freed by the next purge.
    std::vector<std::unique_ptr<FormSkin>> dropped_;
    // The destroy notices given to the registered skin data.
    std::vector<std::pair<TSkinData*, TComponent::NoticeToken>> notices_;
    std::vector<std::unique_ptr<PopupMenuSkin>> popupMenus_;
    std::vector<TSkinData*> skinDatas_;
    ComponentRef<TSkinData> pendingSkinData_;
    TSkinAction pendingAction_ = saNone;
    bool enabled_ = false;
    bool scanning_ = false;
    int started_ = 0;
    int menuMode_ = 0;
    bool menuFromBar_ = false;
    bool mdiMaximized_ = false;
    HWND mdiClient_ = nullptr;
    HMODULE module_ = nullptr;
    HookHandle hook_;
    TimerOwner timer_;
};

// The class name of a window as the skin rules compare it; empty for none.
std::string WindowClassName(HWND window);

// The manager of the process; null before the first skin data loaded and
// after it was freed.
TSkinManage* SkinManager();
// Creates the manager when there is none; the process end frees it.
TSkinManage& EnsureSkinManager();
// Frees the manager (unskinning every window); the CBT hook passes every
// call on from then on.
void FreeSkinManager();

} // namespace qm
