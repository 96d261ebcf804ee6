/*
 * Holds the table of window kinds the gallery offers, one per border style, and the window that
 * shows one kind. KindInfo looks a kind up in that table. TKindWindow's constructor takes its
 * title, border and description from the entry, cascades itself by its number and builds a label
 * and a memo; SetMemoLook later changes the memo's wrap and font. The window frees itself when
 * closed.
 */
#include "gallery/window_kinds_win.h"

#include "framework/edit_win.h"
#include "framework/menus_win.h"
#include "framework/static_controls_win.h"

namespace qm {
namespace {

// GalleryKinds returns this array as a reference to five entries, so the count here must stay five
// or that return will not compile.
const GalleryKindInfo kKinds[] = {
    {GalleryKind::Sizeable, "&Sizeable", "Sizeable window", bsSizeable,
     "A sizeable frame: drag its borders to size it; it can be minimized and maximized."},
    {GalleryKind::Fixed, "&Fixed", "Fixed window", bsSingle, "A fixed frame: one thin border, no sizing."},
    {GalleryKind::DialogFrame, "&Dialog frame", "Dialog frame window", bsDialog,
     "A dialog frame: no icon, only the close button."},
    {GalleryKind::ToolWindow, "&Tool window", "Tool window", bsToolWindow,
     "A tool window: a low caption with a small close button."},
    {GalleryKind::Captionless, "&Captionless", "Captionless window", bsNone,
     "A window without caption: only its client area shows."},
};

constexpr int kClientWidth = 320;
constexpr int kClientHeight = 180;
constexpr int kCascadeStep = 24;

} // namespace

const GalleryKindInfo (&GalleryKinds())[5] { return kKinds; }

// A linear search; a kind not in the table falls back to the first, Sizeable, entry.
const GalleryKindInfo& KindInfo(GalleryKind kind) {
    for (const GalleryKindInfo& info : kKinds)
        if (info.kind == kind) return info;
    return kKinds[0];
}

const ClassInfo& TKindWindow::StaticClassInfo() {
    static const ClassInfo info("TKindWindow", &TForm::StaticClassInfo());
    return info;
}

TKindWindow::TKindWindow(TComponent* owner, GalleryKind kind, bool mdiChild, int number, TPopupMenu* contextMenu)
    : TForm(owner) {
    const GalleryKindInfo& info = KindInfo(kind);
    SetCaption(std::string(info.title) + " " + std::to_string(number));
    SetBorderStyle(info.border);
    if (mdiChild) SetFormStyle(fsMDIChild);
    SetPosition(poDesigned);
    // Numbers 1 to 8 give offsets 0 to 168 in steps of 24, and 9 starts again at 0; number 10
    // gives (9 % 8) * 24 = 24. Number 0 would give -24.
    const int step = (number - 1) % 8 * kCascadeStep;
    // A floating window starts 120 pixels further right and down; an MDI child starts at 0.
    SetBounds(step + (mdiChild ? 0 : 120), step + (mdiChild ? 0 : 120), Width(), Height());
    SetClientWidth(kClientWidth);
    SetClientHeight(kClientHeight);
    SetPopupMenu(contextMenu);

    auto* label = new TLabel(this);
    label->SetParent(this);
    label->SetWordWrap(true);
    label->SetBounds(8, 8, kClientWidth - 16, 32);
    label->SetCaption(info.description);

    memo_ = new TMemo(this);
    memo_->SetParent(this);
    memo_->SetBounds(8, 48, kClientWidth - 16, kClientHeight - 56);
    memo_->SetScrollBars(ssVertical);
    memo_->Lines().SetLines({"Right-click here for the memo's own context menu,",
                             "or on the window's background for the gallery's.", "",
                             "The quick brown fox jumps over the lazy dog."});
    OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
}

void TKindWindow::SetMemoLook(bool wordWrap, int fontHeight) {
    // WordWrap is set only when it differs, while the font height is set on every call.
    if (memo_->WordWrap() != wordWrap) memo_->SetWordWrap(wordWrap);
    memo_->Font().SetHeight(fontHeight);
}

} // namespace qm
