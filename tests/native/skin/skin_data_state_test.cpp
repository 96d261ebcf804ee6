// TSkinData's life: not ready until a skin has been built, switching on only
// with a skin, and what it asks of the skin engine and the skin manager.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "skin/skin_data.h"
#include "skin/skin_store.h"

namespace qm {
namespace {

// Stands in for the skin engine and records what reaches it.
class FakeEngine {
public:
    // The hooks that were in place are copied into saved_ before every hook is cleared. The
    // destructor puts them back, so each test leaves the global hooks as it found them. The
    // lambdas capture this, so the engine must live as long as any TSkinData in the test can reach
    // the hooks.
    explicit FakeEngine(bool buildSucceeds = true) : saved_(SkinHooks()) {
        SkinHooks() = SkinEngineHooks{};
        // Records "load N", where N is the size of the stream being built. On success it clears
        // NotReady itself, the way a real build is expected to. With buildSucceeds false the data
        // stays not ready.
        SkinHooks().loadSkin = [this, buildSucceeds](TSkinData& d) {
            calls.push_back("load " + std::to_string(d.SkinStream().Size()));
            if (buildSucceeds) d.SetNotReady(false);
            return buildSucceeds;
        };
        SkinHooks().loaded = [this](TSkinData&) { calls.push_back("loaded"); };
        // The recorded "on" and "off" entries are the only trace of SetActive reaching the skin
        // manager.
        SkinHooks().activate = [this](TSkinData&, bool on) { calls.push_back(on ? "on" : "off"); };
        SkinHooks().applySkin = [this](TSkinData&) { calls.push_back("apply"); };
    }
    ~FakeEngine() { SkinHooks() = saved_; }
    std::vector<std::string> calls;

private:
    // The global hooks from before construction, restored by the destructor.
    SkinEngineHooks saved_;
};

using Calls = std::vector<std::string>;

// Covers the form-reading order: the value read from the form is dropped by Loaded while no skin
// exists, and only the engine's loaded step runs.
TEST(SkinDataState, ActiveFromTheFormWaitsForASkin) {
    FakeEngine engine;
    TSkinData data(nullptr);
    EXPECT_TRUE(data.NotReady());
    // The form's data switches it on before a skin exists: Loaded turns it off.
    data.SetLoading();
    // SetLoading marks the form as being read, so this true is only stored and reaches no hook.
    data.SetActive(true);
    data.Loaded();
    EXPECT_FALSE(data.Active());
    EXPECT_EQ(engine.calls, Calls({"loaded"}));

    TSkinStore store(nullptr);
    store.Store().Add().Data().Write("skin", 4);
    // The 4-byte item is copied in and built ("load 4"), then applied. The successful build makes
    // the data ready, so the later SetActive calls reach the manager.
    data.LoadFromStore(store, 0);
    EXPECT_FALSE(data.NotReady());
    data.SetActive(true);
    data.SetActive(true);  // unchanged: nothing
    data.SetActive(false);
    EXPECT_EQ(engine.calls, Calls({"loaded", "load 4", "apply", "on", "off"}));
}

TEST(SkinDataState, SwitchingOnWithoutASkinHasNoEffect) {
    // Builds with a failing engine, so the data stays not ready after the load.
    FakeEngine engine(false);
    TSkinData data(nullptr);
    TSkinStore store(nullptr);
    store.Store().Add().Data().Write("bad", 3);
    data.LoadFromStore(store, 0);
    EXPECT_TRUE(data.NotReady());
    data.SetActive(true);
    EXPECT_TRUE(data.Active()) << "the value is kept";
    EXPECT_EQ(engine.calls, Calls({"load 3", "apply"})) << "but the manager is not asked";
}

TEST(SkinDataState, FormTypesOtherThanTheMainForm) {
    FakeEngine engine;
    TSkinData dialog(nullptr);
    // Only the main form's component (the default type) talks to the manager from SetActive. Here
    // a ready dialog records nothing.
    dialog.SetSkinFormtype(sfDialog);
    dialog.SetNotReady(false);
    dialog.SetActive(true);
    EXPECT_TRUE(engine.calls.empty()) << "a dialog's component only stores the value";

    TSkinData only(nullptr);
    only.SetSkinFormtype(sfOnlyThisForm);
    // Unlike the main form, an sfOnlyThisForm component keeps Active true through Loaded even with
    // no skin, and its only engine call is "loaded".
    only.SetLoading();
    only.SetActive(true);
    only.Loaded();
    EXPECT_TRUE(only.Active()) << "only the main form's component waits for a skin";
    EXPECT_EQ(engine.calls, Calls({"loaded"})) << "the engine's loaded step starts it with the manager";
}

// Loaded reconciles the menu bits. With xcMainMenu set, xcMenuItem is dropped: {MainMenu,
// MenuItem, SystemMenu} becomes {MainMenu, SystemMenu}. Without xcMainMenu, xcSystemMenu is
// dropped instead: {MenuItem, SystemMenu} becomes {MenuItem}.
TEST(SkinDataState, LoadedAdjustsTheSkinnedKinds) {
    FakeEngine engine;
    TSkinData withMenu(nullptr);
    withMenu.SetSkinControls(Bit(xcMainMenu) | Bit(xcMenuItem) | Bit(xcSystemMenu));
    withMenu.Loaded();
    EXPECT_EQ(withMenu.SkinControls(), Bit(xcMainMenu) | Bit(xcSystemMenu));
    TSkinData withoutMenu(nullptr);
    withoutMenu.SetSkinControls(Bit(xcMenuItem) | Bit(xcSystemMenu));
    withoutMenu.Loaded();
    EXPECT_EQ(withoutMenu.SkinControls(), Bit(xcMenuItem));
}

// An ApplySkin call made between SetLoading and Loaded is not queued. Only the call made after
// Loaded reaches the engine.
TEST(SkinDataState, ApplyWaitsWhileTheFormIsRead) {
    FakeEngine engine;
    TSkinData data(nullptr);
    data.SetLoading();
    data.ApplySkin();
    EXPECT_TRUE(engine.calls.empty());
    data.Loaded();
    data.ApplySkin();
    EXPECT_EQ(engine.calls, Calls({"loaded", "apply"}));
}

TEST(SkinDataState, SkinFile) {
    FakeEngine engine;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "qm-skin-data-state.skin";
    {
        // The stream is closed at the end of the block so the 5 bytes are on disk before
        // SetSkinFile reads them.
        std::ofstream out(file, std::ios::binary);
        out << "12345";
    }
    TSkinData data(nullptr);
    // A path that does not exist leaves the stream empty and the data not ready.
    data.SetSkinFile((file.string() + ".missing"));
    EXPECT_TRUE(data.NotReady());
    EXPECT_EQ(data.SkinStream().Size(), 0);
    EXPECT_TRUE(engine.calls.empty()) << "a missing file loads nothing";
    // An existing file is read whole (5 bytes), built and then applied, in that order.
    data.SetSkinFile(file.string());
    EXPECT_EQ(data.SkinStream().Size(), 5);
    EXPECT_FALSE(data.NotReady());
    EXPECT_EQ(engine.calls, Calls({"load 5", "apply"}));
    // Cleanup runs even after a failed EXPECT, because EXPECT does not leave the test.
    std::filesystem::remove(file);
}

// Checks which window classes the built-in filter skips. SysMonthCal32 is always skipped, and
// TfrPreview only when xcFastReport is set. Class names match case-sensitively, so "tfrPreview" is
// skinned. Each call also stores the window it was given as CurrentWindow.
TEST(SkinDataState, FormFilter) {
    TSkinData data(nullptr);
    const struct {
        const char* context;
        const char* className;
        bool fastReport;
        bool want;
    } rows[] = {
        {"ordinary", "TMainForm", false, true},
        {"month calendar", "SysMonthCal32", false, false},
        {"report class, kind off", "TfrPreview", false, true},
        {"report class, kind on", "TfrPreview", true, false},
        {"case counts", "tfrPreview", true, true},
    };
    int window = 0;
    for (const auto& row : rows) {
        // SkinControls is set on every row so the xcFastReport bit of one row cannot carry into
        // the next.
        data.SetSkinControls(row.fastReport ? Bit(xcFastReport) : 0);
        // doSkin starts true on every row, so a row that wants true checks that the filter leaves
        // it alone.
        bool doSkin = true;
        data.FormSkinFilter(&window, row.className, doSkin);
        EXPECT_EQ(doSkin, row.want) << row.context;
        EXPECT_EQ(data.CurrentWindow(), &window);
    }
    // The event decides when it is assigned.
    data.OnFormSkin = [](TObject*, const std::string& name, bool& doSkin) { doSkin = name == "SysMonthCal32"; };
    // doSkin starts false, and the built-in filter would reject SysMonthCal32. A true result
    // therefore comes from the handler, which is called even with a null window.
    bool doSkin = false;
    data.FormSkinFilter(nullptr, "SysMonthCal32", doSkin);
    EXPECT_TRUE(doSkin);
}

} // namespace
} // namespace qm
