// Which windows the skin manager skins, which skin data they get, and which
// popup menus are skinned: the tests in their order, one row per case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/manager/window_filters.h"

namespace qm {
namespace {

// Style value set only on the row that expects wfChildWindow; the other child rows set the child
// flag alone.
constexpr uint32_t kChild = 0x40000000;  // WS_CHILD

// A form of the program: every test passes.
WindowFacts ProgramForm() {
    // Every row in the first test starts from this window and changes one or two facts, so the
    // verdict it expects names the check that those facts trip.
    WindowFacts w;
    w.className = "QmForm";
    w.hasForm = true;
    w.ownModule = true;
    return w;
}

// Settings of an enabled manager with default skin data whose options hold only xoPreview unless
// the caller passes others; the preview rows use Running(0) to clear them.
WindowFilterSettings Running(unsigned options = Bit(xoPreview)) {
    WindowFilterSettings s;
    s.enabled = true;
    s.hasDefaultSkinData = true;
    s.defaultOptions = options;
    return s;
}

// One case: a label streamed into any failure message, the window's facts, the manager settings,
// and the verdict FilterWindow must return.
struct FilterRow {
    const char* context;
    WindowFacts window;
    WindowFilterSettings settings;
    WindowFilterVerdict expected;
};

// Copies the program form and lets the lambda edit the copy, so each row states only what differs
// from a window that passes.
template <class F>
WindowFacts With(F change) {
    WindowFacts w = ProgramForm();
    change(w);
    return w;
}

// The rows follow FilterWindow's order of checks: a window that fails two of them, such as a
// skinned window under a disabled manager, expects the earlier verdict, here wfNotEnabled.
TEST(WindowFilters, TheTestsInTheirOrder) {
    const FilterRow rows[] = {
        {"a form of the program", ProgramForm(), Running(), wfAccept},
        {"nothing while not enabled", ProgramForm(), WindowFilterSettings{}, wfNotEnabled},
        {"not enabled comes before everything else", With([](WindowFacts& w) { w.answersSkinQuery = true; }),
         WindowFilterSettings{}, wfNotEnabled},
        {"a window that answers the skin query", With([](WindowFacts& w) { w.answersSkinQuery = true; }), Running(),
         wfAlreadySkinned},
        {"a window already tracked", With([](WindowFacts& w) { w.tracked = true; }), Running(), wfAlreadySkinned},
        {"a child window outside a scan", With([](WindowFacts& w) {
             // A child whose parent is a program form, checked with no scan running, gives
             // wfChildWindow; the rows after it show the ways a child is still accepted.
             w.child = true;
             w.style = kChild;
             w.parentClassName = "QmForm";
         }),
         Running(), wfChildWindow},
        {"a child of an MDI client (any case)", With([](WindowFacts& w) {
             // A parent of class MDIClient lets the child through.
             w.child = true;
             w.parentClassName = "MDIClient";
         }),
         Running(), wfAccept},
        {"an MDI child", With([](WindowFacts& w) {
             // The mdiChild flag alone is enough, whatever the parent's class.
             w.child = true;
             w.mdiChild = true;
             w.parentClassName = "Other";
         }),
         Running(), wfAccept},
        {"a child window during the scan",
         With([](WindowFacts& w) {
             // A child of a program form again, this time with settings that say a scan is
             // running.
             w.child = true;
             w.parentClassName = "QmForm";
         }),
         [] {
             // An immediately called lambda builds these settings, since only scanning differs
             // from Running().
             WindowFilterSettings s = Running();
             s.scanning = true;
             return s;
         }(),
         wfAccept},
        {"a foreign window without a form", With([](WindowFacts& w) {
             // A window with neither a form nor our module is rejected as foreign, unless its
             // class is the standard dialog class, as the row after next shows.
             w.hasForm = false;
             w.ownModule = false;
             w.className = "Foreign";
         }),
         Running(), wfForeignWindow},
        {"a window of our module without a form", With([](WindowFacts& w) { w.hasForm = false; }), Running(),
         wfAccept},
        {"a standard dialog of another module", With([](WindowFacts& w) {
             // "#32770" is accepted even though it has no form and belongs to another module.
             w.hasForm = false;
             w.ownModule = false;
             w.className = "#32770";
         }),
         Running(), wfAccept},
        {"a window without area", With([](WindowFacts& w) { w.emptyRect = true; }), Running(), wfEmptyRect},
        {"an MDI child without area yet", With([](WindowFacts& w) {
             // An empty rect alone gives wfEmptyRect, but an MDI child with an empty rect is
             // accepted.
             w.emptyRect = true;
             w.mdiChild = true;
         }),
         Running(), wfAccept},
        {"a form with Tag 99", With([](WindowFacts& w) { w.formTag = 99; }), Running(), wfNeverSkinTag},
        {"Tag 99 only counts with a form", With([](WindowFacts& w) {
             // A formTag of 99 is ignored when hasForm is false.
             w.hasForm = false;
             w.formTag = 99;
         }),
         Running(), wfAccept},
        {"another library's popup editor", With([](WindowFacts& w) { w.className = "xTcxPopupEditPopupWindowx"; }),
         Running(), wfExcludedClass},
        {"another library's render window", With([](WindowFacts& w) { w.className = "TTERenderWindow"; }), Running(),
         wfExcludedClass},
        {"the hidden application window", With([](WindowFacts& w) { w.className = "TApplication"; }), Running(),
         wfExcludedClass},
        {"a class that only begins like it", With([](WindowFacts& w) { w.className = "TApplicationX"; }), Running(),
         wfAccept},
        {"a preview window with xoPreview", With([](WindowFacts& w) { w.className = "TPrintPreviewForm"; }), Running(),
         wfAccept},
        {"a preview window without xoPreview", With([](WindowFacts& w) { w.className = "TPrintPREVIEWForm"; }),
         Running(0), wfClassFilter},
        {"a preview window when no default skin data decides",
         With([](WindowFacts& w) { w.className = "TPrintPreviewForm"; }),
         [] {
             // Without default skin data, xoPreview is not consulted, so the preview form passes
             // with options at 0.
             WindowFilterSettings s = Running(0);
             s.hasDefaultSkinData = false;
             return s;
         }(),
         wfAccept},
        {"a standard dialog with DS_SETFOREGROUND", With([](WindowFacts& w) {
             // Style 0x200 on the standard dialog class gives wfClassFilter; the next row shows
             // that the same bit on a program form class is accepted.
             w.className = "#32770";
             w.style = 0x200;
         }),
         Running(), wfClassFilter},
        {"DS_SETFOREGROUND on another class", With([](WindowFacts& w) { w.style = 0x200; }), Running(), wfAccept},
        {"the popup tree view (any case)", With([](WindowFacts& w) { w.className = "TPopupDBTreeView"; }), Running(),
         wfClassFilter},
    };
    // Each row is checked on its own; the context string labels a failure so that the row is
    // named.
    for (const FilterRow& row : rows) EXPECT_EQ(FilterWindow(row.window, row.settings), row.expected) << row.context;
}

// The skin data entries in registration order, the window's class name, and the index
// PickSkinDataIndex must return, where -1 means none.
struct PickRow {
    const char* context;
    std::vector<SkinDataFacts> registered;
    std::string className;
    int expected;
};

// The rows fix this precedence: first the last sfOnlyThisForm entry whose flag is true; for
// "#32770" or "TMessageForm", the last sfDialog; then the last sfMainform; then index 0; and -1
// for an empty list. An sfOnlyThisForm entry with a false flag belongs to another form and is
// passed over.
TEST(WindowFilters, PickSkinData) {
    const PickRow rows[] = {
        {"none registered", {}, "QmForm", -1},
        {"the last main-form one", {{sfMainform, false}, {sfDialog, false}, {sfMainform, false}}, "QmForm", 2},
        {"the window's own sfOnlyThisForm wins", {{sfMainform, false}, {sfOnlyThisForm, true}}, "QmForm", 1},
        {"the last of several own ones", {{sfOnlyThisForm, true}, {sfOnlyThisForm, true}, {sfMainform, false}},
         "QmForm", 1},
        {"another form's sfOnlyThisForm is no match", {{sfOnlyThisForm, false}, {sfMainform, false}}, "QmForm", 1},
        {"a standard dialog takes the last sfDialog", {{sfDialog, false}, {sfMainform, false}, {sfDialog, false}},
         "#32770", 2},
        {"a message form (any case) too", {{sfMainform, false}, {sfDialog, false}}, "TMessageForm", 1},
        {"a standard dialog without sfDialog takes the main one", {{sfDLL, false}, {sfMainform, false}}, "#32770", 1},
        {"a form does not take the sfDialog one", {{sfDialog, false}, {sfMainform, false}}, "QmForm", 1},
        {"without a main one, the first registered", {{sfDLL, false}, {sfDialog, false}}, "QmForm", 0},
    };
    for (const PickRow& row : rows)
        EXPECT_EQ(PickSkinDataIndex(row.registered, row.className), row.expected) << row.context;
}

// Unlike PickSkinDataIndex, this takes the first sfMainform entry, not the last, and has no
// fall-back to index 0: without an sfMainform entry the answer is -1.
TEST(WindowFilters, DefaultSkinDataIsTheFirstMainFormOne) {
    EXPECT_EQ(DefaultSkinDataIndex({}), -1);
    EXPECT_EQ(DefaultSkinDataIndex({{sfDialog, false}, {sfMainform, false}, {sfMainform, false}}), 1);
    EXPECT_EQ(DefaultSkinDataIndex({{sfDialog, false}, {sfOnlyThisForm, false}}), -1);
}

// A menu mode, the set of skinned-control bits, and whether a popup of that mode is skinned.
struct PopupRow {
    const char* context;
    int menuMode;
    unsigned skinControls;
    bool expected;
};

// Each mode answers only to its own bits: context menus to xcPopupMenu, bar or owner-drawn menus
// to xcMainMenu or xcMenuItem, and system menus to xcSystemMenu; mode 5 is refused even with every
// bit set in ~0u.
TEST(WindowFilters, PopupMenuKinds) {
    const PopupRow rows[] = {
        {"context menu with xcPopupMenu", mmContextMenu, Bit(xcPopupMenu), true},
        {"context menu without it", mmContextMenu, Bit(xcMainMenu) | Bit(xcSystemMenu), false},
        {"bar menu with xcMainMenu", mmBarOrOwnerDrawn, Bit(xcMainMenu), true},
        {"owner-drawn menu with xcMenuItem", mmBarOrOwnerDrawn, Bit(xcMenuItem), true},
        {"bar menu with xcPopupMenu only", mmBarOrOwnerDrawn, Bit(xcPopupMenu), false},
        {"system menu with xcSystemMenu", mmSystemMenu, Bit(xcSystemMenu), true},
        {"system menu without it", mmSystemMenu, Bit(xcPopupMenu) | Bit(xcMainMenu), false},
        {"an unknown mode", 5, ~0u, false},
    };
    for (const PopupRow& row : rows)
        EXPECT_EQ(PopupMenuKindSkinned(row.menuMode, row.skinControls), row.expected) << row.context;
}

} // namespace
} // namespace qm
