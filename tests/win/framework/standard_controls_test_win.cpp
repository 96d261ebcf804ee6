// The framework's controls of every kind: made by class name as a stored
// description names them, over the right system window, with the published
// properties the skins read by name, and every setting read back from the
// description it was written to.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

#include "framework/description_io.h"
#include "framework/form_win.h"
#include "framework/radio_group_win.h"
#include "framework/standard_classes_win.h"
#include "framework/status_bar_win.h"
#include "framework/tab_controls_win.h"
#include "framework/tool_bar_win.h"

namespace qm {
namespace {

// Lowercases the system class name so the table's lowercase names match however the system spells
// them; each wide character is narrowed to one char, and a name longer than 63 characters is cut
// off.
std::string WindowClassOf(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    std::string out;
    for (const wchar_t* p = name; *p; ++p) out += static_cast<char>(towlower(*p));
    return out;
}

// Standard classes are registered once for the suite so FindClass knows every name; each test
// starts with a fresh unowned 400 by 300 form that the fixture owns and that owns the controls
// made on it.
class StandardControls : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterStandardClasses(); }
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetName("ControlsForm");
        form->SetClientWidth(400);
        form->SetClientHeight(300);
    }
    // A control of the named class, owned by the form and placed on it.
    TControl* Make(const std::string& className, const std::string& name) {
        // Returns nullptr when the name is unknown, when the class has no creation function, or
        // when what it makes is not a control; Create() is read once to test it and again to call
        // it with the form as owner.
        const ClassInfo* info = FindClass(className);
        if (!info || !info->Create()) return nullptr;
        auto* control = dynamic_cast<TControl*>(info->Create()(form.get()));
        if (!control) return nullptr;
        control->SetName(name);
        // Setting the form as parent makes the control's window, once created, a child of the
        // form's window.
        control->SetParent(form.get());
        return control;
    }
    std::unique_ptr<TForm> form;
};

TEST_F(StandardControls, EveryKindIsMadeByNameOverItsSystemWindow) {
    struct Row {
        const char* className;
        const char* windowClass;
    };
    // Window classes starting with qm are classes the framework registers itself; the others are
    // system window classes, so several framework classes share one, such as button or
    // systabcontrol32.
    const Row rows[] = {
        {"TCheckBox", "button"},          {"TRadioButton", "button"},
        {"TRadioGroup", "button"},        {"TComboBox", "combobox"},
        {"TListBox", "listbox"},          {"TCheckListBox", "listbox"},
        {"TScrollBar", "scrollbar"},      {"TTrackBar", "msctls_trackbar32"},
        {"TUpDown", "msctls_updown32"},   {"TPageControl", "systabcontrol32"},
        {"TTabSheet", "qmtabsheet"},      {"TTabControl", "systabcontrol32"},
        {"TTabSet", "qmtabset"},          {"THeaderControl", "sysheader32"},
        {"TStatusBar", "msctls_statusbar32"}, {"TListView", "syslistview32"},
        {"TDateTimePicker", "sysdatetimepick32"}, {"TToolBar", "toolbarwindow32"},
        {"TBitBtn", "button"},            {"TSpeedButton", "qmspeedbutton"},
        {"TMenuButton", "button"},        {"TMediaPlayer", "qmmediaplayer"},
        {"TScrollBox", "qmscrollbox"},
    };
    for (const Row& r : rows) {
        TControl* c = Make(r.className, std::string("c") + r.className);
        ASSERT_NE(c, nullptr) << r.className;
        EXPECT_EQ(c->ClassName(), r.className);
        // HandleNeeded creates the window on demand and returns its handle, or null if it could
        // not be made.
        ASSERT_NE(c->HandleNeeded(), nullptr) << r.className;
        EXPECT_EQ(WindowClassOf(c->Handle()), r.windowClass) << r.className;
        // FromHandle must lead from the window back to this very control, for the framework's own
        // classes and for the system ones alike.
        EXPECT_EQ(TControl::FromHandle(c->Handle()), c) << r.className;
    }
    // Tool buttons are only checked to be registered, since a description can name them even
    // though they get no window.
    EXPECT_NE(FindClass("TToolButton"), nullptr) << "tool buttons are no windows but are stored";
}

// The system ends the children with their parent, without asking the
// controls: each must still let go of its window, or a later window given the
// same handle would lead to a control that is not its own.
TEST_F(StandardControls, AWindowTheSystemDestroysIsNoLongerFoundByItsHandle) {
    TControl* own = Make("TScrollBox", "cOwnClass");
    TControl* subclassed = Make("TCheckBox", "cSystemClass");
    ASSERT_TRUE(own && subclassed);
    // The windows are created parent first, and both kinds of child are checked: one over a class
    // the framework registers, one over a system class.
    const HWND windows[] = {form->HandleNeeded(), own->HandleNeeded(), subclassed->HandleNeeded()};
    for (HWND w : windows) ASSERT_NE(TControl::FromHandle(w), nullptr);
    // The form's window is ended through the system directly, so the children go with it while
    // every control object stays alive.
    DestroyWindow(windows[0]);
    for (HWND w : windows) EXPECT_EQ(TControl::FromHandle(w), nullptr);
    // The control objects still exist; only the windows behind them are gone.
    EXPECT_FALSE(own->HandleAllocated());
    EXPECT_FALSE(subclassed->HandleAllocated());
}

// Checks the registered kind of each named property; a property renamed or given another kind
// would make a skin's lookup miss or read the wrong type, and it fails here first.
TEST_F(StandardControls, PropertiesTheSkinsReadByName) {
    struct Row {
        const char* className;
        const char* property;
        PropKind kind;
    };
    const Row rows[] = {
        {"TCheckBox", "State", PropKind::Enum},          {"TCheckBox", "Checked", PropKind::Boolean},
        {"TCheckBox", "Caption", PropKind::String},      {"TCheckBox", "Font", PropKind::Object},
        {"TCheckBox", "Alignment", PropKind::Enum},      {"TRadioButton", "Checked", PropKind::Boolean},
        {"TRadioButton", "Color", PropKind::Color},      {"TRadioGroup", "Items", PropKind::StringList},
        {"TBitBtn", "Glyph", PropKind::Object},          {"TBitBtn", "NumGlyphs", PropKind::Integer},
        {"TBitBtn", "Layout", PropKind::Enum},           {"TBitBtn", "Margin", PropKind::Integer},
        {"TBitBtn", "Spacing", PropKind::Integer},       {"TBitBtn", "Kind", PropKind::Enum},
        {"TBitBtn", "Default", PropKind::Boolean},       {"TBitBtn", "Visible", PropKind::Boolean},
        {"TSpeedButton", "Flat", PropKind::Boolean},     {"TSpeedButton", "Down", PropKind::Boolean},
        {"TSpeedButton", "Transparent", PropKind::Boolean}, {"TSpeedButton", "Enabled", PropKind::Boolean},
        {"TSpeedButton", "Glyph", PropKind::Object},     {"TMenuButton", "Glyph", PropKind::Object},
        {"TScrollBar", "Kind", PropKind::Enum},          {"TScrollBar", "PageSize", PropKind::Integer},
        {"TScrollBar", "Min", PropKind::Integer},        {"TScrollBar", "Max", PropKind::Integer},
        {"TScrollBar", "Position", PropKind::Integer},   {"TListBox", "BorderStyle", PropKind::Enum},
        {"TScrollBox", "BorderStyle", PropKind::Enum},   {"TListView", "BorderStyle", PropKind::Enum},
        {"TTrackBar", "Transparent", PropKind::Boolean}, {"TToolBar", "Flat", PropKind::Boolean},
        {"TStatusBar", "SimplePanel", PropKind::Boolean}, {"TStatusBar", "SimpleText", PropKind::String},
        {"TMediaPlayer", "VisibleButtons", PropKind::Set}, {"TMediaPlayer", "EnabledButtons", PropKind::Set},
        {"TMediaPlayer", "ColoredButtons", PropKind::Set}, {"TTabSet", "StartMargin", PropKind::Integer},
        {"TTabSet", "EndMargin", PropKind::Integer},     {"TComboBox", "Style", PropKind::Enum},
    };
    for (const Row& r : rows) {
        const ClassInfo* info = FindClass(r.className);
        ASSERT_NE(info, nullptr) << r.className;
        // FindProperty looks the property up by name in the class's registered information and
        // gives nullptr when there is none.
        const PropInfo* p = info->FindProperty(r.property);
        ASSERT_NE(p, nullptr) << r.className << "." << r.property;
        EXPECT_EQ(p->kind, r.kind) << r.className << "." << r.property;
    }
}

TEST_F(StandardControls, SettingsReadBackFromTheDescription) {
    struct Row {
        const char* className;
        const char* property;
        // Each value is one alternative of PropValue: int64_t for enums, integers and sets, or
        // bool, std::string or StringVector.
        PropValue value;
        const char* stored;  // the line the description holds
    };
    // Enums and sets are written by name: State 2 writes cbGrayed, and VisibleButtons 0x7, bits 0
    // to 2, writes [btPlay, btPause, btStop]; for lists only the opening line is matched, since
    // the items follow on their own lines.
    const Row rows[] = {
        {"TCheckBox", "State", int64_t{2}, "State = cbGrayed"},
        {"TCheckBox", "AllowGrayed", true, "AllowGrayed = True"},
        {"TCheckBox", "Alignment", int64_t{0}, "Alignment = taLeftJustify"},
        {"TRadioButton", "Checked", true, "Checked = True"},
        {"TRadioGroup", "Items", StringVector{"One", "Two"}, "Items = (\n"},
        {"TRadioGroup", "Columns", int64_t{2}, "Columns = 2"},
        {"TComboBox", "Style", int64_t{2}, "Style = csDropDownList"},
        {"TComboBox", "Items", StringVector{"a", "b"}, "Items = (\n"},
        {"TComboBox", "Text", std::string("typed"), "Text = \"typed\""},
        {"TListBox", "BorderStyle", int64_t{0}, "BorderStyle = bsNone"},
        {"TCheckListBox", "Items", StringVector{"x", "y", "z"}, "Items = (\n"},
        {"TScrollBar", "Kind", int64_t{1}, "Kind = sbVertical"},
        {"TScrollBar", "PageSize", int64_t{10}, "PageSize = 10"},
        {"TScrollBar", "Position", int64_t{40}, "Position = 40"},
        {"TScrollBar", "LargeChange", int64_t{5}, "LargeChange = 5"},
        {"TTrackBar", "Max", int64_t{20}, "Max = 20"},
        {"TTrackBar", "Orientation", int64_t{1}, "Orientation = trVertical"},
        {"TTrackBar", "TickStyle", int64_t{0}, "TickStyle = tsNone"},
        {"TUpDown", "Orientation", int64_t{0}, "Orientation = udHorizontal"},
        {"TUpDown", "Wrap", true, "Wrap = True"},
        {"TTabControl", "Tabs", StringVector{"First", "Second"}, "Tabs = (\n"},
        {"TTabControl", "TabPosition", int64_t{1}, "TabPosition = tpBottom"},
        {"TTabControl", "Style", int64_t{1}, "Style = tsButtons"},
        {"TTabSet", "Tabs", StringVector{"Sheet1", "Sheet2"}, "Tabs = (\n"},
        {"TTabSet", "StartMargin", int64_t{9}, "StartMargin = 9"},
        {"TStatusBar", "SimplePanel", true, "SimplePanel = True"},
        {"TStatusBar", "SimpleText", std::string("Ready"), "SimpleText = \"Ready\""},
        {"TStatusBar", "SizeGrip", false, "SizeGrip = False"},
        {"TListView", "ViewStyle", int64_t{3}, "ViewStyle = vsReport"},
        {"TListView", "GridLines", true, "GridLines = True"},
        {"TListView", "Items", StringVector{"one\tsub"}, "Items = (\n"},
        {"TDateTimePicker", "Kind", int64_t{1}, "Kind = dtkTime"},
        {"TDateTimePicker", "ShowCheckbox", true, "ShowCheckbox = True"},
        {"TToolBar", "Flat", false, "Flat = False"},
        {"TToolBar", "ShowCaptions", true, "ShowCaptions = True"},
        {"TBitBtn", "Layout", int64_t{2}, "Layout = blGlyphTop"},
        {"TBitBtn", "Margin", int64_t{3}, "Margin = 3"},
        {"TBitBtn", "Spacing", int64_t{-1}, "Spacing = -1"},
        {"TBitBtn", "NumGlyphs", int64_t{2}, "NumGlyphs = 2"},
        {"TBitBtn", "Kind", int64_t{1}, "Kind = bkOK"},
        {"TSpeedButton", "Flat", true, "Flat = True"},
        {"TSpeedButton", "GroupIndex", int64_t{1}, "GroupIndex = 1"},
        {"TSpeedButton", "Transparent", false, "Transparent = False"},
        {"TMenuButton", "Layout", int64_t{1}, "Layout = blGlyphRight"},
        {"TMediaPlayer", "VisibleButtons", int64_t{0x7}, "VisibleButtons = [btPlay, btPause, btStop]"},
        {"TMediaPlayer", "ColoredButtons", int64_t{0}, "ColoredButtons = []"},
        {"TScrollBox", "BorderStyle", int64_t{0}, "BorderStyle = bsNone"},
    };
    for (const Row& r : rows) {
        // Calling SetUp again gives each row a new form and destroys the last one with its
        // control, so the reused name Probe is never found twice.
        SetUp();
        const std::string context = std::string(r.className) + "." + r.property;
        TControl* c = Make(r.className, "Probe");
        ASSERT_NE(c, nullptr) << context;
        ASSERT_TRUE(SetPropValue(*c, r.property, r.value)) << context;
        // The whole form is written, with the control as one of its children, and the text is
        // printed when the expected line is absent.
        const std::string text = WriteComponent(*form);
        EXPECT_NE(text.find(r.stored), std::string::npos) << context << "\n" << text;
        TForm copy(nullptr);
        ReadComponent(copy, text);
        // The copy is filled only from the text, so finding Probe with the same class proves the
        // class name was stored and the control was made again by that name.
        auto* read = copy.Find<TControl>("Probe");
        ASSERT_NE(read, nullptr) << context;
        EXPECT_EQ(read->ClassName(), r.className) << context;
        PropValue back;
        ASSERT_TRUE(GetPropValue(*read, r.property, back)) << context;
        // Compares the whole variant, so the alternative must match, and for lists every item in
        // order.
        EXPECT_EQ(back, r.value) << context;
    }
}

// Each fresh control, on a new form, must leave out every listed line, which shows its initial
// values are treated as defaults and skipped when written.
TEST_F(StandardControls, DefaultsAreNotStored) {
    for (const char* name : {"TCheckBox", "TRadioButton", "TComboBox", "TListBox", "TCheckListBox", "TScrollBar",
                             "TTrackBar", "TUpDown", "TTabControl", "TTabSet", "THeaderControl", "TListView",
                             "TDateTimePicker", "TBitBtn", "TSpeedButton", "TMenuButton", "TMediaPlayer",
                             "TScrollBox", "TRadioGroup", "TPageControl"}) {
        SetUp();
        TControl* c = Make(name, "Fresh");
        ASSERT_NE(c, nullptr) << name;
        c->HandleNeeded();  // values read from the window must match the defaults too
        const std::string text = WriteComponent(*form);
        // Only the text from the control's own header onward is searched, so lines belonging to
        // the form before it are not counted.
        const size_t at = text.find("Fresh: ");
        ASSERT_NE(at, std::string::npos) << name;
        const std::string own = text.substr(at);
        // Lines are matched as substrings, so Position = also catches TabPosition =, and Kind =
        // catches any name ending in Kind.
        for (const char* line : {"State =", "Checked =", "ItemIndex =", "Position =", "TabIndex =", "Kind =",
                                 "Margin =", "Spacing =", "Flat =", "VisibleButtons =", "ActivePageIndex ="})
            EXPECT_EQ(own.find(line), std::string::npos) << name << " stores " << line << "\n" << own;
    }
}

// Each container is filled through its own calls and read back from the description, checking the
// parts it stores along with it.
TEST_F(StandardControls, ContainersStoreTheirParts) {
    auto* pages = static_cast<TPageControl*>(Make("TPageControl", "Pages"));
    for (const char* caption : {"General", "Advanced"}) {
        // Sheets are owned by the form but joined to the page control through SetPageControl, not
        // SetParent.
        auto* sheet = new TTabSheet(form.get());
        sheet->SetName(std::string("Sheet") + caption);
        sheet->SetCaption(caption);
        sheet->SetPageControl(pages);
    }
    // Tab index 1 selects the second sheet, Advanced; it must come back as the active page, which
    // the check below names ActivePageIndex.
    pages->SetTabIndex(1);
    auto* bar = static_cast<TToolBar*>(Make("TToolBar", "Tools"));
    // A tool button gets no window of its own and is joined to the bar through SetToolBar.
    auto* button = new TToolButton(form.get());
    button->SetName("SaveButton");
    button->SetCaption("Save");
    button->SetStyle(tbsCheck);
    button->SetToolBar(bar);
    auto* status = static_cast<TStatusBar*>(Make("TStatusBar", "Status"));
    // Add returns the new item as a base reference, which is cast here to the status panel the
    // collection holds.
    auto& panel = static_cast<TStatusPanel&>(status->Panels().Add());
    panel.SetText("Ready");
    panel.SetWidth(120);
    panel.SetBevel(pbRaised);
    auto* group = static_cast<TRadioGroup*>(Make("TRadioGroup", "Choice"));
    // The group builds its radio buttons from Items; index 1 checks the second one, No.
    group->Items().SetLines({"Yes", "No"});
    group->SetItemIndex(1);

    const std::string text = WriteComponent(*form);
    // No radio button may appear in the text: the group's buttons are made again from its Items
    // when read, as the ButtonCount of 2 below shows.
    EXPECT_EQ(text.find("TRadioButton"), std::string::npos) << "a radio group's buttons are its own\n" << text;
    TForm copy(nullptr);
    ReadComponent(copy, text);
    auto* readPages = copy.Find<TPageControl>("Pages");
    ASSERT_NE(readPages, nullptr);
    ASSERT_EQ(readPages->PageCount(), 2) << text;
    EXPECT_EQ(readPages->Pages(1)->Caption(), "Advanced");
    EXPECT_EQ(readPages->ActivePage(), readPages->Pages(1)) << "ActivePageIndex";
    auto* readBar = copy.Find<TToolBar>("Tools");
    ASSERT_NE(readBar, nullptr);
    ASSERT_EQ(readBar->ButtonCount(), 1) << text;
    EXPECT_EQ(readBar->Buttons(0)->Caption(), "Save");
    EXPECT_EQ(readBar->Buttons(0)->Style(), tbsCheck);
    auto* readStatus = copy.Find<TStatusBar>("Status");
    ASSERT_NE(readStatus, nullptr);
    ASSERT_EQ(readStatus->Panels().Count(), 1) << text;
    EXPECT_EQ(readStatus->Panel(0).Text(), "Ready");
    EXPECT_EQ(readStatus->Panel(0).Width(), 120);
    EXPECT_EQ(readStatus->Panel(0).Bevel(), pbRaised);
    auto* readGroup = copy.Find<TRadioGroup>("Choice");
    ASSERT_NE(readGroup, nullptr);
    EXPECT_EQ(readGroup->ButtonCount(), 2);
    EXPECT_EQ(readGroup->ItemIndex(), 1);
    // Shown, the read copy builds its windows from what it read.
    copy.HandleNeeded();
    // Each message asks the system window itself: the tab count, the tool bar's button count, and,
    // with wParam 0, the number of status parts.
    EXPECT_EQ(SendMessageW(readPages->Handle(), TCM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(readBar->Handle(), TB_BUTTONCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageW(readStatus->Handle(), SB_GETPARTS, 0, 0), 1);
    // ItemIndex 1 read back must check the second of the buttons the group made again.
    EXPECT_TRUE(readGroup->Buttons(1)->Checked());
}

} // namespace
} // namespace qm
