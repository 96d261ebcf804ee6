/*
 * Wraps the system tab window: TCustomTabControl keeps the selection in tabIndex_ while no window
 * exists and reads it from the window afterwards, fills the window from the virtual TabTexts
 * whenever the window is built or RebuildTabs runs, and reports selection moves through the
 * virtual Changed. TTabControl takes its texts from a string list and rebuilds on every list
 * change. TPageControl takes them from the captions of its TTabSheet children and, from Changed,
 * sizes the selected sheet to the display area and hides the rest. Sheets report being added,
 * moved or renamed back through PagesChanged.
 */
#include "framework/tab_controls_win.h"

#include <commctrl.h>

#include "base/text_win.h"
#include "framework/window_class_win.h"

namespace qm {

namespace {
const StringVector kTabPositionNames = {"tpTop", "tpBottom", "tpLeft", "tpRight"};
const StringVector kTabStyleNames = {"tsTabs", "tsButtons", "tsFlatButtons"};
const wchar_t kTabSheetClass[] = L"QmTabSheet";
} // namespace

// TCustomTabControl

const ClassInfo& TCustomTabControl::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TCustomTabControl", &TWinControl::StaticClassInfo());
        using P = Published<TCustomTabControl>;
        c.Add(P::Enum("Style", kTabStyleNames, &TCustomTabControl::Style, &TCustomTabControl::SetStyle, tsTabs));
        c.Add(P::Integer("TabIndex", &TCustomTabControl::TabIndex, &TCustomTabControl::SetTabIndex, -1));
        c.Add(P::Enum("TabPosition", kTabPositionNames, &TCustomTabControl::TabPosition,
                      &TCustomTabControl::SetTabPosition, tpTop));
        c.Add(P::Boolean("TabStop", &TCustomTabControl::TabStop, &TCustomTabControl::SetTabStop, true));
        c.Add(P::Event("OnChange", &TCustomTabControl::OnChange));
        return c;
    }();
    return info;
}

TCustomTabControl::TCustomTabControl(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
}

int TCustomTabControl::TabIndex() const {
    // Once the window exists it holds the selection, so tabIndex_ can lag behind until a caller
    // copies the value back, as SetTabPosition and SetStyle do.
    return HandleAllocated() ? static_cast<int>(SendMessageW(Handle(), TCM_GETCURSEL, 0, 0)) : tabIndex_;
}

void TCustomTabControl::SetTabIndex(int v) {
    tabIndex_ = v;
    if (HandleAllocated()) SendMessageW(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(v), 0);
    Changed();
}

void TCustomTabControl::SetTabPosition(TTabPosition v) {
    // Recreating the window loses its selection; saving it into tabIndex_ first lets RebuildTabs
    // restore it in the new window.
    tabIndex_ = TabIndex();
    tabPosition_ = v;
    RecreateWnd();
}

void TCustomTabControl::SetStyle(TTabStyle v) {
    tabIndex_ = TabIndex();
    style_ = v;
    RecreateWnd();
}

RECT TCustomTabControl::DisplayRect() const {
    RECT r{0, 0, Width(), Height()};
    if (HandleAllocated()) {
        GetClientRect(Handle(), &r);
        // With FALSE the message shrinks the client rect to the area below the tabs; without a
        // window the whole control size is returned.
        SendMessageW(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    }
    return r;
}

void TCustomTabControl::CreateParamsFor(CreateParams& p) {
    p.className = WC_TABCONTROLW;
    // WS_CLIPCHILDREN keeps the tab window's painting off its child controls, such as the sheets.
    p.style |= WS_CLIPCHILDREN;
    p.exStyle |= WS_EX_CONTROLPARENT;
    switch (tabPosition_) {
    case tpBottom: p.style |= TCS_BOTTOM; break;
    // Side tabs set TCS_MULTILINE along with TCS_VERTICAL, as vertical tabs in the system window
    // require.
    case tpLeft: p.style |= TCS_VERTICAL | TCS_MULTILINE; break;
    case tpRight: p.style |= TCS_VERTICAL | TCS_RIGHT | TCS_MULTILINE; break;
    default: break;
    }
    if (style_ == tsButtons) p.style |= TCS_BUTTONS;
    if (style_ == tsFlatButtons) p.style |= TCS_BUTTONS | TCS_FLATBUTTONS;
    if (TabStop()) p.style |= WS_TABSTOP;
}

void TCustomTabControl::HandleCreated() {
    TWinControl::HandleCreated();
    RebuildTabs();
}

void TCustomTabControl::RebuildTabs() {
    if (!HandleAllocated()) return;
    // The selection to restore comes from tabIndex_, not from the window whose items are about to
    // be deleted.
    const int keep = tabIndex_;
    SendMessageW(Handle(), TCM_DELETEALLITEMS, 0, 0);
    const std::vector<std::string> texts = TabTexts();
    for (size_t i = 0; i < texts.size(); ++i) {
        std::wstring text = Widen(texts[i]);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        SendMessageW(Handle(), TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageW(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(keep), 0);
    // Changed runs even when the texts are unchanged, so a page control lays out its sheets again
    // after each rebuild.
    Changed();
}

bool TCustomTabControl::Dispatch(TMessage& m) {
    static const MessageEntry<TCustomTabControl> table[] = {
        {CN_NOTIFY, &TCustomTabControl::CnNotify},
        {WM_SIZE, &TCustomTabControl::WmSize},
    };
    return DispatchIn(this, table, m) || TWinControl::Dispatch(m);
}

void TCustomTabControl::CnNotify(TMessage& m) {
    const auto* header = reinterpret_cast<const NMHDR*>(m.lParam);
    m.result = 0;
    // Only a completed selection change is handled; other notifications just return 0.
    if (header->code != static_cast<UINT>(TCN_SELCHANGE)) return;
    tabIndex_ = TabIndex();
    Changed();
    OnChange(this);
}

void TCustomTabControl::WmSize(TMessage& m) {
    TWinControl::WmSize(m);
    // A resize changes the display area, so a page control resizes its active sheet.
    Changed();
}

// Nothing to do here; TPageControl overrides it to place its sheets.
void TCustomTabControl::Changed() {}

// TTabControl

const ClassInfo& TTabControl::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TTabControl", &TCustomTabControl::StaticClassInfo(),
                    [](TComponent* o) { return new TTabControl(o); });
        using P = Published<TTabControl>;
        c.Add(P::Strings(
            "Tabs", [](const TTabControl& t) { return t.tabs_.Lines(); },
            [](TTabControl& t, const StringVector& v) { t.tabs_.SetLines(v); }));
        return c;
    }();
    return info;
}

TTabControl::TTabControl(TComponent* owner) : TCustomTabControl(owner) {
    // Any change to the tab list, including a whole-list assignment through the published Tabs
    // property, refills the window.
    tabs_.OnChange = [this](TObject*) { RebuildTabs(); };
}

// TTabSheet

const ClassInfo& TTabSheet::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TTabSheet", &TWinControl::StaticClassInfo(), [](TComponent* o) { return new TTabSheet(o); });
        // The page control shows its active sheet and hides the others.
        PropInfo visible = *TControl::StaticClassInfo().FindProperty("Visible");
        // The copied Visible property is marked not stored, so a saved sheet's visibility never
        // overrides the page control's choice on load.
        visible.stored = [](const TPersistent&) { return false; };
        c.Add(std::move(visible));
        return c;
    }();
    return info;
}

// Sheets start hidden until a page control selects them.
TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) { SetVisible(false); }

TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }

void TTabSheet::SetPageControl(TPageControl* pages) {
    TPageControl* old = PageControl();
    SetParent(pages);
    // Both the old and the new page control rebuild, so moving a sheet updates both tab rows.
    if (old) old->PagesChanged();
    if (pages) pages->PagesChanged();
}

void TTabSheet::SetCaption(const std::string& text) {
    TWinControl::SetCaption(text);
    if (TPageControl* pages = PageControl()) pages->PagesChanged();
}

int TTabSheet::PageIndex() const {
    TPageControl* pages = PageControl();
    if (!pages) return -1;
    // Counts position among sheets only, skipping other children; -1 when not inside a page
    // control.
    for (int i = 0; i < pages->PageCount(); ++i)
        if (pages->Pages(i) == this) return i;
    return -1;
}

void TTabSheet::CreateParamsFor(CreateParams& p) {
    RegisterOwnWindowClass(kTabSheetClass, ControlWindowProc, CS_HREDRAW | CS_VREDRAW);
    p.className = kTabSheetClass;
    p.ownClass = true;
    p.style |= WS_CLIPCHILDREN;
    p.exStyle |= WS_EX_CONTROLPARENT;
}

// TPageControl

const ClassInfo& TPageControl::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TPageControl", &TCustomTabControl::StaticClassInfo(),
                    [](TComponent* o) { return new TPageControl(o); });
        using P = Published<TPageControl>;
        // The active page is stored by its index among the sheets.
        c.Add(P::Integer("ActivePageIndex", &TPageControl::TabIndex, &TPageControl::SetTabIndex, -1));
        PropInfo tabIndex = *TCustomTabControl::StaticClassInfo().FindProperty("TabIndex");
        // The selection is already saved as ActivePageIndex, so the inherited TabIndex entry is
        // kept but not stored, writing the value once.
        tabIndex.stored = [](const TPersistent&) { return false; };
        c.Add(std::move(tabIndex));
        return c;
    }();
    return info;
}

TPageControl::TPageControl(TComponent* owner) : TCustomTabControl(owner) {}

std::vector<TTabSheet*> TPageControl::Sheets() const {
    std::vector<TTabSheet*> sheets;
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* sheet = dynamic_cast<TTabSheet*>(Controls(i))) sheets.push_back(sheet);
    return sheets;
}

TTabSheet* TPageControl::ActivePage() const {
    const int i = TabIndex();
    // An out-of-range TabIndex yields nullptr, which makes ShowActivePage hide every sheet.
    return i >= 0 && i < PageCount() ? Pages(i) : nullptr;
}

void TPageControl::SetActivePage(TTabSheet* page) { SetTabIndex(page ? page->PageIndex() : -1); }

void TPageControl::AdoptChild(TComponent& child) {
    TCustomTabControl::AdoptChild(child);
    // Only sheets trigger a rebuild; other children leave the tabs alone.
    if (dynamic_cast<TTabSheet*>(&child)) PagesChanged();
}

void TPageControl::Loaded() {
    TCustomTabControl::Loaded();
    // PagesChanged is skipped while loading, so it runs here once all sheets and the stored index
    // are read.
    PagesChanged();
}

void TPageControl::PagesChanged() {
    // The stored active page comes before the sheets: it is checked once all are read.
    if (IsLoading()) return;
    // Clamps the selection into range: with 3 sheets, 5 becomes 2 and -1 becomes 0; with no sheets
    // any index ends as -1.
    if (tabIndex_ < 0 && PageCount() > 0) tabIndex_ = 0;
    if (tabIndex_ >= PageCount()) tabIndex_ = PageCount() - 1;
    RebuildTabs();
    // Needed even without a window, since RebuildTabs then returns before calling Changed.
    ShowActivePage();
}

void TPageControl::HandleCreated() {
    TCustomTabControl::HandleCreated();
    // The sheets are placed again now that DisplayRect can measure the real tab area.
    ShowActivePage();
}

std::vector<std::string> TPageControl::TabTexts() const {
    std::vector<std::string> texts;
    for (TTabSheet* sheet : Sheets()) texts.push_back(sheet->Caption());
    return texts;
}

void TPageControl::Changed() { ShowActivePage(); }

void TPageControl::ShowActivePage() {
    const RECT r = DisplayRect();
    TTabSheet* active = ActivePage();
    for (TTabSheet* sheet : Sheets()) {
        // Only the active sheet is moved; hidden sheets keep their old bounds until selected.
        if (sheet == active) sheet->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
        sheet->SetVisible(sheet == active);
    }
}

} // namespace qm
