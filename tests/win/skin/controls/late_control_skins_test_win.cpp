// Controls created inside a window after its skin started: the skin manager's
// creation hook hands them to the window's form skin, which gives them their
// control skins once they are whole, by the same choice as at the start.
#include <gtest/gtest.h>
#include <windows.h>

#include "framework/button_win.h"
#include "framework/check_controls_win.h"
#include "framework/radio_group_win.h"
#include "framework/static_controls_win.h"
#include "skin/manager/skin_manage_win.h"
#include "tests/win/skin/controls/control_skin_fixture_win.h"

namespace qm {
namespace {

using test::Pump;

class LateControlSkinsTest : public test::ControlSkinFixture<> {
protected:
    // Each test gets a fresh manager: frame skins installed, any earlier manager freed, the stored
    // skin data registered, the creation hook installed, and the manager marked started and
    // enabled. Windows created later then reach the form skins.
    void SetUp() override {
        ControlSkinFixture::SetUp();
        InstallFrameSkins();
        FreeSkinManager();
        TSkinManage& manager = EnsureSkinManager();
        manager.RegisterSkinData(data_);
        manager.InstallHook();
        manager.SetStarted(1);
        manager.SetEnabled(true);
    }
    void TearDown() override {
        // The manager is freed before the form skin factory is cleared and before the fixture
        // tears the form down.
        FreeSkinManager();
        RegisterFormSkinFactory(nullptr);
        ControlSkinFixture::TearDown();
    }

    // The form shown and skinned through the manager, its start run.
    TWinSkinForm* SkinnedForm() {
        MakeForm("Late", 320, 200);
        ShowForm();
        // The hook may already have added the form while it was shown. AddWindow runs only when it
        // has not.
        if (!SkinManager()->FindSkinForm(form_->Handle())) SkinManager()->AddWindow(form_->Handle());
        Pump();
        auto* skin = dynamic_cast<TWinSkinForm*>(SkinManager()->FindSkinForm(form_->Handle()));
        // fsRunning means the skin's start has run, so any later control counts as a late control.
        if (skin) EXPECT_EQ(skin->SkinState(), fsRunning);
        return skin;
    }

    bool Skinned(TWinSkinForm& skin, HWND control) {
        // Both are required: the form skin lists a control skin for the window, and the window
        // itself answers CM_SKINQUERY with 1.
        return skin.FindControlSkin(control) != nullptr && SendMessageW(control, CM_SKINQUERY, 0, 0) == 1;
    }
};

TEST_F(LateControlSkinsTest, AControlCreatedAfterTheStartIsSkinnedOnceWhole) {
    TWinSkinForm* found = SkinnedForm();
    ASSERT_NE(found, nullptr);
    TWinSkinForm& skin = *found;
    TButton* button = Add<TButton>(20, 20, 100, 30, "Late");
    HWND h = button->Handle();
    // Nothing is attached right after creation. The attachment comes from queued work, which the
    // pump below lets run.
    EXPECT_EQ(skin.FindControlSkin(h), nullptr) << "nothing is attached while the window is being made";
    Pump();
    EXPECT_TRUE(Skinned(skin, h));
}

TEST_F(LateControlSkinsTest, ALateContainersControlsAndALateGroupsItemsTakeTheirPlaceInTheChoice) {
    TWinSkinForm* found = SkinnedForm();
    ASSERT_NE(found, nullptr);
    TWinSkinForm& skin = *found;
    auto* group = Add<TGroupBox>(10, 10, 180, 100, "Group");
    // The check box is parented to the group box after the group exists, so it is a late control
    // inside a late container.
    auto* inside = new TCheckBox(form_.get());
    inside->SetBounds(10, 20, 120, 20);
    inside->SetCaption("Inside");
    inside->SetParent(group);
    auto* radios = Add<TRadioGroup>(200, 10, 110, 100, "Radios");
    // SetLines gives the radio group two child buttons. The second SetLines below adds a third.
    radios->Items().SetLines({"One", "Two"});
    Pump();
    EXPECT_TRUE(Skinned(skin, group->Handle()));
    EXPECT_TRUE(Skinned(skin, inside->Handle())) << "a check box inside a new group box";
    ASSERT_EQ(radios->ControlCount(), 2);
    for (int i = 0; i < radios->ControlCount(); ++i)
        EXPECT_TRUE(Skinned(skin, radios->Controls(i)->Handle())) << "the group's item " << i;
    // Items added to a group skinned at the start are its items too.
    radios->Items().SetLines({"One", "Two", "Three"});
    Pump();
    for (int i = 0; i < radios->ControlCount(); ++i)
        EXPECT_TRUE(Skinned(skin, radios->Controls(i)->Handle())) << "the new item " << i;
}

TEST_F(LateControlSkinsTest, AWindowMadeAnewIsSkinnedAgain) {
    TWinSkinForm* found = SkinnedForm();
    ASSERT_NE(found, nullptr);
    TWinSkinForm& skin = *found;
    auto* box = Add<TCheckBox>(20, 20, 140, 20, "Made anew");
    Pump();
    HWND before = box->Handle();
    ASSERT_TRUE(Skinned(skin, before));
    // The window handle changes, so the old handle's control skin must go and the new handle must
    // get one.
    box->SetAlignment(taLeftJustify);  // the framework makes the window anew
    HWND after = box->Handle();
    ASSERT_NE(after, before);
    Pump();
    // The dropped handle has no control skin left in the form skin's list.
    EXPECT_EQ(skin.FindControlSkin(before), nullptr);
    EXPECT_TRUE(Skinned(skin, after));
}

TEST_F(LateControlSkinsTest, AControlCreatedAndDestroyedAtOnceLeavesNothing) {
    TWinSkinForm* found = SkinnedForm();
    ASSERT_NE(found, nullptr);
    TWinSkinForm& skin = *found;
    auto* button = Add<TButton>(20, 20, 100, 30, "Gone");
    HWND h = button->Handle();
    // The button is deleted before any pump, so the queued attachment meets a handle that no
    // longer exists.
    delete button;
    Pump();
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(skin.FindControlSkin(h), nullptr);
    EXPECT_EQ(GetWindow(form_->Handle(), GW_CHILD), nullptr) << "no window of a skin was left for it";
    // The form skin goes on taking new controls.
    TButton* next = Add<TButton>(20, 20, 100, 30, "Next");
    Pump();
    EXPECT_TRUE(Skinned(skin, next->Handle()));
}

TEST_F(LateControlSkinsTest, APlainChildWindowOfAWindowWithoutFormIsSkinnedByItsClassAndStyle) {
    // The host has no form object, so the skin must choose by window class and style.
    HWND host = OpenHost(L"QmLateControlHost", WS_OVERLAPPEDWINDOW, 300, 200);
    Pump();
    // The hook may already have added the host; AddWindow runs only when it has not.
    if (!SkinManager()->FindSkinForm(host)) SkinManager()->AddWindow(host);
    Pump();
    auto* skin = dynamic_cast<TWinSkinForm*>(SkinManager()->FindSkinForm(host));
    ASSERT_NE(skin, nullptr);
    HWND push = CreateWindowExW(0, L"BUTTON", L"Push", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 100, 26, host,
                                nullptr, nullptr, nullptr);
    HWND group = CreateWindowExW(0, L"BUTTON", L"Group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 10, 50, 100, 60, host,
                                 nullptr, nullptr, nullptr);
    Pump();
    EXPECT_TRUE(Skinned(*skin, push));
    EXPECT_EQ(skin->FindControlSkin(group), nullptr) << "a group box window is left alone, as at the start";
    DestroyWindow(push);
    DestroyWindow(group);
    Pump();
    // A destroyed child's skin is removed from the list.
    EXPECT_EQ(skin->FindControlSkin(push), nullptr);
}

TEST_F(LateControlSkinsTest, NothingIsSkinnedInAWindowWithoutSkin) {
    MakeForm("Plain", 200, 100);
    form_->SetTag(99);  // never skinned
    ShowForm();
    ASSERT_EQ(SkinManager()->FindSkinForm(form_->Handle()), nullptr);
    TButton* button = Add<TButton>(10, 10, 80, 26, "Plain");
    Pump();
    // A form with tag 99 gets no form skin, so its new button gets no skin either and answers 0.
    EXPECT_EQ(SendMessageW(button->Handle(), CM_SKINQUERY, 0, 0), 0);
}

} // namespace
} // namespace qm
