// MDI forms: the frame's "MDIClient", children inside it, the Window menu's
// list, arranging, and closing children the way the MDI client expects.
#include <gtest/gtest.h>

#include <string>

#include "framework/application_win.h"
#include "framework/form_win.h"
#include "framework/menus_win.h"
#include "base/text_win.h"
#include "tests/win/upgrader/windows_test_support_win.h"

namespace qm {
namespace {

class MdiForms : public testing::Test {
protected:
    void SetUp() override {
        frame_ = Application().CreateForm<TForm>();
        frame_->SetCaption("MDI frame");
        frame_->SetFormStyle(fsMDIForm);
        frame_->SetClientWidth(500);
        frame_->SetClientHeight(300);
        // The Cascade item gives the Window menu an entry of its own. The count taken before any
        // child exists is therefore not zero, and the MDI client's entries are added after it.
        menu_ = new TMainMenu(frame_);
        window_ = new TMenuItem(frame_);
        window_->SetCaption("&Window");
        menu_->Items().Add(window_);
        auto* cascade = new TMenuItem(frame_);
        cascade->SetCaption("&Cascade");
        window_->Add(cascade);
        frame_->SetMenu(menu_);
        // SetWindowMenu names the popup where the MDI client lists the open children.
        // TheWindowMenuListsTheChildren counts and reads that popup's native entries.
        frame_->SetWindowMenu(window_);
        frame_->Show();
    }

    // Makes an MDI child with no owner, so the test must delete or Close it itself. It joins the
    // application's frame only because its style is fsMDIChild; AChildWithoutAnMdiFrameIsRefused
    // shows that creating its handle fails when no MDI frame exists. Every child gets a 160 by 90
    // client area, which the first test reads back.
    TForm* NewChild(const std::string& caption, TFormBorderStyle border = bsSizeable) {
        auto* child = new TForm(nullptr);
        child->SetCaption(caption);
        child->SetFormStyle(fsMDIChild);
        child->SetBorderStyle(border);
        child->SetClientWidth(160);
        child->SetClientHeight(90);
        child->Show();
        return child;
    }

    // The fixture constructs app_ before SetUp runs, so the Application() call in SetUp uses this
    // test's application.
    test::ApplicationScope app_{"MDI test"};
    TForm* frame_ = nullptr;
    TMainMenu* menu_ = nullptr;
    TMenuItem* window_ = nullptr;
};

TEST_F(MdiForms, TheFrameHoldsAnMdiClientAndChildrenLiveInIt) {
    HWND client = frame_->ClientHandle();
    ASSERT_NE(client, nullptr);
    // The 32-character buffer holds the class name. GetClassNameW cuts a longer name short, and
    // the comparison with "MDIClient" would then fail.
    wchar_t name[32] = L"";
    GetClassNameW(client, name, 32);
    EXPECT_EQ(std::wstring(name), L"MDIClient");
    EXPECT_EQ(GetParent(client), frame_->Handle());

    TForm* first = NewChild("First");
    TForm* second = NewChild("Second");
    EXPECT_EQ(GetParent(first->Handle()), client);
    // WS_EX_MDICHILD is the extended style Windows gives a window created through the MDI client.
    EXPECT_NE(GetWindowLongW(second->Handle(), GWL_EXSTYLE) & WS_EX_MDICHILD, 0);
    EXPECT_EQ(frame_->MDIChildCount(), 2);
    EXPECT_EQ(frame_->ActiveMDIChild(), second) << "the child shown last is active";
    EXPECT_EQ(test::ClientSize(first->Handle()).cx, 160) << "a child keeps its client size";
    // Next moves activation to the following child. With two children it goes from the second,
    // which was active, back to the first.
    frame_->Next();
    EXPECT_EQ(frame_->ActiveMDIChild(), first);
    // Deleting the forms destroys their windows, and the frame's child count drops to zero.
    delete first;
    delete second;
    EXPECT_EQ(frame_->MDIChildCount(), 0);
}

TEST_F(MdiForms, TheWindowMenuListsTheChildren) {
    const int before = GetMenuItemCount(window_->Handle());
    TForm* child = NewChild("Listed child");
    // Pump processes pending messages, so the MDI client has updated the Window menu before it is
    // counted.
    test::Pump();
    const int with = GetMenuItemCount(window_->Handle());
    EXPECT_GT(with, before) << "the MDI client adds the child to the Window menu";
    bool found = false;
    // Entries are read by position. The MDI client puts a prefix before each child's caption, so
    // the caption is found as a substring rather than compared whole.
    for (int i = 0; i < with; ++i) {
        wchar_t text[64] = L"";
        GetMenuStringW(window_->Handle(), i, text, 64, MF_BYPOSITION);
        if (std::wstring(text).find(L"Listed child") != std::wstring::npos) found = true;
    }
    EXPECT_TRUE(found);
    child->Close();  // an MDI child frees itself by default
    test::Pump();
    EXPECT_EQ(frame_->MDIChildCount(), 0);
    EXPECT_EQ(GetMenuItemCount(window_->Handle()), before) << "the entry goes with the child";
}

TEST_F(MdiForms, TileAndCascadePlaceTheChildren) {
    TForm* a = NewChild("A");
    TForm* b = NewChild("B");
    // Tile(true) places the two children in a row, with equal tops and different lefts.
    // Tile(false) places them in a column, with equal lefts. Cascade offsets both coordinates.
    frame_->Tile(true);
    RECT ra, rb;
    GetWindowRect(a->Handle(), &ra);
    GetWindowRect(b->Handle(), &rb);
    EXPECT_EQ(ra.top, rb.top) << "side by side";
    EXPECT_NE(ra.left, rb.left);
    frame_->Tile(false);
    GetWindowRect(a->Handle(), &ra);
    GetWindowRect(b->Handle(), &rb);
    EXPECT_EQ(ra.left, rb.left) << "one above the other";
    frame_->Cascade();
    GetWindowRect(a->Handle(), &ra);
    GetWindowRect(b->Handle(), &rb);
    EXPECT_NE(ra.top, rb.top);
    EXPECT_NE(ra.left, rb.left);
    delete a;
    delete b;
}

// Each row names the style bits a child with that border must have and the bits it must not have.
// Every child must also keep WS_CHILD, whatever its border.
TEST_F(MdiForms, EveryBorderKindCanBeAChild) {
    struct Row { const char* context; TFormBorderStyle border; DWORD wanted; DWORD unwanted; };
    const Row rows[] = {
        {"sizeable", bsSizeable, WS_THICKFRAME | WS_CAPTION, 0},
        {"fixed", bsSingle, WS_CAPTION, WS_THICKFRAME},
        {"dialog frame", bsDialog, WS_CAPTION | DS_MODALFRAME, WS_THICKFRAME | WS_POPUP},
        {"tool window", bsToolWindow, WS_CAPTION, WS_THICKFRAME},
        {"captionless", bsNone, 0, WS_CAPTION | WS_POPUP},
    };
    for (const Row& r : rows) {
        TForm* child = NewChild(r.context, r.border);
        const auto style = static_cast<DWORD>(GetWindowLongW(child->Handle(), GWL_STYLE));
        EXPECT_EQ(style & r.wanted, r.wanted) << r.context;
        EXPECT_EQ(style & r.unwanted, 0u) << r.context;
        EXPECT_NE(style & WS_CHILD, 0u) << r.context;
        // Each child is deleted before the next row, so only one child exists at a time.
        delete child;
    }
}

TEST_F(MdiForms, AMaximizedChildCanBeClosed) {
    TForm* child = NewChild("Maximized");
    // Maximizing an MDI child puts its system buttons into the frame's menu bar. After the close,
    // the bar must be the frame's own TMainMenu again.
    ShowWindow(child->Handle(), SW_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(child->Handle()));
    child->Close();
    test::Pump();
    EXPECT_EQ(frame_->MDIChildCount(), 0);
    EXPECT_EQ(GetMenu(frame_->Handle()), menu_->Handle()) << "the frame keeps its own menu";
}

// Runs without the fixture, so the application has only a plain form and no MDI frame. The stack
// child's HandleNeeded must throw EInvalidOperation instead of creating a window.
TEST(MdiFormsWithoutFrame, AChildWithoutAnMdiFrameIsRefused) {
    test::ApplicationScope app("No frame");
    TForm* plain = Application().CreateForm<TForm>();
    plain->Show();
    TForm child(nullptr);
    child.SetFormStyle(fsMDIChild);
    EXPECT_THROW(child.HandleNeeded(), EInvalidOperation);
}

} // namespace
} // namespace qm
