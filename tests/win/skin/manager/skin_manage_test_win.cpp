// The skin manager with stand-in form and popup skins: which windows it
// skins through its hook and its actions, with which skin data, and how it
// gives them back.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "base/handles_win.h"
#include "framework/form_win.h"
#include "framework/private_messages.h"
#include "skin/manager/skin_manage_win.h"
#include "skin/skin_data.h"
#include "tests/win/skin/skin_test_support_win.h"
#include "tests/win/upgrader/windows_test_support_win.h"

namespace qm {
namespace {

using Log = std::vector<std::string>;

// What the stand-ins were asked to do, over the whole test.
struct Journal {
    Log calls;
    std::vector<HWND> mdiChildren;  // windows the stand-in reports as MDI children
    std::vector<HWND> createdControls;  // children reported to a form skin as created
    // Constructors increment these counts and destructors decrement them. TearDown expects both at
    // zero, so any skin the manager never freed shows up there.
    int liveForms = 0;
    int livePopups = 0;
};
Journal* g_journal = nullptr;

class FakeFormSkin : public FormSkin {
public:
    FakeFormSkin(HWND window, HMODULE module, std::string className)
        : window_(window), module_(module), className_(std::move(className)) {
        ++g_journal->liveForms;
    }
    ~FakeFormSkin() override { --g_journal->liveForms; }
    // The attach line holds the class name, then "form" or "foreign" depending on whether a TForm
    // was passed, then the skin data's name.
    void Attach(TSkinData& data, TForm* form) override {
        data_ = &data;
        g_journal->calls.push_back("attach " + className_ + (form ? " form" : " foreign") + " " + data.Name());
    }
    void Unskin() override { g_journal->calls.push_back("unskin " + className_); }
    void ReloadSkin() override { g_journal->calls.push_back("reload " + className_); }
    void RepaintFrame() override { g_journal->calls.push_back("repaint " + className_); }
    HWND Window() const override { return window_; }
    HMODULE Module() const override { return module_; }
    TSkinData* SkinData() const override { return data_; }
    // `state` is public so tests can set fsDestroying or fsFinished and drive the manager's purge.
    FormSkinState SkinState() const override { return state; }
    // The test chooses which windows count as MDI children by filling the journal's list.
    bool IsMdiChild() const override {
        const auto& children = g_journal->mdiChildren;
        return std::find(children.begin(), children.end(), window_) != children.end();
    }
    void AdoptSizeGrip(HWND) override {}
    void ControlCreated(HWND control) override { g_journal->createdControls.push_back(control); }
    void MdiMaximizedChanged(bool maximized) override {
        g_journal->calls.push_back(std::string(maximized ? "maximized " : "restored ") + className_);
    }
    FormSkinState state = fsCreated;

private:
    HWND window_;
    HMODULE module_;
    std::string className_;
    TSkinData* data_ = nullptr;
};

class FakePopupSkin : public PopupMenuSkin {
public:
    FakePopupSkin() { ++g_journal->livePopups; }
    ~FakePopupSkin() override { --g_journal->livePopups; }
    void Attach(HWND window, TSkinData& data) override {
        window_ = window;
        g_journal->calls.push_back("popup " + data.Name());
    }
    void Detach() override { g_journal->calls.push_back("popup detach"); }
    HWND Window() const override { return window_; }
    bool Marked() const override { return marked_; }
    void SetMarked(bool marked) override { marked_ = marked; }
    HMENU Menu() const override { return menu_; }
    void SetMenu(HMENU menu) override { menu_ = menu; }
    const TBitmap* Picture() const override { return nullptr; }

private:
    HWND window_ = nullptr;
    bool marked_ = false;
    HMENU menu_ = nullptr;
};

class SkinManagerTest : public testing::Test {
protected:
    void SetUp() override {
        g_journal = &journal;
        FreeSkinManager();
        RegisterFormSkinFactory([](HWND window, HMODULE module, const std::string& className) {
            return std::make_unique<FakeFormSkin>(window, module, className);
        });
        RegisterPopupMenuSkinFactory([] { return std::make_unique<FakePopupSkin>(); });
    }
    // Forms go first, then the skin data, then the manager, and only then the factories. The live
    // counts are checked last, so they show what the manager itself failed to free.
    void TearDown() override {
        for (TForm* f : forms) delete f;
        data.clear();
        FreeSkinManager();
        RegisterFormSkinFactory(nullptr);
        RegisterPopupMenuSkinFactory(nullptr);
        EXPECT_EQ(journal.liveForms, 0) << "every form skin freed";
        EXPECT_EQ(journal.livePopups, 0) << "every popup skin freed";
        g_journal = nullptr;
    }

    // With an owner, the unique_ptr gives up its pointer and leaves a null entry, so clearing
    // `data` frees only unowned skin data. Registering creates the manager if there is none yet.
    TSkinData& AddSkinData(const std::string& name, TSkinFormType type, TComponent* owner = nullptr) {
        data.push_back(std::make_unique<TSkinData>(owner));
        TSkinData& d = *data.back();
        if (owner) data.back().release();  // the owner frees it
        d.SetName(name);
        d.SetSkinFormtype(type);
        d.SetNotReady(false);
        EnsureSkinManager().RegisterSkinData(d);
        return d;
    }
    // Every form is kept in `forms` for TearDown to delete. A tag of 99 marks a form the manager
    // never skins.
    TForm* ShownForm(const std::string& caption, int tag = 0) {
        auto* form = new TForm(nullptr);
        forms.push_back(form);
        form->SetCaption(caption);
        form->SetTag(tag);
        form->SetBorderStyle(bsSingle);
        form->SetClientWidth(200);
        form->SetClientHeight(100);
        form->Show();
        return form;
    }
    TSkinManage& Manager() { return EnsureSkinManager(); }
    // Runs the action for the skin data now, as the timer would.
    void RunNow(TSkinData& d, TSkinAction action) {
        if (Manager().Started() == 0) Manager().SetStarted(1);
        Manager().SetPendingSkinData(&d);
        Manager().RequestAction(action, 1);
        Manager().RunPendingAction();
    }
    void SkinAll(TSkinData& d) { RunNow(d, saSkinAll); }
    // Two visible forms skinned with a main-form skin data.
    TSkinData& TwoSkinnedForms() {
        TSkinData& main = AddSkinData("Main", sfMainform);
        ShownForm("a");
        ShownForm("b");
        SkinAll(main);
        journal.calls.clear();
        return main;
    }
    bool SkinStartPosted(HWND window) {
        MSG msg;
        // PeekMessageW with PM_REMOVE takes the message off the queue. The function returns true
        // only if its lParam was 1000.
        return PeekMessageW(&msg, window, CM_SKINSTART, CM_SKINSTART, PM_REMOVE) && msg.lParam == 1000;
    }

    test::ApplicationScope app{"Skin manager test"};
    Journal journal;
    std::vector<std::unique_ptr<TSkinData>> data;
    std::vector<TForm*> forms;
};

TEST_F(SkinManagerTest, SkinAllSkinsEveryVisibleFormWithTheMainSkinData) {
    TSkinData& main = AddSkinData("Main", sfMainform);
    TForm* first = ShownForm("first");
    TForm* hidden = new TForm(nullptr);
    forms.push_back(hidden);
    hidden->HandleNeeded();
    TForm* never = ShownForm("tag 99", 99);
    journal.calls.clear();
    SkinAll(main);
    EXPECT_EQ(journal.calls, (Log{"attach QmForm form Main"}))
        << "the visible form; neither the hidden one nor the one with Tag 99";
    EXPECT_TRUE(Manager().FindSkinForm(first->Handle()));
    EXPECT_FALSE(Manager().FindSkinForm(never->Handle())) << "Tag 99 is never skinned";
    EXPECT_FALSE(Manager().FindSkinForm(hidden->Handle()));
    EXPECT_TRUE(SkinStartPosted(first->Handle())) << "CM_SKINSTART posted with lParam 1000";
    EXPECT_FALSE(Manager().AddWindow(first->Handle())) << "a window is skinned once";
}

TEST_F(SkinManagerTest, AChildCreatedInsideASkinnedWindowIsToldToItsFormSkin) {
    TSkinData& main = AddSkinData("Main", sfMainform);
    TForm* skinned = ShownForm("skinned");
    TForm* hidden = new TForm(nullptr);
    forms.push_back(hidden);
    hidden->HandleNeeded();
    // The hook is installed before skinning so that child windows created later reach it.
    Manager().InstallHook();
    SkinAll(main);
    ASSERT_TRUE(Manager().FindSkinForm(skinned->Handle()));
    auto child = [](HWND parent) {
        return CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
    };
    HWND inside = child(skinned->Handle());
    HWND deeper = child(inside);
    HWND elsewhere = child(hidden->Handle());
    // `deeper` is reported although its parent is not a form, because its top window is skinned.
    // `elsewhere` is not, because its parent, the hidden form, was never skinned.
    EXPECT_EQ(journal.createdControls, (std::vector<HWND>{inside, deeper}))
        << "the children and grandchildren of the skinned window only";
    DestroyWindow(elsewhere);
    // Destroying `inside` also destroys `deeper`, its child.
    DestroyWindow(inside);
}

TEST_F(SkinManagerTest, BeforeTheFirstActivationOnlyEnabledIsSet) {
    TSkinData& main = AddSkinData("Main", sfMainform);
    Manager().InstallHook();
    Manager().SetPendingSkinData(&main);
    // Before the first start, the request only sets Enabled. Showing the next form activates it,
    // and the hook then starts the manager and skins the window.
    Manager().RequestAction(saSkinAll, 250);
    EXPECT_TRUE(Manager().Enabled());
    EXPECT_EQ(Manager().Started(), 0);
    TForm* form = ShownForm("activated");
    EXPECT_EQ(Manager().Started(), 1) << "the activation starts the manager";
    EXPECT_TRUE(Manager().FindSkinForm(form->Handle())) << "and skins the window through the hook";
    Manager().RequestAction(saUnskinAll, 250);
    EXPECT_TRUE(Manager().Enabled()) << "once started, actions wait for the timer";
}

TEST_F(SkinManagerTest, TheTimerRunsTheActionAndTellsTheSkinData) {
    TSkinData& main = AddSkinData("Main", sfMainform);
    int changed = 0;
    main.OnSkinChanged = [&](TObject*) { ++changed; };
    TForm* form = ShownForm("timed");
    Manager().SetStarted(1);
    Manager().SetPendingSkinData(&main);
    // Pumping 200 ms lets the 20 ms timer fire. The run skins the form, fires OnSkinChanged once
    // and clears the pending skin data.
    Manager().RequestAction(saSkinAll, 20);
    test::Pump(200);
    EXPECT_TRUE(Manager().FindSkinForm(form->Handle()));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Manager().PendingSkinData(), nullptr);
}

TEST_F(SkinManagerTest, UnskinAllGivesEveryWindowBackAndStopsSkinning) {
    // There is one unskin per form, and each skin is freed. Afterwards the manager is disabled and
    // AddWindow refuses even a known form.
    RunNow(TwoSkinnedForms(), saUnskinAll);
    EXPECT_EQ(journal.calls, (Log{"unskin QmForm", "unskin QmForm"}));
    EXPECT_EQ(Manager().FormCount(), 0);
    EXPECT_EQ(journal.liveForms, 0) << "and freed";
    EXPECT_FALSE(Manager().Enabled());
    EXPECT_FALSE(Manager().AddWindow(forms[0]->Handle()));
}

TEST_F(SkinManagerTest, RefreshReloadsThenRepaintsTheWindowsOfThatSkinData) {
    RunNow(TwoSkinnedForms(), saRefresh);
    // Every window is reloaded before any window is repainted.
    EXPECT_EQ(journal.calls, (Log{"reload QmForm", "reload QmForm", "repaint QmForm", "repaint QmForm"}));
}

TEST_F(SkinManagerTest, AFormOfItsOwnTakesItsSkinDataAndItsActionsStayWithIt) {
    TSkinData& main = AddSkinData("Main", sfMainform);
    TForm* own = ShownForm("own");
    TForm* other = ShownForm("other");
    // "Only" is owned by `own` and registered after both forms are shown. SkinAll with "Main"
    // still gives `own` the skin data of its own.
    TSkinData& only = AddSkinData("Only", sfOnlyThisForm, own);
    journal.calls.clear();
    SkinAll(main);
    EXPECT_EQ(Manager().FindSkinForm(own->Handle())->SkinData(), &only);
    EXPECT_EQ(Manager().FindSkinForm(other->Handle())->SkinData(), &main);
    journal.calls.clear();
    // Running the action through "Only" unskins just its form.
    RunNow(only, saUnskinAll);
    EXPECT_EQ(journal.calls, (Log{"unskin QmForm"}));
    EXPECT_FALSE(Manager().FindSkinForm(own->Handle()));
    EXPECT_TRUE(Manager().FindSkinForm(other->Handle())) << "the other form keeps its skin";
}

TEST_F(SkinManagerTest, AMessageBoxTakesTheDialogSkinData) {
    AddSkinData("Main", sfMainform);
    AddSkinData("Dialogs", sfDialog);
    Manager().InstallHook();
    // Enabled and Started are set directly, so skins are attached only along the hook's activation
    // path.
    Manager().SetEnabled(true);
    Manager().SetStarted(1);
    // MessageBoxW blocks in its own loop, so a timed OK closes it. Its window class #32770 has no
    // TForm behind it, hence "foreign" and the dialog skin data.
    test::RunLater(300, [] {
        if (HWND box = test::FindThreadDialog()) PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    MessageBoxW(nullptr, L"Text", L"Caption", MB_OK);
    EXPECT_NE(std::find(journal.calls.begin(), journal.calls.end(), "attach #32770 foreign Dialogs"),
              journal.calls.end());
}

// A top-level window of a class the program registered itself, with no
// framework form behind it, is skinned on its activation as a foreign window;
// one of a class from another module is not.
TEST_F(SkinManagerTest, APlainWindowOfTheProgramsOwnClassIsSkinnedAsForeign) {
    AddSkinData("Main", sfMainform);
    Manager().InstallHook();
    Manager().SetEnabled(true);
    Manager().SetStarted(1);
    const struct {
        const wchar_t* className;
        HINSTANCE module;
        const char* expected;
    } rows[] = {
        {L"QmPlainOwnWindow", GetModuleHandleW(nullptr), "attach QmPlainOwnWindow foreign Main"},
        {L"QmPlainOtherWindow", GetModuleHandleW(L"kernel32.dll"), nullptr},
    };
    for (const auto& row : rows) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &DefWindowProcW;
        wc.hInstance = row.module;
        wc.lpszClassName = row.className;
        ASSERT_NE(RegisterClassExW(&wc), 0);
        journal.calls.clear();
        {
            // The window is destroyed at the end of this block, before UnregisterClassW, which
            // fails while windows of the class still exist.
            WindowHandle window(CreateWindowExW(0, row.className, L"Plain", WS_OVERLAPPEDWINDOW, 40, 40, 200, 100,
                                                nullptr, nullptr, row.module, nullptr));
            ASSERT_TRUE(window);
            ShowWindow(window.Get(), SW_SHOWNORMAL);
            // The class names are ASCII, so copying them char by char narrows them.
            const std::string narrow(row.className, row.className + wcslen(row.className));
            const bool attached = std::any_of(journal.calls.begin(), journal.calls.end(), [&](const std::string& c) {
                // rfind with a start position of 0 is a prefix test.
                return c.rfind("attach " + narrow, 0) == 0;
            });
            if (row.expected) {
                EXPECT_NE(std::find(journal.calls.begin(), journal.calls.end(), row.expected), journal.calls.end())
                    << narrow;
            } else {
                EXPECT_FALSE(attached) << narrow << ": another module's window keeps its look";
            }
        }
        UnregisterClassW(row.className, row.module);
    }
}

TEST_F(SkinManagerTest, PopupMenusBySkinControls) {
    TSkinData& main = AddSkinData("Main", sfMainform);
    TForm* form = ShownForm("menus");
    Manager().InstallHook();
    SkinAll(main);
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"Item");
    // EndMenu after 200 ms ends the modal loop of TrackPopupMenu. The log is cleared first, so the
    // returned log belongs to this one menu.
    const auto openAndClose = [&] {
        test::RunLater(200, [] { EndMenu(); });
        journal.calls.clear();
        TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, form->Handle(), nullptr);
        test::Pump(50);
        return journal.calls;
    };
    main.SetSkinControls(Bit(xcPopupMenu));
    EXPECT_EQ(openAndClose(), (Log{"popup Main", "popup detach"})) << "a context menu with xcPopupMenu";
    main.SetSkinControls(Bit(xcMainMenu));
    EXPECT_EQ(openAndClose(), Log{}) << "without it the system look stays";
    // Setting the mode before opening makes the next popup count as a system menu. It is then
    // skinned only through the xcSystemMenu bit.
    Manager().SetMenuMode(mmSystemMenu);
    main.SetSkinControls(Bit(xcSystemMenu));
    EXPECT_EQ(openAndClose(), (Log{"popup Main", "popup detach"})) << "a system menu with xcSystemMenu";
    EXPECT_EQ(Manager().MenuMode(), mmContextMenu) << "the mode goes back when the last popup closes";
    DestroyMenu(menu);
}

TEST_F(SkinManagerTest, TheMaximizedMdiChildStateGoesToEveryMdiChild) {
    TSkinData& main = TwoSkinnedForms();
    // Only the second form counts as an MDI child, so only it is told.
    journal.mdiChildren = {forms[1]->Handle()};
    Manager().SetMdiMaximized(true);
    EXPECT_EQ(journal.calls, (Log{"maximized QmForm"})) << "only to MDI children";
    Manager().SetMdiMaximized(true);
    EXPECT_EQ(journal.calls.size(), 1u) << "an unchanged state tells nobody";
    // With xoMDIChildBorder set, the change back to restored reaches no child, yet the manager's
    // own state still changes.
    main.SetOptions(main.Options() | Bit(xoMDIChildBorder));
    Manager().SetMdiMaximized(false);
    EXPECT_EQ(journal.calls.size(), 1u) << "children that keep their borders are not told";
    EXPECT_FALSE(Manager().MdiMaximized());
}

TEST_F(SkinManagerTest, PopupMenusTrackTheirMenuAndTheBarMark) {
    TSkinData& main = AddSkinData("Main", sfMainform);
    main.SetSkinControls(Bit(xcMainMenu));
    Manager().InstallHook();
    Manager().SetEnabled(true);
    // The mode and the flag are set before the window is added, so the new popup is marked as
    // opened from the bar.
    Manager().SetMenuMode(mmBarOrOwnerDrawn);
    Manager().SetMenuFromBar(true);
    const HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(Manager().AddPopupMenu(window));
    EXPECT_FALSE(Manager().AddPopupMenu(window)) << "tracked once";
    EXPECT_TRUE(Manager().IsPopupMenu(window));
    EXPECT_TRUE(Manager().PopupMenus(0)->Marked()) << "opened from the menu bar";
    HMENU menu = CreatePopupMenu();
    Manager().BindPopupMenu(menu);
    EXPECT_EQ(Manager().PopupMenus(0)->Menu(), menu);
    EXPECT_EQ(Manager().PopupMenuBitmap(menu), nullptr) << "the stand-in has no picture";
    DestroyWindow(window);
    // The hook sees the destruction and drops the popup. With no popup left, the mode goes back
    // and the bar flag is cleared.
    EXPECT_FALSE(Manager().IsPopupMenu(window)) << "the hook sees the window go";
    EXPECT_EQ(Manager().MenuMode(), mmContextMenu) << "the last popup closed";
    EXPECT_FALSE(Manager().MenuFromBar());
    DestroyMenu(menu);
}

TEST_F(SkinManagerTest, ASkinDataThatGoesTakesItsWindowsSkinsWithIt) {
    TSkinData& main = AddSkinData("Main", sfMainform);
    ShownForm("a");
    SkinAll(main);
    journal.calls.clear();
    // Freeing the skin data removes it from the manager and unskins its window, leaving no default
    // skin data.
    data.clear();
    EXPECT_EQ(journal.calls, (Log{"unskin QmForm"}));
    EXPECT_EQ(Manager().FormCount(), 0);
    EXPECT_EQ(Manager().SkinDatas().size(), 0u);
    EXPECT_EQ(Manager().DefaultSkinData(), nullptr);
}

TEST_F(SkinManagerTest, DeadFormSkinsAreFreedByThePurge) {
    TSkinData& main = AddSkinData("Main", sfMainform);
    TForm* form = ShownForm("a");
    SkinAll(main);
    // The cast holds because the factory makes only FakeFormSkin.
    static_cast<FakeFormSkin*>(Manager().FindSkinForm(form->Handle()))->state = fsFinished;
    Manager().PurgeForms();
    EXPECT_EQ(Manager().FormCount(), 0);
    EXPECT_EQ(journal.liveForms, 0);
}

TEST_F(SkinManagerTest, ASkinThatLeavesTheListLivesUntilItIsFinished) {
    TSkinData& main = AddSkinData("Main", sfMainform);
    TForm* form = ShownForm("a");
    SkinAll(main);
    auto* skin = static_cast<FakeFormSkin*>(Manager().FindSkinForm(form->Handle()));
    skin->state = fsDestroying;
    // A skin removed while fsDestroying leaves the lookup at once but stays alive until it is
    // fsFinished.
    Manager().RemoveSkinForm(form->Handle());
    EXPECT_EQ(Manager().FindSkinForm(form->Handle()), nullptr);
    Manager().PurgeForms();
    EXPECT_EQ(journal.liveForms, 1) << "still running its last message: not freed";
    skin->state = fsFinished;
    Manager().PurgeForms();
    EXPECT_EQ(journal.liveForms, 0);
}

TEST_F(SkinManagerTest, FreeingTheManagerUnskinsAndTheHookPassesOn) {
    TSkinData& main = AddSkinData("Main", sfMainform);
    ShownForm("a");
    Manager().InstallHook();
    SkinAll(main);
    journal.calls.clear();
    // Freeing the manager unskins every window. The form shown afterwards checks that the hook of
    // the freed manager makes no skin.
    FreeSkinManager();
    EXPECT_EQ(journal.calls, (Log{"unskin QmForm"}));
    EXPECT_EQ(journal.liveForms, 0);
    ShownForm("after");  // the hook of a freed manager must not act
    EXPECT_EQ(qm::SkinManager(), nullptr);
}

} // namespace
} // namespace qm

namespace qm {
namespace {

// The skin data component speaks to the manager through the engine: made in
// code (no form read), switched on, a new skin applied, switched off.
TEST_F(SkinManagerTest, TheSkinDataDrivesTheManagerThroughTheEngine) {
    // The engine scope is what lets TSkinData reach the manager.
    test::SkinEngineScope engine;
    TForm* form = ShownForm("driven");
    auto data = std::make_unique<TSkinData>(nullptr);
    data->SetName("Code");
    data->SetNotReady(false);
    int changed = 0;
    data->OnSkinChanged = [&](TObject*) { ++changed; };
    ASSERT_EQ(qm::SkinManager(), nullptr);
    // The first switch on creates the manager, installs the hook, enables and starts it, and
    // queues SkinAll on the timer.
    data->SetActive(true);
    ASSERT_NE(qm::SkinManager(), nullptr) << "the first switch on runs Loaded: the manager exists";
    EXPECT_EQ(Manager().DefaultSkinData(), data.get());
    EXPECT_TRUE(Manager().HookInstalled());
    EXPECT_TRUE(Manager().Enabled());
    EXPECT_EQ(Manager().Started(), 1) << "a main-form skin data switched on starts the manager";
    test::Pump(400);
    EXPECT_TRUE(Manager().FindSkinForm(form->Handle())) << "SkinAll ran from the timer";
    EXPECT_EQ(changed, 1);

    journal.calls.clear();
    // ApplySkin reloads at once and queues a Refresh. The Refresh then adds one more reload and a
    // repaint, and OnSkinChanged runs a second time.
    data->ApplySkin();
    EXPECT_EQ(journal.calls, (Log{"reload QmForm"})) << "at once, then a Refresh is queued";
    test::Pump(400);
    EXPECT_EQ(journal.calls, (Log{"reload QmForm", "reload QmForm", "repaint QmForm"}));
    EXPECT_EQ(changed, 2);

    journal.calls.clear();
    // Switching off queues an unskin. Once it runs, the manager is disabled and OnSkinChanged has
    // run three times.
    data->SetActive(false);
    test::Pump(400);
    EXPECT_EQ(journal.calls, (Log{"unskin QmForm"}));
    EXPECT_FALSE(Manager().Enabled());
    EXPECT_EQ(changed, 3);
    data.reset();
    EXPECT_TRUE(Manager().SkinDatas().empty()) << "a freed skin data leaves the manager";
}

} // namespace
} // namespace qm
