// Menus in stored descriptions: a form's main menu and a control's context
// menu are named by the form's Menu and the control's PopupMenu, the menus
// hold their items as nested objects, and writing what was read gives the
// same text again.
#include <gtest/gtest.h>

#include <string>

#include "framework/description_io.h"
#include "framework/edit_win.h"
#include "framework/exceptions.h"
#include "framework/form_win.h"
#include "framework/menus_win.h"
#include "framework/standard_classes_win.h"
#include "tests/win/upgrader/windows_test_support_win.h"

namespace qm {
namespace {

// The menus come after the form's line that names one: references are
// settled once the whole form is read.
const char* const kFormWithMenus = R"(MenuForm: TForm {
  Caption = "Menus"
  ClientHeight = 120
  ClientWidth = 200
  Menu = MainMenu1
  Edit1: TEdit {
    Left = 8
    Top = 8
    Width = 120
    Height = 21
    PopupMenu = PopupMenu1
  }
  MainMenu1: TMainMenu {
    File1: TMenuItem {
      Caption = "&File"
      Open1: TMenuItem {
        Caption = "&Open..."
        ShortCut = 16463
      }
      Line1: TMenuItem {
        Caption = "-"
      }
      Exit1: TMenuItem {
        Caption = "E&xit"
        Default = True
      }
    }
    View1: TMenuItem {
      Caption = "&View"
      Small1: TMenuItem {
        Caption = "&Small"
        RadioItem = True
        GroupIndex = 1
      }
      Large1: TMenuItem {
        Caption = "&Large"
        Checked = True
        RadioItem = True
        GroupIndex = 1
      }
    }
  }
  PopupMenu1: TPopupMenu {
    Copy1: TMenuItem {
      Caption = "&Copy"
      Enabled = False
    }
  }
}
)";

// Registers the standard classes before each test. ReadComponent can then create TEdit, TMainMenu,
// TPopupMenu and TMenuItem from the class names in the text.
class MenuDescriptions : public testing::Test {
protected:
    void SetUp() override { RegisterStandardClasses(); }
    test::ApplicationScope app_{"Menu description test"};
};

TEST_F(MenuDescriptions, AFormReadsItsMenusAndTheReferencesToThem) {
    TForm form(nullptr);
    // ReadComponent fills the form that already exists from the description text, including the
    // children nested in it.
    ReadComponent(form, kFormWithMenus);
    auto* bar = form.Find<TMainMenu>("MainMenu1");
    auto* context = form.Find<TPopupMenu>("PopupMenu1");
    auto* edit = form.Find<TEdit>("Edit1");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(context, nullptr);
    ASSERT_NE(edit, nullptr);
    // Both references must resolve to the very objects that Find returns by name.
    EXPECT_EQ(form.Menu(), bar);
    EXPECT_EQ(edit->PopupMenu(), context);

    ASSERT_EQ(bar->Items().Count(), 2);
    // Items keep their reading order, so File is index 0 and View is index 1. File's three
    // children are Open, the "-" line and Exit.
    TMenuItem& file = *bar->Items().Items(0);
    EXPECT_EQ(file.Caption(), "&File");
    ASSERT_EQ(file.Count(), 3);
    // The number stored for ShortCut must equal the value ShortCut builds from the key and the
    // Ctrl shift state.
    EXPECT_EQ(file.Items(0)->ShortCut(), ShortCut('O', scCtrl));
    EXPECT_TRUE(file.Items(1)->IsLine());
    EXPECT_TRUE(file.Items(2)->Default());
    TMenuItem& view = *bar->Items().Items(1);
    ASSERT_EQ(view.Count(), 2);
    // Small1 has no Checked line and stays unchecked. Large1 carries the check, and both are radio
    // items of group 1.
    EXPECT_FALSE(view.Items(0)->Checked());
    EXPECT_TRUE(view.Items(1)->Checked());
    EXPECT_TRUE(view.Items(1)->RadioItem());
    ASSERT_EQ(context->Items().Count(), 1);
    EXPECT_FALSE(context->Items().Items(0)->Enabled());

    // The native menu can only be compared after Show, once the form has a window.
    form.Show();
    EXPECT_EQ(GetMenu(form.Handle()), bar->Handle()) << "the window carries the menu read";
    EXPECT_EQ(GetMenuItemCount(bar->Handle()), 2);
}

TEST_F(MenuDescriptions, WritingWhatWasReadGivesTheSameTextAgain) {
    TForm first(nullptr);
    ReadComponent(first, kFormWithMenus);
    // The round trip compares against the first written text, not against kFormWithMenus. Layout
    // differences between the source text and the writer's output therefore do not matter; only a
    // second write must match the first byte for byte.
    const std::string written = WriteComponent(first);
    // Streaming the whole written text into the failure message shows what the writer produced
    // when a reference line is missing.
    EXPECT_NE(written.find("Menu = MainMenu1"), std::string::npos) << written;
    EXPECT_NE(written.find("PopupMenu = PopupMenu1"), std::string::npos) << written;
    TForm second(nullptr);
    ReadComponent(second, written);
    EXPECT_EQ(WriteComponent(second), written);
    // The second form's Menu must point to its own MainMenu1, not to the first form's.
    EXPECT_EQ(second.Menu(), second.Find<TMainMenu>("MainMenu1"));
}

// The menu and its item are built in code and given names explicitly. The writer refers to the bar
// by that name, as "Menu = Bar", and reading looks the same name up again.
TEST_F(MenuDescriptions, AMenuSetInCodeIsWrittenByName) {
    TForm form(nullptr);
    form.SetName("CodeForm");
    auto* bar = new TMainMenu(&form);
    bar->SetName("Bar");
    // The item is owned by the form and added to the bar's items, so it is written inside the
    // bar's block.
    TMenuItem* file = NewMenuItem(&form, bar->Items(), "&File");
    file->SetName("FileItem");
    form.SetMenu(bar);
    const std::string written = WriteComponent(form);
    EXPECT_NE(written.find("Menu = Bar"), std::string::npos) << written;
    TForm copy(nullptr);
    ReadComponent(copy, written);
    ASSERT_NE(copy.Menu(), nullptr);
    EXPECT_EQ(copy.Menu()->Name(), "Bar");
    ASSERT_EQ(copy.Menu()->Items().Count(), 1);
    EXPECT_EQ(copy.Menu()->Items().Items(0)->Caption(), "&File");
}

// Each row swaps one reference line of kFormWithMenus for a bad one. The cases are an unknown
// name, a menu of the wrong class in either direction, and a number where a name belongs. Each
// must make the read throw EReadError.
TEST_F(MenuDescriptions, AReferenceToNothingOrToTheWrongClassIsRefused) {
    const struct {
        const char* context;
        std::string from;
        std::string to;
    } rows[] = {
        {"an unknown name", "Menu = MainMenu1", "Menu = NoSuchMenu"},
        {"a context menu as the form's menu", "Menu = MainMenu1", "Menu = PopupMenu1"},
        {"the main menu as a context menu", "PopupMenu = PopupMenu1", "PopupMenu = MainMenu1"},
        {"a number instead of a name", "Menu = MainMenu1", "Menu = 5"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        std::string text = kFormWithMenus;
        // find returns the first occurrence: for "Menu = MainMenu1" that is the form's own line.
        // The from text must occur, because replace throws std::out_of_range at npos.
        text.replace(text.find(r.from), r.from.size(), r.to);
        // A fresh form for each row keeps a half-read form from one case out of the next.
        TForm form(nullptr);
        EXPECT_THROW(ReadComponent(form, text), EReadError);
    }
}

} // namespace
} // namespace qm
