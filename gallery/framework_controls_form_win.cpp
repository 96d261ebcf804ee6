// One page per family of framework controls, each control in the states a
// skin draws differently.
#include <string>

#include "framework/button_win.h"
#include "framework/check_controls_win.h"
#include "framework/combo_box_ex_win.h"
#include "framework/date_time_picker_win.h"
#include "framework/edit_win.h"
#include "framework/glyph_buttons_win.h"
#include "framework/header_control_win.h"
#include "framework/list_controls_win.h"
#include "framework/list_view_win.h"
#include "framework/media_player_win.h"
#include "framework/picture_page_control_win.h"
#include "framework/progress_bar_win.h"
#include "framework/radio_group_win.h"
#include "framework/range_controls_win.h"
#include "framework/scroll_box_win.h"
#include "framework/speed_button_win.h"
#include "framework/status_bar_win.h"
#include "framework/tab_controls_win.h"
#include "framework/tab_set_win.h"
#include "framework/tool_bar_win.h"
#include "gallery/controls_forms_win.h"
#include "gallery/gallery_glyphs_win.h"
#include "gallery/page_placement_win.h"
#include "gallery/states_page_win.h"

namespace qm {
namespace {

// A combo box whose button stands at the left, as in right-to-left layouts.
class TLeftButtonComboBox : public TComboBox {
public:
    using TComboBox::TComboBox;

protected:
    void CreateParamsFor(CreateParams& p) override {
        // The base parameters come first, so the combo box keeps its own class and styles, and the
        // extended style is added on top.
        TComboBox::CreateParamsFor(p);
        p.exStyle |= WS_EX_LEFTSCROLLBAR;
    }
};

// More than a drop-down shows at once: the open lists scroll.
StringVector Fruit() {
    StringVector lines = {"Apple", "Banana", "Cherry", "Damson", "Elderberry", "Fig", "Grape", "Hazelnut",
                          "Kiwi",  "Lemon",  "Mango"};
    // The 11 names plus 30 baskets give 41 lines, more than an open list shows.
    for (int i = 1; i <= 30; ++i) lines.push_back("Basket " + std::to_string(i));
    return lines;
}

void FillButtonsPage(TTabSheet* page) {
    const char* states[] = {"Normal", "Disabled", "Default"};
    // Row i lies at y 8 + 30i, so the third row is at 68. Index 1 is the disabled row and index 2
    // the default one.
    for (int i = 0; i < 3; ++i) {
        auto* b = Place<TButton>(page, 8, 8 + i * 30);
        b->SetCaption(states[i]);
        b->SetEnabled(i != 1);
        b->SetDefault(i == 2);
        auto* bit = Place<TBitBtn>(page, 92, 8 + i * 30);
        bit->SetCaption(std::string("Bit ") + states[i]);
        bit->SetEnabled(i != 1);
    }
    auto* menuButton = Place<TMenuButton>(page, 176, 8, 90, 25);
    menuButton->SetCaption("Menu button");
    for (int i = 0; i < 3; ++i) {
        // The three speed buttons are 26 pixels apart in group 1. The first starts down and the
        // third is flat.
        auto* speed = Place<TSpeedButton>(page, 176 + i * 26, 40);
        speed->SetCaption(std::to_string(i + 1));
        speed->SetGroupIndex(1);
        speed->SetFlat(i == 2);
        if (i == 0) speed->SetDown(true);
    }
    struct CheckPlan {
        const char* caption;
        TCheckBoxState state;
        bool enabled;
        bool leftText;
    };
    const CheckPlan checks[] = {
        {"Unchecked", cbUnchecked, true, false}, {"Checked", cbChecked, true, false},
        {"Grayed", cbGrayed, true, false},       {"Disabled checked", cbChecked, false, false},
        {"Text on the left", cbChecked, true, true},
    };
    // Rows are 20 pixels apart from y 104, so the fifth box is at 184.
    for (int i = 0; i < 5; ++i) {
        auto* box = Place<TCheckBox>(page, 8, 104 + i * 20, 130, 17);
        box->SetCaption(checks[i].caption);
        // Only the grayed plan allows the third state, and it is allowed before SetState asks for
        // it.
        box->SetAllowGrayed(checks[i].state == cbGrayed);
        box->SetState(checks[i].state);
        box->SetEnabled(checks[i].enabled);
        if (checks[i].leftText) box->SetAlignment(taLeftJustify);
    }
    auto* group = Place<TGroupBox>(page, 150, 100, 120, 90);
    group->SetCaption("Radio buttons");
    const char* radios[] = {"First", "Second", "Disabled"};
    for (int i = 0; i < 3; ++i) {
        // Made with the page's owner and parented to the group box, so their bounds count from the
        // group and not the page.
        auto* radio = new TRadioButton(page->Owner());
        radio->SetBounds(8, 18 + i * 22, 100, 17);
        radio->SetCaption(radios[i]);
        radio->SetParent(group);
        radio->SetChecked(i == 0);
        radio->SetEnabled(i != 2);
    }
    auto* radioGroup = Place<TRadioGroup>(page, 280, 100, 110, 90);
    radioGroup->SetCaption("Radio group");
    radioGroup->Items().SetLines({"Small", "Medium", "Large"});
    // Index 1 selects "Medium".
    radioGroup->SetItemIndex(1);
}

void FillListsPage(TTabSheet* page) {
    const TComboBoxStyle styles[] = {csDropDown, csDropDownList, csSimple};
    for (int i = 0; i < 3; ++i) {
        // The csSimple combo is 80 high because its list is always shown; the drop-down ones are
        // 21.
        auto* combo = Place<TComboBox>(page, 8 + i * 128, 8, 120, i == 2 ? 80 : 21);
        combo->SetStyle(styles[i]);
        combo->Items().SetLines(Fruit());
        // Combo i selects item i: Apple, Banana, then Cherry.
        combo->SetItemIndex(i);
    }
    // The button at the left, a disabled one and an extended one.
    auto* left = Place<TLeftButtonComboBox>(page, 8, 40, 120, 21);
    left->SetStyle(csDropDownList);
    auto* disabled = Place<TComboBox>(page, 136, 40, 120, 21);
    disabled->SetStyle(csDropDownList);
    disabled->SetEnabled(false);
    auto* extended = Place<TComboBoxEx>(page, 8, 68, 248, 120);
    // The three share one loop through their TListControl base; item 3 is "Damson".
    for (TListControl* combo : {static_cast<TListControl*>(left), static_cast<TListControl*>(disabled),
                                static_cast<TListControl*>(extended)}) {
        combo->Items().SetLines(Fruit());
        combo->SetItemIndex(3);
    }
    auto* list = Place<TListBox>(page, 8, 96, 120, 100);
    StringVector lines;
    // Forty lines are more than the 100-pixel list shows, so it scrolls; the memo reuses the same
    // lines.
    for (int i = 1; i <= 40; ++i) lines.push_back("Line " + std::to_string(i));
    list->Items().SetLines(lines);
    auto* checks = Place<TCheckListBox>(page, 136, 96, 120, 100);
    checks->Items().SetLines({"Spelling", "Grammar", "Hyphens", "Quotes", "Accents"});
    checks->SetChecked(1, true);
    checks->SetState(2, cbGrayed);
    // Item 3 is disabled and unchecked, while item 4 is disabled yet checked, so both disabled
    // looks appear.
    checks->SetItemEnabled(3, false);
    checks->SetState(4, cbChecked);
    checks->SetItemEnabled(4, false);
    auto* memo = Place<TMemo>(page, 264, 96, 128, 100);
    memo->SetScrollBars(ssBoth);
    // With wrapping off, long lines keep the horizontal bar in use.
    memo->SetWordWrap(false);
    memo->Lines().SetLines(lines);
}

void FillRangesPage(TTabSheet* page) {
    auto* horizontal = Place<TScrollBar>(page, 8, 8, 200, 0);
    horizontal->SetPageSize(20);
    horizontal->SetPosition(30);
    auto* vertical = Place<TScrollBar>(page, 216, 8);
    vertical->SetKind(sbVertical);
    vertical->SetHeight(120);
    auto* disabled = Place<TScrollBar>(page, 8, 32, 200, 0);
    disabled->SetEnabled(false);
    auto* track = Place<TTrackBar>(page, 8, 56, 200, 40);
    track->SetPosition(3);
    auto* trackVertical = Place<TTrackBar>(page, 240, 8);
    trackVertical->SetOrientation(trVertical);  // turns the bar: the size follows
    trackVertical->SetBounds(240, 8, 40, 120);
    auto* edit = Place<TEdit>(page, 8, 104, 60, 21);
    edit->SetText("5");
    // The up-down starts at x 68, the right edge of the edit (8 + 60), so the two sit side by
    // side.
    Place<TUpDown>(page, 68, 104, 17, 21);
    auto* upDown = Place<TUpDown>(page, 96, 104, 34, 21);
    upDown->SetOrientation(udHorizontal);
    for (int i = 0; i < 2; ++i) {
        auto* progress = Place<TProgressBar>(page, 8, 136 + i * 24, 200, 16);
        // Positions 40 and 70; only the second bar is smooth.
        progress->SetPosition(40 + i * 30);
        progress->SetSmooth(i == 1);
    }
    Place<TDateTimePicker>(page, 8, 188, 150, 21);
    auto* time = Place<TDateTimePicker>(page, 166, 188, 110, 21);
    time->SetKind(dtkTime);
}

void FillBarsPage(TTabSheet* page) {
    auto* tools = Place<TToolBar>(page, 0, 0);
    // The tool bar's constructor aligns it to the top. alNone lets the bounds below hold instead.
    tools->SetAlign(alNone);
    tools->SetBounds(0, 0, 300, 29);
    // With captions on, buttons size to their text and the separator's "-" caption is never added.
    tools->SetShowCaptions(true);
    const char* captions[] = {"New", "Open", "-", "Bold", "Disabled"};
    for (int i = 0; i < 5; ++i) {
        // Owned by the page's owner, which frees them. Their setters run while bar_ is still null,
        // so only SetToolBar's InsertButton rebuilds the bar.
        auto* b = new TToolButton(page->Owner());
        b->SetCaption(captions[i]);
        // Index 2 is a separator, index 3 a check button and the rest plain buttons; index 4 is
        // disabled.
        b->SetStyle(i == 2 ? tbsSeparator : i == 3 ? tbsCheck : tbsButton);
        b->SetEnabled(i != 4);
        b->SetToolBar(tools);
    }
    auto* header = Place<THeaderControl>(page, 8, 36, 300, 20);
    for (const char* text : {"Name", "Size", "Modified"}) {
        // Add returns the base item, which is cast to the section type here.
        auto& s = static_cast<THeaderSection&>(header->Sections().Add());
        s.SetText(text);
        s.SetWidth(100);
    }
    header->SectionsChanged();
    auto* view = Place<TListView>(page, 8, 60, 190, 80);
    view->SetViewStyle(vsReport);
    for (const char* caption : {"File", "Size"}) static_cast<TListColumn&>(view->Columns().Add()).SetCaption(caption);
    // More rows than the view shows: its vertical scroll bar is in use.
    view->Items().SetLines({"readme.txt\t2 KB", "setup.exe\t1.2 MB", "notes.doc\t14 KB", "licence.txt\t3 KB",
                            "skin.ini\t9 KB", "update.log\t1 KB", "history.txt\t6 KB", "icons.res\t40 KB"});
    auto* tabs = Place<TTabControl>(page, 206, 60, 186, 80);
    tabs->Tabs().SetLines({"One", "Two", "Three"});
    auto* tabSet = Place<TTabSet>(page, 8, 146, 190, 21);
    tabSet->Tabs().SetLines({"Sheet1", "Sheet2", "Sheet3"});
    // Index 0 selects "Sheet1".
    tabSet->SetTabIndex(0);
    Place<TMediaPlayer>(page, 206, 146, 186, 26);
    auto* box = Place<TScrollBox>(page, 8, 176, 190, 44);
    auto* hidden = new TCheckBox(page->Owner());
    // At y 60 inside a box 44 high, the check box starts below the visible area, so the box must
    // scroll to show it.
    hidden->SetBounds(8, 60, 200, 17);
    hidden->SetCaption("Scrolled into view");
    hidden->SetParent(box);
    auto* status = Place<TStatusBar>(page, 0, 0);
    for (const char* text : {"Ready", "Line 1", "Insert"}) {
        auto& p = static_cast<TStatusPanel&>(status->Panels().Add());
        p.SetText(text);
        p.SetWidth(90);
    }
    status->PanelsChanged();
}

// The kinds another library's controls would bring: tabs painted from
// pictures, an embedded scroller's bars, a media player with buttons off.
void FillMorePage(TTabSheet* page) {
    auto* pictures = Place<TPicturePageControl>(page, 8, 8, 200, 100);
    for (const char* caption : {"Photos", "Sketches", "Scans"}) {
        auto* sheet = new TTabSheet(page->Owner());
        sheet->SetCaption(caption);
        // Sheets join the picture page control through SetPageControl rather than as plain
        // children.
        sheet->SetPageControl(pictures);
    }
    pictures->SetTabIndex(0);
    auto* scroller = Place<TEmbeddedScroller>(page, 216, 8, 176, 100);
    scroller->SetCaption("");
    auto* bar = new TScrollBar(page->Owner());
    bar->SetKind(sbVertical);
    // The bar spans x 8 to 25, leaving a gap before the memo at 32.
    bar->SetBounds(8, 8, 17, 84);
    bar->SetParent(scroller);
    auto* memo = new TMemo(page->Owner());
    memo->SetBounds(32, 8, 136, 84);
    memo->SetScrollBars(ssVertical);
    StringVector lines;
    for (int i = 1; i <= 20; ++i) lines.push_back("Note " + std::to_string(i));
    memo->Lines().SetLines(lines);
    memo->SetParent(scroller);
    auto* player = Place<TMediaPlayer>(page, 8, 116, 240, 28);
    // Every button shows except record and eject. Four are enabled, and only play is colored.
    player->SetVisibleButtons(kAllMediaButtons & ~((1u << btRecord) | (1u << btEject)));
    player->SetEnabledButtons((1u << btPlay) | (1u << btPause) | (1u << btNext) | (1u << btPrev));
    player->SetColoredButtons(1u << btPlay);
    // Bit buttons whose pictures come from an image list, enabled and disabled.
    TImageList* glyphs = MakeGalleryGlyphs(page->Owner());
    for (int i = 0; i < 2; ++i) {
        auto* button = Place<TBitBtn>(page, 256 + i * 70, 116, 64, 28);
        button->SetCaption(i == 0 ? "Open" : "Cut");
        button->SetImages(glyphs);
        button->SetImageIndex(i == 0 ? ggOpen : ggCut);
        // Only the first button, "Open", is enabled, so both looks appear.
        button->SetEnabled(i == 0);
    }
}

} // namespace

const ClassInfo& TEmbeddedScroller::StaticClassInfo() {
    static const ClassInfo info("TEmbeddedScroller", &TPanel::StaticClassInfo(),
                                [](TComponent* o) { return new TEmbeddedScroller(o); });
    return info;
}

const ClassInfo& TFrameworkControlsForm::StaticClassInfo() {
    static const ClassInfo info("TFrameworkControlsForm", &TForm::StaticClassInfo());
    return info;
}

TFrameworkControlsForm::TFrameworkControlsForm(TComponent* owner) : TForm(owner) {
    SetCaption("Framework controls");
    SetPosition(poDesigned);
    // Moves the form to 140, 100 while keeping its current size; the client size is then set to
    // 416 by 280.
    SetBounds(140, 100, Width(), Height());
    SetClientWidth(416);
    SetClientHeight(280);
    // caFree has the form freed when it closes.
    OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    // Owned by the form and filling its client area, the page control holds one sheet for each
    // page built below.
    auto* pages = new TPageControl(this);
    pages->SetParent(this);
    pages->SetAlign(alClient);
    FillButtonsPage(NewPage(pages, "Buttons"));
    FillListsPage(NewPage(pages, "Lists"));
    FillRangesPage(NewPage(pages, "Ranges"));
    FillBarsPage(NewPage(pages, "Bars"));
    FillStatesPage(NewPage(pages, "States"));
    FillMorePage(NewPage(pages, "More"));
    // Index 0 opens the form on the "Buttons" page.
    pages->SetTabIndex(0);
}

} // namespace qm
