/*
 * Implements a status bar over the common-controls status window, with panels held in a collection
 * of TStatusPanel items. The window is only updated from PanelsChanged, which runs when the handle
 * is created and when SimplePanel changes. It switches simple mode, sets the simple text, then
 * sends the panel edges and each panel's text with its border and alignment. Setters store their
 * values first, so they take effect once a window exists.
 */
#include "framework/status_bar_win.h"

#include <commctrl.h>

#include <vector>

#include "base/text_win.h"

namespace qm {

namespace {
const StringVector kPanelBevelNames = {"pbNone", "pbLowered", "pbRaised"};
const StringVector kAlignmentNames = {"taLeftJustify", "taRightJustify", "taCenter"};
} // namespace

const ClassInfo& TStatusPanel::StaticClassInfo() {
    static const ClassInfo info = [] {
        // No factory is given: panels are made by the owning bar's collection.
        ClassInfo c("TStatusPanel", &TCollectionItem::StaticClassInfo());
        using P = Published<TStatusPanel>;
        c.Add(P::Enum("Alignment", kAlignmentNames, &TStatusPanel::Alignment, &TStatusPanel::SetAlignment,
                      taLeftJustify));
        c.Add(P::Enum("Bevel", kPanelBevelNames, &TStatusPanel::Bevel, &TStatusPanel::SetBevel, pbLowered));
        c.Add(P::String("Text", &TStatusPanel::Text, &TStatusPanel::SetText));
        c.Add(P::Integer("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth, std::nullopt));
        return c;
    }();
    return info;
}

void TStatusPanel::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TStatusPanel*>(source);
    // Any other source is left to the base class.
    if (!other) return TCollectionItem::Assign(source);
    text_ = other->text_;
    width_ = other->width_;
    bevel_ = other->bevel_;
    alignment_ = other->alignment_;
}

const ClassInfo& TStatusBar::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TStatusBar", &TWinControl::StaticClassInfo(), [](TComponent* o) { return new TStatusBar(o); });
        using P = Published<TStatusBar>;
        c.Add(P::Collection("Panels", [](TStatusBar& s) { return &s.panels_; }));
        c.Add(P::Boolean("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel, false));
        c.Add(P::String("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText));
        c.Add(P::Boolean("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip, true));
        return c;
    }();
    return info;
}

TStatusBar::TStatusBar(TComponent* owner)
    : TWinControl(owner), panels_(this, [](TCollection& c, int id) { return std::make_unique<TStatusPanel>(c, id); }) {
    SetBounds(0, 0, 185, 19);
    // The bar docks to the bottom of its parent by default.
    SetAlign(alBottom);
}

void TStatusBar::SetSimplePanel(bool v) {
    simplePanel_ = v;
    PanelsChanged();
}

void TStatusBar::SetSimpleText(const std::string& v) {
    simpleText_ = v;
    // Without a window the text is only stored; PanelsChanged sends it once the window is created.
    if (HandleAllocated())
        SendMessageW(Handle(), SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(Widen(v).c_str()));
}

void TStatusBar::SetSizeGrip(bool v) {
    sizeGrip_ = v;
    // The size grip is a creation style, so the window is rebuilt.
    RecreateWnd();
}

void TStatusBar::CreateParamsFor(CreateParams& p) {
    p.className = STATUSCLASSNAMEW;
    // The framework places the bar; the window must not move itself.
    p.style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    if (sizeGrip_) p.style |= SBARS_SIZEGRIP;
}

void TStatusBar::HandleCreated() {
    TWinControl::HandleCreated();
    PanelsChanged();
}

void TStatusBar::PanelsChanged() {
    if (!HandleAllocated()) return;
    // Simple mode is also used when there are no panels, so the bar then shows SimpleText.
    SendMessageW(Handle(), SB_SIMPLE, simplePanel_ || panels_.Count() == 0, 0);
    SendMessageW(Handle(), SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(Widen(simpleText_).c_str()));
    if (panels_.Count() == 0) return;
    // Each panel's right edge; the last reaches the bar's end.
    std::vector<int> edges;
    int x = 0;
    for (int i = 0; i < panels_.Count(); ++i) {
        x += Panel(i).Width();
        // Edges are running sums of the widths, and the last is -1 to reach the bar's end. Widths
        // 50, 80 and 30 give edges 50, 130 and -1, so the last width is not used.
        edges.push_back(i + 1 == panels_.Count() ? -1 : x);
    }
    SendMessageW(Handle(), SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    for (int i = 0; i < panels_.Count(); ++i) {
        const TStatusPanel& p = Panel(i);
        WPARAM how = static_cast<WPARAM>(i);
        // A lowered bevel is the status window's default border, so only the other two bevels add
        // a flag.
        if (p.Bevel() == pbNone) how |= SBT_NOBORDERS;
        if (p.Bevel() == pbRaised) how |= SBT_POPOUT;
        std::wstring text = Widen(p.Text());
        // The status window centres or right-aligns text after a tab.
        if (p.Alignment() == taCenter) text = L"\t" + text;
        // Two tabs put the text in the right-aligned position.
        if (p.Alignment() == taRightJustify) text = L"\t\t" + text;
        SendMessageW(Handle(), SB_SETTEXTW, how, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

} // namespace qm
