// A form carrying the skin components the way the main dialog does: its
// description holds a TSkinData and a TSkinStore, and its creation handler
// loads stored skin 0 and switches skinning on. A damaged stored skin must
// leave the standard look and a working dialog.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "framework/button_win.h"
#include "framework/form_win.h"
#include "framework/standard_classes_win.h"
#include "skin/skin_objects_win.h"
#include "skin/skin_store.h"
#include "tests/win/skin/skin_test_support_win.h"
#include "tests/win/support/window_test_support_win.h"

namespace qm {
namespace {

class TSkinTestForm : public TForm {
    QM_CLASS_INFO
public:
    explicit TSkinTestForm(TComponent* owner) : TForm(owner) {
        PublishMethod<TObject*>("OnCreate", [this](TObject*) {
            auto* data = Find<TSkinData>("SkinData1");
            auto* store = Find<TSkinStore>("SkinStore1");
            data->LoadFromStore(*store, 0);
            if (!data->Active()) data->SetActive(true);
        });
        PublishMethod<TObject*>("OnButtonClick", [this](TObject*) { ++clicks; });
    }
    int clicks = 0;
};

const ClassInfo& TSkinTestForm::StaticClassInfo() {
    static const ClassInfo info("TSkinTestForm", &TForm::StaticClassInfo());
    return info;
}

std::string HexOf(const std::vector<uint8_t>& bytes) {
    std::string out;
    char two[3];
    for (uint8_t b : bytes) {
        std::snprintf(two, sizeof two, "%02x", b);
        out += two;
    }
    return out;
}

std::string Description(const std::vector<uint8_t>& stored) {
    return R"(Form1: TSkinTestForm {
  Caption = "Skin test"
  BorderStyle = bsDialog
  ClientHeight = 120
  ClientWidth = 240
  OnCreate = OnCreate
  Button1: TButton {
    Left = 80
    Top = 40
    Width = 75
    Height = 25
    Caption = "Download"
    OnClick = OnButtonClick
  }
  SkinData1: TSkinData {
    Active = True
    SkinStream = #{ 00000000 }
  }
  SkinStore1: TSkinStore {
    Store = < { Name = "Stored" DataStream = #{ )" +
           HexOf(stored) + R"( } } >
  }
})";
}

class SkinForm : public testing::Test {
protected:
    void SetUp() override {
        RegisterStandardClasses();
        RegisterComponentClass(TSkinData::StaticClassInfo());
        RegisterComponentClass(TSkinStore::StaticClassInfo());
        // Count what would reach the skin manager.
        SkinHooks().activate = [this](TSkinData&, bool on) { activations.push_back(on); };
        SkinHooks().applySkin = [this](TSkinData&) { ++applied; };
    }

    std::unique_ptr<TSkinTestForm> MakeForm(const std::vector<uint8_t>& stored) {
        auto form = std::make_unique<TSkinTestForm>(nullptr);
        form->ReadFromText(Description(stored));
        return form;
    }

    test::ApplicationScope app_{"Quillmark"};
    test::SkinEngineScope engine_;
    std::vector<bool> activations;
    int applied = 0;
};

TEST_F(SkinForm, DamagedStoredSkinLeavesTheStandardLookAndAWorkingDialog) {
    std::vector<uint8_t> damaged = test::LunaMetallicSkin();
    ASSERT_GT(damaged.size(), 2000u);
    damaged.resize(1500);  // the archive's name table survives, its images do not
    auto form = MakeForm(damaged);
    auto* data = form->Find<TSkinData>("SkinData1");
    ASSERT_NE(data, nullptr);

    ASSERT_EQ(engine_.messages.size(), 1u) << "the user is told once";
    EXPECT_EQ(engine_.messages[0], "This is Older Skin File\rPlease update to new version !");
    EXPECT_TRUE(data->NotReady());
    EXPECT_TRUE(activations.empty()) << "nothing is skinned with a skin that is not ready";
    const TSkinObjects* skin = FindSkinObjects(*data);
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->Button->Bitmap.Empty());
    EXPECT_TRUE(skin->SysButtons.empty());

    // The dialog itself: shown with the platform's own frame, and its button answers.
    form->Show();
    test::Pump(100);
    HWND window = form->Handle();
    ASSERT_TRUE(IsWindowVisible(window));
    EXPECT_NE(GetWindowLongW(window, GWL_STYLE) & WS_CAPTION, 0);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(window, region), ERROR) << "no skin region on the frame";
    DeleteObject(region);
    auto* button = form->Find<TButton>("Button1");
    ASSERT_NE(button, nullptr);
    SendMessageW(button->Handle(), BM_CLICK, 0, 0);
    test::Pump(50);
    EXPECT_EQ(form->clicks, 1);
}

TEST_F(SkinForm, StoredLunaMetallicIsReadyAndSwitchedOn) {
    auto form = MakeForm(test::LunaMetallicSkin());
    auto* data = form->Find<TSkinData>("SkinData1");
    EXPECT_TRUE(engine_.messages.empty());
    EXPECT_FALSE(data->NotReady());
    EXPECT_TRUE(data->Active());
    EXPECT_EQ(applied, 1) << "the load tells the manager once";
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_TRUE(activations[0]);
    EXPECT_EQ(SkinObjects(*data).SkinName, "LunaMetallic");
    // The form's own settings adjust the skinned kinds: with the main menu on,
    // menu items are the menu bar's business.
    EXPECT_EQ(data->SkinControls() & Bit(xcMenuItem), 0u);
    EXPECT_TRUE(SkinObjects(*data).CaptionFont) << "built when the form was read";
}

// Without the recorder the user sees a real message box; it says what the
// document says and does not take the dialog with it.
TEST_F(SkinForm, TheUserSeesAMessageBox) {
    SkinHooks().showMessage = nullptr;
    InstallSkinEngine();
    SkinHooks().activate = [this](TSkinData&, bool on) { activations.push_back(on); };
    std::string shown;
    test::RunLater(300, [&shown] {
        if (HWND box = test::FindThreadDialog()) {
            shown = test::StaticText(box);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
    });
    auto form = MakeForm({1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(shown.substr(0, 23), "This is Older Skin File");
    EXPECT_NE(shown.find("Please update to new version !"), std::string::npos) << shown;
    EXPECT_TRUE(form->Find<TSkinData>("SkinData1")->NotReady());
}

} // namespace
} // namespace qm
