// Which control skin a child gets: by the class-name map, by the framework
// class, and for plain windows by window class and style.
#include <gtest/gtest.h>

#include <cstdint>

#include "skin/controls/control_choice.h"
#include "skin/skin_data.h"

namespace qm {
namespace {

// kAll is the default control set wrapped as a mask, so rows using it have every kind that the
// defaults enable switched on.
constexpr SkinControlsMask kAll{kDefaultSkinControls};

// Without(member) is the default mask with Bit(member) cleared. Rows use it to show that turning
// off just one kind sends that control back to SkinClass::None.
SkinControlsMask Without(int member) { return {kDefaultSkinControls & ~Bit(member)}; }

// The style column holds raw Win32 style bits. For Button the type sits in the low four bits: 0x26
// is BS_AUTO3STATE (6) plus BS_LEFTTEXT (0x20) and still gives CheckBox. BS_BITMAP (0x80) is left
// alone even though its type bits are those of a push button. WS_TABSTOP (0x10000) turns the skin
// off for a size grip and a dialog child. Class names match in any case: "Button", "BUTTON" and
// "button" all work.
TEST(ControlChoice, ForeignWindowsByClassAndStyle) {
    struct Row {
        const char* context;
        const char* className;
        uint32_t style;
        // hasChild only decides the ComboBoxEx32 rows: the extended combo is skinned only when it
        // has a child.
        bool hasChild;
        SkinControlsMask controls;
        SkinClass expected;
    } const rows[] = {
        {"push button", "Button", 0x0 /* BS_PUSHBUTTON */, false, kAll, SkinClass::Button},
        {"default push button", "BUTTON", 0x1, false, kAll, SkinClass::Button},
        {"push button without xcButton", "button", 0x0, false, Without(xcButton), SkinClass::None},
        {"owner-drawn button left alone", "Button", 0xB, false, kAll, SkinClass::None},
        {"group box left alone", "Button", 0x7, false, kAll, SkinClass::None},
        {"bitmap button left alone", "Button", 0x80, false, kAll, SkinClass::None},
        {"check box", "Button", 0x2, false, kAll, SkinClass::CheckBox},
        {"auto check box", "Button", 0x3, false, kAll, SkinClass::CheckBox},
        {"three-state", "Button", 0x5, false, kAll, SkinClass::CheckBox},
        {"auto three-state with BS_LEFTTEXT", "Button", 0x26, false, kAll, SkinClass::CheckBox},
        {"check box without xcCheckBox", "Button", 0x3, false, Without(xcCheckBox), SkinClass::None},
        {"radio button", "Button", 0x4, false, kAll, SkinClass::RadioButton},
        {"auto radio button", "Button", 0x9, false, kAll, SkinClass::RadioButton},
        {"radio without xcRadioButton", "Button", 0x9, false, Without(xcRadioButton), SkinClass::None},
        {"split button is pushed", "Button", 0xC, false, kAll, SkinClass::Button},
        {"combo box", "ComboBox", 0x2 /* CBS_DROPDOWN */, false, kAll, SkinClass::Combo},
        {"simple combo box left alone", "ComboBox", 0x1, false, kAll, SkinClass::None},
        {"extended combo with its child", "ComboBoxEx32", 0x2, true, kAll, SkinClass::Combo},
        {"extended combo without a child", "ComboBoxEx32", 0x2, false, kAll, SkinClass::None},
        {"size grip", "ScrollBar", 0x10, false, kAll, SkinClass::Sizer},
        {"scroll bar that takes the focus", "ScrollBar", 0x10000, false, kAll, SkinClass::None},
        {"size box", "ScrollBar", 0x08, false, kAll, SkinClass::Sizer},
        {"a plain vertical scroll bar is no size grip", "ScrollBar", 0x1, false, kAll, SkinClass::None},
        {"size grip that takes the focus", "ScrollBar", 0x10010, false, kAll, SkinClass::None},
        {"tree view", "SysTreeView32", 0, false, kAll, SkinClass::None},
        {"dialog child", "#32770", 0, false, kAll, SkinClass::BoxH},
        {"dialog child that takes the focus", "#32770", 0x10000, false, kAll, SkinClass::None},
        {"tab control", "SysTabControl32", 0, false, kAll, SkinClass::Tab},
        {"owner-drawn tabs", "SysTabControl32", 0x2000, false, kAll, SkinClass::None},
        {"button-style tabs", "SysTabControl32", 0x100, false, kAll, SkinClass::TabBtn},
        {"tabs without xcTab", "SysTabControl32", 0, false, Without(xcTab), SkinClass::None},
        {"header", "SysHeader32", 0, false, kAll, SkinClass::Header},
        {"date-time picker", "SysDateTimePick32", 0, false, kAll, SkinClass::DateTime},
        {"date-time picker without xcCombo", "SysDateTimePick32", 0, false, Without(xcCombo), SkinClass::None},
        {"tool bar", "ToolbarWindow32", 0, false, kAll, SkinClass::BoxH},
        {"edit", "Edit", 0, false, kAll, SkinClass::Edit},
        {"edit without xcEdit", "Edit", 0, false, Without(xcEdit), SkinClass::None},
        {"static", "Static", 0, false, kAll, SkinClass::None},
    };
    // Only the skin field is compared here; the other SkinChoice flags are checked in the next
    // test.
    for (const Row& r : rows)
        EXPECT_EQ(ChooseForeignWindow(r.className, r.style, r.hasChild, r.controls).skin, r.expected) << r.context;
}

// Besides the skin, a choice carries what to do next. A dialog child is walked so its controls get
// skins of their own.
TEST(ControlChoice, ForeignContainersWalkTheirChildren) {
    const SkinChoice dialog = ChooseForeignWindow("#32770", 0, false, kAll);
    EXPECT_TRUE(dialog.walkChildren);
    // An unrecognised panel class gets no skin of its own, but is still walked and given the
    // skin's colour.
    const SkinChoice panel = ChooseForeignWindow("TTntPanel.UnicodeClass", 0, false, kAll);
    EXPECT_EQ(panel.skin, SkinClass::None);
    EXPECT_TRUE(panel.walkChildren);
    EXPECT_TRUE(panel.setColour);
    // For an extended combo with a child, the skin goes on that first child, and the choice is
    // marked as an extended combo.
    const SkinChoice combo = ChooseForeignWindow("ComboBoxEx32", 0x2, true, kAll);
    EXPECT_TRUE(combo.onFirstChild);
    EXPECT_TRUE(combo.extendedCombo);
}

// ChooseByMapKind works from the kind string of the class-name map, and matches kinds in any
// letter case ("CheckBox"). "container", "nil" and unknown kinds give None. Some kinds are gated
// by a control bit other than their name: checkgroup needs xcPanel, trackbar needs xcButton, and
// speedbutton needs xcSpeedButton.
TEST(ControlChoice, MapKinds) {
    struct Row {
        const char* context;
        const char* kind;
        SkinControlsMask controls;
        SkinClass expected;
    } const rows[] = {
        {"button", "button", kAll, SkinClass::Button},
        {"button without xcButton", "button", Without(xcButton), SkinClass::None},
        {"bit button", "bitbtn", kAll, SkinClass::BitButton},
        {"png bit button", "pngbitbtn", kAll, SkinClass::BitButton},
        {"png speed button", "pngspeedbutton", kAll, SkinClass::SpeedButton},
        {"menu button", "menubtn", kAll, SkinClass::MenuButton},
        {"speed button needs xcSpeedButton", "speedbutton", Without(xcSpeedButton), SkinClass::None},
        {"speed button", "speedbutton", kAll, SkinClass::SpeedButton},
        {"check box", "checkbox", kAll, SkinClass::CheckBox},
        {"radio button", "radiobutton", kAll, SkinClass::RadioButton},
        {"group box", "groupbox", kAll, SkinClass::GroupBox},
        {"group box without xcGroupBox", "groupbox", Without(xcGroupBox), SkinClass::None},
        {"radio group", "radiogroup", kAll, SkinClass::RadioGroup},
        {"check group needs xcPanel", "checkgroup", Without(xcPanel), SkinClass::None},
        {"panel", "panel", kAll, SkinClass::Box},
        {"combo box", "combobox", kAll, SkinClass::Combo},
        {"date-time picker", "datetimepicker", kAll, SkinClass::DateTime},
        {"track bar needs xcButton", "trackbar", Without(xcButton), SkinClass::None},
        {"progress", "progress", kAll, SkinClass::Progress},
        {"scroll bar", "scrollbar", kAll, SkinClass::Scrollbar},
        {"container", "container", kAll, SkinClass::None},
        {"nil", "nil", kAll, SkinClass::None},
        {"unknown", "gizmo", kAll, SkinClass::None},
        {"letter case", "CheckBox", kAll, SkinClass::CheckBox},
    };
    // The third argument is true here; the "tab" rows below show that it says whether the skin has
    // a Tabs image.
    for (const Row& r : rows) EXPECT_EQ(ChooseByMapKind(r.kind, r.controls, true).skin, r.expected) << r.context;
}

// Map kinds also set flags. A panel is drawn transparent and coloured, a container is walked for
// its children, and only the "png" button kinds set pngGlyph.
TEST(ControlChoice, MapKindSettings) {
    const SkinChoice panel = ChooseByMapKind("panel", kAll, true);
    EXPECT_TRUE(panel.setTransparent);
    EXPECT_TRUE(panel.setColour);
    EXPECT_TRUE(ChooseByMapKind("container", kAll, true).walkChildren);
    EXPECT_TRUE(ChooseByMapKind("pngbitbtn", kAll, true).pngGlyph);
    EXPECT_FALSE(ChooseByMapKind("bitbtn", kAll, true).pngGlyph);
    // Without a Tabs image "tab" yields None, so the same map entry can skin a tab control under
    // one skin and leave it alone under another.
    EXPECT_EQ(ChooseByMapKind("tab", kAll, false).skin, SkinClass::None) << "a skin without a Tabs image";
    EXPECT_EQ(ChooseByMapKind("tab", kAll, true).skin, SkinClass::Tab);
    // "advpagecontrol" gives variant 4 and sets the colour, the same variant the framework class
    // TPicturePageControl gets below.
    const SkinChoice page = ChooseByMapKind("advpagecontrol", kAll, true);
    EXPECT_EQ(page.variant, 4);
    EXPECT_TRUE(page.setColour);
    // The extra arguments are a map entry and a kind value. A "bitbtn" turns into MenuButton only
    // when the entry is "TcxButton=bitbtn" and the kind is "cxbkDropDownButton". Another kind, or
    // another class in the entry, keeps BitButton.
    EXPECT_EQ(ChooseByMapKind("bitbtn", kAll, true, "TcxButton=bitbtn", "cxbkDropDownButton").skin,
              SkinClass::MenuButton);
    EXPECT_EQ(ChooseByMapKind("bitbtn", kAll, true, "TcxButton=bitbtn", "cxbkStandard").skin, SkinClass::BitButton);
    EXPECT_EQ(ChooseByMapKind("bitbtn", kAll, true, "TOtherButton=bitbtn", "cxbkDropDownButton").skin,
              SkinClass::BitButton);
}

// ChooseByOwnClass works from the framework class name, and each class is gated by its own control
// bit. TMenuButton and TMediaPlayer need xcButton, TCheckListBox needs xcScrollbar, and all the
// tab classes need xcTab. Some classes map to another control's skin: TMemo gets Edit and TListBox
// gets Scrollbar. TLabel gets no skin.
TEST(ControlChoice, FrameworkClasses) {
    struct Row {
        const char* context;
        const char* className;
        SkinControlsMask controls;
        SkinClass expected;
    } const rows[] = {
        {"button", "TButton", kAll, SkinClass::Button},
        {"button without xcButton", "TButton", Without(xcButton), SkinClass::None},
        {"bit button", "TBitBtn", kAll, SkinClass::BitButton},
        {"speed button", "TSpeedButton", kAll, SkinClass::SpeedButton},
        {"menu button", "TMenuButton", kAll, SkinClass::MenuButton},
        {"scroll-bar control", "TScrollBar", kAll, SkinClass::Scrollbar},
        {"scroll-bar control without xcScrollbar", "TScrollBar", Without(xcScrollbar), SkinClass::None},
        {"menu button without xcButton", "TMenuButton", Without(xcButton), SkinClass::None},
        {"check box", "TCheckBox", kAll, SkinClass::CheckBox},
        {"radio button", "TRadioButton", kAll, SkinClass::RadioButton},
        {"group box", "TGroupBox", kAll, SkinClass::GroupBox},
        {"radio group", "TRadioGroup", kAll, SkinClass::RadioGroup},
        {"panel", "TPanel", kAll, SkinClass::Box},
        {"panel without xcPanel", "TPanel", Without(xcPanel), SkinClass::None},
        {"label", "TLabel", kAll, SkinClass::None},
        {"status bar", "TStatusBar", kAll, SkinClass::StatusBar},
        {"status bar without xcStatusBar", "TStatusBar", Without(xcStatusBar), SkinClass::None},
        {"memo", "TMemo", kAll, SkinClass::Edit},
        {"progress bar", "TProgressBar", kAll, SkinClass::Progress},
        {"track bar", "TTrackBar", kAll, SkinClass::TrackBar},
        {"track bar without xcTrackBar", "TTrackBar", Without(xcTrackBar), SkinClass::None},
        {"page control", "TPageControl", kAll, SkinClass::Tab},
        {"tab control", "TTabControl", kAll, SkinClass::Tab},
        {"tab sheet", "TTabSheet", kAll, SkinClass::TabSheet},
        {"page control without xcTab", "TPageControl", Without(xcTab), SkinClass::None},
        {"header", "THeaderControl", kAll, SkinClass::Header},
        {"date-time picker", "TDateTimePicker", kAll, SkinClass::DateTime},
        {"tool bar", "TToolBar", kAll, SkinClass::ToolBar},
        {"tab set", "TTabSet", kAll, SkinClass::Tab31},
        {"tab set without xcTab", "TTabSet", Without(xcTab), SkinClass::None},
        {"tool bar without xcToolbar", "TToolBar", Without(xcToolbar), SkinClass::None},
        {"list box", "TListBox", kAll, SkinClass::Scrollbar},
        {"check list box", "TCheckListBox", kAll, SkinClass::CheckList},
        {"check list box without xcScrollbar", "TCheckListBox", Without(xcScrollbar), SkinClass::None},
        {"media player", "TMediaPlayer", kAll, SkinClass::MediaPlayer},
        {"media player without xcButton", "TMediaPlayer", Without(xcButton), SkinClass::None},
        {"picture page control", "TPicturePageControl", kAll, SkinClass::AdvPage},
        {"picture page control without xcTab", "TPicturePageControl", Without(xcTab), SkinClass::None},
    };
    for (const Row& r : rows) EXPECT_EQ(ChooseByOwnClass(r.className, r.controls).skin, r.expected) << r.context;
    // A panel and a tab sheet are both walked and coloured, so the controls placed on them get
    // skins too.
    const SkinChoice panel = ChooseByOwnClass("TPanel", kAll);
    EXPECT_TRUE(panel.walkChildren);
    EXPECT_TRUE(panel.setColour);
    EXPECT_TRUE(ChooseByOwnClass("TPageControl", kAll).walkChildren) << "the sheets are skinned too";
    const SkinChoice sheet = ChooseByOwnClass("TTabSheet", kAll);
    EXPECT_TRUE(sheet.walkChildren);
    EXPECT_TRUE(sheet.setColour);
    // The track bar is set transparent so the skin's background shows around its channel and
    // thumb.
    EXPECT_TRUE(ChooseByOwnClass("TTrackBar", kAll).setTransparent);
    const SkinChoice pictures = ChooseByOwnClass("TPicturePageControl", kAll);
    EXPECT_EQ(pictures.variant, 4);
    EXPECT_TRUE(pictures.setColour);
}

// ChooseEmbeddedChild picks for a child inside a scroller. A child with its own scroll bars, or a
// memo, gets Scrollbar; anything else, even a TScrollBar, gets ScControl. "TRichMEMOEx" shows that
// a mixed-case memo class from another library still counts.
TEST(ControlChoice, EmbeddedScrollerChildren) {
    struct Row {
        const char* context;
        const char* className;
        bool hasScrollBars;
        SkinClass expected;
    } const rows[] = {
        {"a scroll-bar control", "TScrollBar", false, SkinClass::ScControl},
        {"a list with its own bars", "TListBox", true, SkinClass::Scrollbar},
        {"a memo without bars", "TMemo", false, SkinClass::Scrollbar},
        {"a memo of another library, any case", "TRichMEMOEx", false, SkinClass::Scrollbar},
        {"a plain child", "TPanel", false, SkinClass::ScControl},
    };
    for (const Row& r : rows) EXPECT_EQ(ChooseEmbeddedChild(r.className, r.hasScrollBars).skin, r.expected) << r.context;
}

// ChooseGroupItem skins a group's items. The stock TRadioButton and TCheckBox keep their own skins
// with variant 0. The "TRz" add-on items become ObjImage, with variant 2 for radio and 1 for
// check, and their class names match in any case.
TEST(ControlChoice, GroupItems) {
    struct Row {
        const char* context;
        const char* className;
        bool radioGroup;
        SkinClass expected;
        int variant;
    } const rows[] = {
        {"a radio group's radio button", "TRadioButton", true, SkinClass::RadioButton, 0},
        {"a check group's check box", "TCheckBox", false, SkinClass::CheckBox, 0},
        {"an add-on radio item", "TRzRadioButton", true, SkinClass::ObjImage, 2},
        {"an add-on check item", "TRzCheckBox", false, SkinClass::ObjImage, 1},
        {"any case", "trzcheckbox", false, SkinClass::ObjImage, 1},
    };
    // Both the skin and the variant are checked, since the add-on rows differ only by variant.
    for (const Row& r : rows) {
        const SkinChoice c = ChooseGroupItem(r.className, r.radioGroup);
        EXPECT_EQ(c.skin, r.expected) << r.context;
        EXPECT_EQ(c.variant, r.variant) << r.context;
    }
}

// Only the group classes listed as true pass the disable tag on to their items; a plain TGroupBox
// does not.
TEST(ControlChoice, DisableTagSpreads) {
    EXPECT_TRUE(SpreadsDisableTag("TRadioGroup"));
    EXPECT_TRUE(SpreadsDisableTag("TRzCheckGroup"));
    EXPECT_FALSE(SpreadsDisableTag("TGroupBox"));
}

} // namespace
} // namespace qm
