/*
 * Keeps one process-wide skin manager behind a global pointer: EnsureSkinManager creates it, and
 * FreeSkinManager or a static cleanup at process end deletes it. A WH_CBT hook on the creating
 * thread routes window creation, destruction and activation into OnCreateWindow, RemovePopupMenu
 * and AddWindow. AddWindow gathers facts about a window, runs them through FilterWindow and
 * PickSkinData, then builds a form skin from the registered factory and attaches it. Each
 * registered skin data carries a destroy notice, so its form skins and popup skins are undone when
 * it goes. Actions stored by RequestAction run from a thread timer in RunPendingAction, and
 * PurgeForms frees finished form skins outside any list walk.
 */
#include "skin/manager/skin_manage_win.h"

#include <algorithm>
#include <exception>

#include "framework/form_win.h"
#include "framework/private_messages.h"
#include "base/text_win.h"
#include "skin/manager/window_filters.h"
#include "skin/skin_data.h"

namespace qm {
namespace {

// Nulled by FreeSkinManager before the delete, so a hook or timer callback that runs during the
// destructor finds no manager.
TSkinManage* g_manager = nullptr;
// Set once the manager is gone: the hook, if a window still calls it, only
// passes the call on.
bool g_managerDestroyed = false;

// The framework form behind a window: among the live forms by handle, else
// through the control object the window carries.
TForm* FormOfWindow(HWND window) {
    if (TForm* form = FindForm(window)) return form;
    return dynamic_cast<TForm*>(TControl::FromHandle(window));
}

// Handle of the executable, queried once on the first call; AddWindow compares a window's instance
// against it when module_ is null.
HMODULE ProgramModule() {
    static const HMODULE module = GetModuleHandleW(nullptr);
    return module;
}

} // namespace

// A null window or a failed lookup (count 0) gives an empty string, and std::max keeps the length
// from going negative.
std::string WindowClassName(HWND window) {
    wchar_t name[256];
    const int n = window ? GetClassNameW(window, name, 256) : 0;
    return Narrow(std::wstring(name, static_cast<size_t>(std::max(n, 0))));
}

TSkinManage* SkinManager() { return g_manager; }

// The static Cleanup is built only on the first creation; at static destruction it calls
// FreeSkinManager, which does nothing if the manager is already gone. The flag is cleared so the
// hook serves a manager that is created again after a free.
TSkinManage& EnsureSkinManager() {
    if (!g_manager) {
        // Freed at process end unless freed before.
        static struct Cleanup {
            ~Cleanup() { FreeSkinManager(); }
        } cleanup;
        g_manager = new TSkinManage();
        g_managerDestroyed = false;
    }
    return *g_manager;
}

void FreeSkinManager() {
    TSkinManage* manager = g_manager;
    if (!manager) return;
    // Cleared before the delete: the destructor unskins windows, and any callback it triggers must
    // not reach a half-destroyed object.
    g_manager = nullptr;
    delete manager;
}

TSkinManage::TSkinManage() = default;

TSkinManage::~TSkinManage() {
    // kManagerDestroying makes PurgeForms return at once, and a false enabled_ makes AddWindow and
    // AddPopupMenu refuse any window that unskinning brings up.
    started_ = kManagerDestroying;
    enabled_ = false;
    StopTimer();
    // Unskin from the newest; each object is out of the list before it runs.
    while (!forms_.empty()) {
        std::unique_ptr<FormSkin> skin = std::move(forms_.back());
        forms_.pop_back();
        // Exceptions are swallowed so that one failing unskin does not leave the remaining windows
        // skinned.
        try {
            if (skin->SkinState() != fsFinished && IsWindow(skin->Window())) skin->Unskin();
        } catch (...) {
        }
    }
    while (!popupMenus_.empty()) {
        std::unique_ptr<PopupMenuSkin> popup = std::move(popupMenus_.back());
        popupMenus_.pop_back();
        try {
            popup->Detach();
        } catch (...) {
        }
    }
    // Every registered skin data is alive (a dying one unregisters itself).
    for (const auto& [data, token] : notices_) data->RemoveDestroyNotice(token);
    hook_.Reset();
    g_managerDestroyed = true;
}

// --- Skin data ------------------------------------------------------------

void TSkinManage::RegisterSkinData(TSkinData& data) {
    // A repeated registration is ignored, so each skin data holds exactly one destroy notice.
    if (std::find(skinDatas_.begin(), skinDatas_.end(), &data) != skinDatas_.end()) return;
    skinDatas_.push_back(&data);
    // A skin data that goes away takes its windows' skins with it: nothing
    // may paint from a freed skin.
    const TComponent::NoticeToken token =
        data.AddDestroyNotice([this](TComponent& dying) { UnregisterSkinData(static_cast<TSkinData&>(dying)); });
    // The token is kept so the notice can be removed again on unregistering or in the destructor.
    notices_.emplace_back(&data, token);
}

// An unknown skin data returns at once, so a second call (for example, the notice firing after an
// explicit unregister) does nothing. The data leaves skinDatas_ first, so PickSkinData cannot hand
// it out while its forms are being unskinned.
void TSkinManage::UnregisterSkinData(TSkinData& data) {
    const auto it = std::find(skinDatas_.begin(), skinDatas_.end(), &data);
    if (it == skinDatas_.end()) return;
    skinDatas_.erase(it);
    for (auto n = notices_.begin(); n != notices_.end(); ++n)
        if (n->first == &data) {
            // From inside the notice itself this finds nothing left to remove.
            data.RemoveDestroyNotice(n->second);
            notices_.erase(n);
            break;
        }
    // With false, every form skin of this data is unskinned and freed, not only the newest.
    UnskinForms(&data, false);
    // A popup does not tell which skin data it paints from; popups live only
    // while a menu is open, so all of them go back to the system look.
    for (size_t i = popupMenus_.size(); i-- > 0;)
        if (i < popupMenus_.size()) RemovePopupMenu(popupMenus_[i]->Window());
    // Cleared so the timer never runs an action against data that is going away.
    if (pendingSkinData_.Get() == &data) pendingSkinData_.Reset();
}

// One entry per registered skin data, in the same order, so an index chosen by the filter
// functions maps straight back into skinDatas_. ownsWindow is true only when the data's owner is a
// form whose handle is this window; a null window makes every entry false.
std::vector<SkinDataFacts> TSkinManage::SkinDataFactsFor(HWND window) const {
    std::vector<SkinDataFacts> facts;
    facts.reserve(skinDatas_.size());
    for (TSkinData* d : skinDatas_) {
        const auto* owner = dynamic_cast<const TForm*>(d->Owner());
        facts.push_back({d->SkinFormtype(), owner && window && owner->Handle() == window});
    }
    return facts;
}

TSkinData* TSkinManage::DefaultSkinData() const {
    const int index = DefaultSkinDataIndex(SkinDataFactsFor(nullptr));
    return index < 0 ? nullptr : skinDatas_[static_cast<size_t>(index)];
}

TSkinData* TSkinManage::PickSkinData(HWND window) const {
    const int index = PickSkinDataIndex(SkinDataFactsFor(window), WindowClassName(window));
    return index < 0 ? nullptr : skinDatas_[static_cast<size_t>(index)];
}

// --- Hook ---------------------------------------------------------------

void TSkinManage::InstallHook() {
    if (hook_) return;
    hook_.Reset(SetWindowsHookExW(WH_CBT, &TSkinManage::CbtHook, nullptr, GetCurrentThreadId()));
}

// Negative codes, a missing manager or a destroyed one go straight to the next hook. On
// activation, started_ changes only from 0 to 1, so a counted or destroying value stays, and then
// the activated window is offered to AddWindow.
LRESULT CALLBACK TSkinManage::CbtHook(int code, WPARAM wParam, LPARAM lParam) {
    TSkinManage* manager = g_manager;
    if (manager && !g_managerDestroyed && code >= 0) {
        const auto window = reinterpret_cast<HWND>(wParam);
        // Nothing may escape into the system's hook chain.
        try {
            switch (code) {
            case HCBT_CREATEWND:
                // For HCBT_CREATEWND, Win32 passes a CBT_CREATEWNDW pointer in lParam.
                manager->OnCreateWindow(window, *reinterpret_cast<const CBT_CREATEWNDW*>(lParam));
                break;
            // Only popup skins are dropped here; form skins leave the list through RemoveSkinForm.
            case HCBT_DESTROYWND: manager->RemovePopupMenu(window); break;
            case HCBT_ACTIVATE:
                if (manager->started_ == 0) manager->started_ = 1;
                manager->AddWindow(window);
                break;
            default: break;
            }
        } catch (...) {
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void TSkinManage::OnCreateWindow(HWND window, const CBT_CREATEWNDW& create) {
    const CREATESTRUCTW* cs = create.lpcs;
    if (!cs) return;
    const std::string className = WindowClassName(window);
    const auto style = static_cast<DWORD>(cs->style);
    if (className == "ScrollBar" && (style & SBS_SIZEGRIP)) {
        if (FormSkin* parent = FindSkinForm(cs->hwndParent)) parent->AdoptSizeGrip(window);
    }
    // "#32768" is the system class of popup menu windows; only top-level ones get a popup skin.
    if (!(style & WS_CHILD) && className == "#32768") AddPopupMenu(window);
    // Tested before WS_CHILD, so an MDI child that also has the child style is skinned as a form
    // instead of being handed to its parent.
    if (cs->dwExStyle & WS_EX_MDICHILD) AddWindow(window);
    else if (style & WS_CHILD) OnCreateChild(window, cs->hwndParent);
}

void TSkinManage::OnCreateChild(HWND child, HWND parent) {
    const HWND desktop = GetDesktopWindow();
    // Climbs the parent chain up to, but not including, the desktop; the first skinned ancestor
    // wins, and with none the child is ignored.
    for (HWND around = parent; around && around != desktop; around = GetAncestor(around, GA_PARENT))
        if (FormSkin* skin = FindSkinForm(around)) {
            skin->ControlCreated(child);
            return;
        }
}

// --- Actions ------------------------------------------------------------

void TSkinManage::StartTimer(int delayMs) {
    // The delay is clamped to at least 1 ms: 0 or -5 both become 1.
    timer_.SetThreadTimer(static_cast<UINT>(std::max(delayMs, 1)), &TSkinManage::TimerTick);
}

void TSkinManage::StopTimer() { timer_.Kill(); }

void CALLBACK TSkinManage::TimerTick(HWND, UINT, UINT_PTR id, DWORD) {
    TSkinManage* manager = g_manager;
    // A tick that does not belong to the manager's current timer (no manager, or a stale id) kills
    // that id so it stops firing.
    if (!manager || !manager->timer_.Active() || manager->timer_.Id() != id) {
        KillTimer(nullptr, id);
        return;
    }
    try {
        manager->RunPendingAction();
    } catch (...) {
    }
}

void TSkinManage::RequestAction(TSkinAction action, int delayMs) {
    // Stored even before start, so a later RunPendingAction still sees it; saRefresh before start
    // is only stored.
    pendingAction_ = action;
    if (started_ == 0) {
        // Before the first activation nothing is on screen to act on: the
        // activation skins the window when it comes.
        if (action == saSkinAll) enabled_ = true;
        if (action == saUnskinAll) enabled_ = false;
        return;
    }
    StartTimer(delayMs);
}

void TSkinManage::RunPendingAction() {
    // The timer is stopped first, so each request runs once. Without pending data nothing runs and
    // the action stays stored.
    StopTimer();
    TSkinData* data = pendingSkinData_.Get();
    if (!data) return;
    const TSkinAction action = pendingAction_;
    // For an sfOnlyThisForm data, skinning is limited to its owner form and unskinning to its
    // newest form skin; otherwise every form skin is unskinned, whichever data it uses.
    const bool onlyOwner = data->SkinFormtype() == sfOnlyThisForm;
    switch (action) {
    case saSkinAll: SkinAllForms(onlyOwner ? data : nullptr); break;
    case saUnskinAll:
        enabled_ = false;
        PurgeForms();
        UnskinForms(onlyOwner ? data : nullptr, onlyOwner);
        break;
    case saRefresh:
        PurgeForms();
        RefreshForms(*data, onlyOwner);
        break;
    case saNone: break;
    }
    // The handler may free things: the data is asked again.
    if (TSkinData* d = pendingSkinData_.Get()) {
        pendingSkinData_.Reset();
        d->NotifySkinChanged();
    }
}

void TSkinManage::SkinAllForms(TSkinData* onlyOwnerOf) {
    // scanning_ makes FilterWindow skip its child-window test for the windows added in this pass.
    // Only visible top-level windows of live forms are offered.
    enabled_ = true;
    scanning_ = true;
    if (!onlyOwnerOf) PurgeForms();
    const std::vector<TForm*> forms = LiveForms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        TForm* form = *it;
        if (onlyOwnerOf && onlyOwnerOf->Owner() != form) continue;
        const HWND window = form->Handle();
        if (window && IsWindowVisible(window) && !(GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) AddWindow(window);
        // With an owner given, the walk stops at the first form that matches it.
        if (onlyOwnerOf) break;
    }
    scanning_ = false;
}

// The entry leaves the list before Unskin, so nothing Unskin triggers can find it; the object is
// freed when the function returns.
void TSkinManage::UnskinAndFree(size_t index) {
    std::unique_ptr<FormSkin> skin = std::move(forms_[index]);
    forms_.erase(forms_.begin() + static_cast<std::ptrdiff_t>(index));
    if (skin->SkinState() != fsFinished && IsWindow(skin->Window())) skin->Unskin();
}

void TSkinManage::UnskinForms(TSkinData* only, bool firstOnly) {
    if (firstOnly) {
        // The owner form's skin alone: the first found from the end.
        for (size_t i = forms_.size(); i-- > 0;)
            if (forms_[i]->SkinData() == only) {
                UnskinAndFree(i);
                return;
            }
        return;
    }
    // The index advances only when nothing was erased, so the entry that slides into place is
    // tested too.
    for (size_t i = 0; i < forms_.size();) {
        if (!only || forms_[i]->SkinData() == only) {
            UnskinAndFree(i);
        } else {
            ++i;
        }
    }
}

void TSkinManage::RefreshForms(TSkinData& data, bool firstOnly) {
    std::vector<HWND> refreshed;
    // Here firstOnly stops at the first match from the front of the list.
    for (size_t i = 0; i < forms_.size(); ++i) {
        FormSkin& skin = *forms_[i];
        if (skin.SkinData() != &data) continue;
        refreshed.push_back(skin.Window());
        skin.ReloadSkin();
        if (firstOnly) break;
    }
    // Repainting may run messages that change the list: by window.
    for (HWND window : refreshed)
        if (FormSkin* skin = FindSkinForm(window)) skin->RepaintFrame();
}

// Only reloads the skin; no frame is repainted.
void TSkinManage::RefreshSkinData() {
    TSkinData* data = pendingSkinData_.Get();
    if (!data) return;
    for (size_t i = 0; i < forms_.size(); ++i)
        if (forms_[i]->SkinData() == data) forms_[i]->ReloadSkin();
}

// --- Form skins ---------------------------------------------------------

FormSkin* TSkinManage::FindSkinForm(HWND window) const {
    if (!window) return nullptr;
    for (const auto& skin : forms_)
        if (skin->Window() == window && skin->SkinState() != fsFinished) return skin.get();
    return nullptr;
}

// Only the first entry for the window moves to dropped_.
void TSkinManage::RemoveSkinForm(HWND window) {
    for (size_t i = 0; i < forms_.size(); ++i)
        if (forms_[i]->Window() == window) {
            // The caller is that object itself, still running: a later
            // purge frees it once it is finished, not now.
            dropped_.push_back(std::move(forms_[i]));
            forms_.erase(forms_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

namespace {
// A skin that is done: its window has ended (its handler of the last message
// has returned) or is gone without notice.
bool Finished(const FormSkin& skin) { return skin.SkinState() == fsFinished || !IsWindow(skin.Window()); }

// Moves the finished entries of list into freed.
void TakeFinished(std::vector<std::unique_ptr<FormSkin>>& list, std::vector<std::unique_ptr<FormSkin>>& freed) {
    // Walks from the end, so erasing does not skip the next entry.
    for (size_t i = list.size(); i-- > 0;)
        if (Finished(*list[i])) {
            freed.push_back(std::move(list[i]));
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
}
} // namespace

void TSkinManage::PurgeForms() {
    // During destruction the destructor itself takes the skins out one by one, so nothing is
    // purged.
    if (started_ == kManagerDestroying) return;
    std::vector<std::unique_ptr<FormSkin>> freed;
    TakeFinished(dropped_, freed);
    TakeFinished(forms_, freed);
    // Freed outside the list walks: a destructor may call back.
    freed.clear();
}

bool TSkinManage::AddWindow(HWND window) {
    if (!enabled_ || !window) return false;
    PurgeForms();
    WindowFacts facts;
    facts.className = WindowClassName(window);
    facts.style = static_cast<uint32_t>(GetWindowLongW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
    facts.child = facts.style & WS_CHILD;
    facts.mdiChild = exStyle & WS_EX_MDICHILD;
    if (facts.child) facts.parentClassName = WindowClassName(GetParent(window));
    // A reply of exactly 1 is treated by FilterWindow as already skinned.
    facts.answersSkinQuery = SendMessageW(window, CM_SKINQUERY, 0, 0) == 1;
    facts.tracked = FindSkinForm(window) != nullptr;
    TForm* form = FormOfWindow(window);
    facts.hasForm = form != nullptr;
    facts.formTag = form ? form->Tag() : 0;
    const auto instance = reinterpret_cast<HMODULE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    facts.ownModule = instance == (module_ ? module_ : ProgramModule());
    RECT r{};
    GetWindowRect(window, &r);
    // A zero width or height (for example, left 10 and right 10) counts as empty.
    facts.emptyRect = r.right <= r.left || r.bottom <= r.top;

    TSkinData* defaultData = DefaultSkinData();
    WindowFilterSettings settings;
    settings.enabled = enabled_;
    settings.scanning = scanning_;
    settings.hasDefaultSkinData = defaultData != nullptr;
    settings.defaultOptions = defaultData ? defaultData->Options() : 0;
    const WindowFilterVerdict verdict = FilterWindow(facts, settings);
    // A wfClassFilter verdict goes on with doSkin false, so the default data's FormSkinFilter is
    // still consulted; every other refusal ends here.
    if (verdict != wfAccept && verdict != wfClassFilter) return false;
    bool doSkin = verdict == wfAccept;
    if (defaultData) defaultData->FormSkinFilter(window, facts.className, doSkin);
    if (!doSkin) return false;

    TSkinData* data = PickSkinData(window);
    if (!data || data->NotReady()) return false;
    const FormSkinFactory& factory = RegisteredFormSkinFactory();
    if (!factory) return false;
    std::unique_ptr<FormSkin> skin = factory(window, module_, facts.className);
    if (!skin) return false;
    // In the list before attaching: an activation while it attaches must
    // find the window taken.
    FormSkin* added = skin.get();
    forms_.push_back(std::move(skin));
    try {
        added->Attach(*data, form);
    } catch (...) {
        // Found again by pointer, because Attach may have changed the list before it threw.
        for (size_t i = 0; i < forms_.size(); ++i)
            if (forms_[i].get() == added) {
                UnskinAndFree(i);
                break;
            }
        return false;
    }
    // Posted rather than sent, so the window handles the start after AddWindow has returned.
    PostMessageW(window, CM_SKINSTART, 0, 1000);
    return true;
}

// --- Popup menus --------------------------------------------------------

bool TSkinManage::IsPopupMenu(HWND window) const {
    return std::any_of(popupMenus_.begin(), popupMenus_.end(),
                       [window](const auto& p) { return p->Window() == window; });
}

bool TSkinManage::AddPopupMenu(HWND window) {
    if (!enabled_ || !window) return false;
    // A window that replies 1 to the skin query, or is already tracked, gets no second popup skin.
    if (SendMessageW(window, CM_SKINQUERY, 0, 0) == 1) return false;
    if (IsPopupMenu(window)) return false;
    TSkinData* data = PickSkinData(window);
    if (!data || data->NotReady()) return false;
    // The menu kind comes from menuMode_ and is tested against the data's SkinControls bits.
    if (!PopupMenuKindSkinned(menuMode_, data->SkinControls())) return false;
    const PopupMenuSkinFactory& factory = RegisteredPopupMenuSkinFactory();
    if (!factory) return false;
    std::unique_ptr<PopupMenuSkin> popup = factory();
    if (!popup) return false;
    popup->Attach(window, *data);
    if (menuFromBar_) popup->SetMarked(true);
    popupMenus_.push_back(std::move(popup));
    return true;
}

// The popup leaves the list before Detach. An untracked window still resets the modes when the
// list is empty, so this is called on every destroyed window.
void TSkinManage::RemovePopupMenu(HWND window) {
    for (size_t i = 0; i < popupMenus_.size(); ++i)
        if (popupMenus_[i]->Window() == window) {
            std::unique_ptr<PopupMenuSkin> popup = std::move(popupMenus_[i]);
            popupMenus_.erase(popupMenus_.begin() + static_cast<std::ptrdiff_t>(i));
            popup->Detach();
            break;
        }
    if (popupMenus_.empty()) {
        menuFromBar_ = false;
        menuMode_ = mmContextMenu;
    }
}

const TBitmap* TSkinManage::PopupMenuBitmap(HMENU menu) const {
    for (const auto& p : popupMenus_)
        if (p->Menu() == menu) return p->Picture();
    return nullptr;
}

void TSkinManage::BindPopupMenu(HMENU menu) {
    // Searches from the newest popup; with none unbound, the menu stays unbound.
    for (auto it = popupMenus_.rbegin(); it != popupMenus_.rend(); ++it)
        if (!(*it)->Menu()) {
            (*it)->SetMenu(menu);
            return;
        }
}

void TSkinManage::MarkPopupMenus() {
    for (const auto& p : popupMenus_) p->SetMarked(true);
}

const TBitmap* TSkinManage::ItemPicture(HMENU menu, ItemPictureMark mark) {
    // Popups are marked even when menu is null.
    if (mark == ipMarkPopups) MarkPopupMenus();
    if (!menu) return nullptr;
    BindPopupMenu(menu);
    return PopupMenuBitmap(menu);
}

// --- MDI ----------------------------------------------------------------

void TSkinManage::SetMdiMaximized(bool maximized) {
    // Setting the same value again does nothing. The parent is told first in every case; the
    // children are told only when the default data lacks xoMDIChildBorder.
    if (maximized == mdiMaximized_) return;
    mdiMaximized_ = maximized;
    // The parent shows the maximized child's buttons at the end of its menu
    // strip, whatever the children's borders do.
    if (mdiClient_ && IsWindow(mdiClient_))
        if (FormSkin* parent = FindSkinForm(GetParent(mdiClient_))) parent->MdiMaximizedChanged(maximized);
    const TSkinData* data = DefaultSkinData();
    if (data && (data->Options() & Bit(xoMDIChildBorder))) return;
    // Handles are collected first and each skin is looked up again, because a notification may
    // change forms_.
    std::vector<HWND> children;
    for (const auto& skin : forms_)
        if (skin->IsMdiChild()) children.push_back(skin->Window());
    for (HWND child : children)
        if (FormSkin* skin = FindSkinForm(child)) skin->MdiMaximizedChanged(maximized);
}

} // namespace qm
