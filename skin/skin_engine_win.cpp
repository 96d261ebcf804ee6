#include "skin/skin_engine_win.h"

#include <windows.h>

#include <cstddef>
#include <utility>
#include <exception>

#include "base/text_win.h"
#include "framework/application_win.h"
#include "framework/form_win.h"
#include "skin/image_utils_win.h"
#include "skin/manager/skin_manage_win.h"
#include "skin/skin_archive.h"
#include "skin/skin_build_win.h"
#include "skin/skin_builtin_win.h"
#include "skin/skin_objects_win.h"
#include "skin/skin_streams.h"

namespace qm {

namespace {

void TellUser(const std::string& text) {
    if (SkinHooks().showMessage) SkinHooks().showMessage(text);
}

void ShowMessageBox(const std::string& text) {
    const std::string title = ApplicationExists() ? Application().Title() : std::string();
    MessageBoxW(GetActiveWindow(), Widen(text).c_str(), Widen(title).c_str(), MB_OK);
}

// --- The skin manager -------------------------------------------------------
// Every call of the skin data component into the process-wide skin manager.

// A skin data made in code (not read with a form) has not run Loaded yet;
// it does so before it first speaks to the manager.
TSkinManage& ManagerFor(TSkinData& data) {
    if (!SkinManager()) data.Loaded();
    return EnsureSkinManager();
}

void RegisterWithManager(TSkinData& data) { EnsureSkinManager().RegisterSkinData(data); }

void InstallManagerHook(TSkinData&) { EnsureSkinManager().InstallHook(); }

// A skin data for one form or for dialogs serves from the start: it counts
// one start, and skins its owner form's window at once when switched on.
void StartNonMainSkinData(TSkinData& data) {
    TSkinManage& manager = EnsureSkinManager();
    manager.SetEnabled(true);
    manager.CountStart();
    const auto* owner = dynamic_cast<const TForm*>(data.Owner());
    if (owner && data.Active() && owner->HandleAllocated()) manager.AddWindow(owner->Handle());
}

void ActivateThroughManager(TSkinData& data, bool active) {
    if (data.IsDestroying()) return;
    const TSkinFormType type = data.SkinFormtype();
    // Dialog and library skin data only store the value.
    if (type != sfMainform && type != sfOnlyThisForm) return;
    TSkinManage& manager = ManagerFor(data);
    // For sfOnlyThisForm the manager limits both actions to the owner form.
    manager.SetPendingSkinData(&data);
    manager.RequestAction(active ? saSkinAll : saUnskinAll, 250);
    if (type == sfMainform && active && manager.Started() == 0) manager.SetStarted(1);
}

void ApplyThroughManager(TSkinData& data) {
    TSkinManage& manager = ManagerFor(data);
    manager.SetPendingSkinData(&data);
    manager.RefreshSkinData();
    if (manager.Started() != 0) manager.RequestAction(saRefresh, 250);
}
// -----------------------------------------------------------------------------

void OnCreated(TSkinData& data) {
    TSkinObjects& objects = SkinObjects(data);
    objects.MaximizedSize = {GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
}

void OnLoaded(TSkinData& data) {
    if (!HasScrollBarInfo()) data.SetSkinControls(data.SkinControls() & ~Bit(xcScrollbar));
    RegisterWithManager(data);
    BuildCaptionFont(data);
    if (data.SkinFormtype() != sfMainform) {
        StartNonMainSkinData(data);
        return;
    }
    InstallManagerHook(data);
}

} // namespace

void InstallSkinEngine() {
    SkinEngineHooks& hooks = SkinHooks();
    hooks.created = OnCreated;
    hooks.loadSkin = LoadSkinDataFromStream;
    hooks.loaded = OnLoaded;
    hooks.activate = ActivateThroughManager;
    hooks.applySkin = ApplyThroughManager;
    if (!hooks.showMessage) hooks.showMessage = ShowMessageBox;
}

bool LoadSkinDataFromStream(TSkinData& data) {
    data.SetNotReady(true);
    try {
        TSkinReader reader;
        if (!LoadSkinFromStream(reader, data.SkinStream())) {
            TellUser(reader.ErrorText());
            return false;
        }
        TMemoryStream scratch;
        ExtractEntryContainingToStream(reader, ".ini", scratch);
        TQuickIni ini;
        LoadIniFromStream(ini, &scratch);
        // Built aside and taken over whole, so a build that fails half-way
        // leaves the previous skin as it was.
        TBuiltSkin built;
        BuildSkin(std::move(ini), std::move(reader), built);
        SkinObjects(data).TakeSkinFrom(std::move(built));
    } catch (const std::exception&) {
        // Out of memory or of GDI objects while building: the same to the user
        // as a skin that cannot be read.
        TellUser(kOlderSkinMessage);
        return false;
    }
    data.SetNotReady(false);
    return true;
}

void BuildCaptionFont(TSkinData& data) {
    // The structure as it was before the padded-border field: every version
    // of the platform accepts this size.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) return;
    SkinObjects(data).CaptionFont.Reset(CreateFontIndirectW(&metrics.lfCaptionFont));
}

} // namespace qm
