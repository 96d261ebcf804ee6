/*
 * Builds a gallery form that reads right to left, so a skin's mirrored drawing of caption, menu
 * bar and scroll bar can be seen. The constructor does everything in order: it sets the form's
 * placement, size and mirroring, builds the main menu and attaches it with SetMenu, then adds a
 * word-wrapped label and a scrolled memo parented to the form.
 */
#include "gallery/right_to_left_form_win.h"

#include "framework/edit_win.h"
#include "framework/menus_win.h"
#include "framework/static_controls_win.h"

namespace qm {

const ClassInfo& TRightToLeftForm::StaticClassInfo() {
    static const ClassInfo info("TRightToLeftForm", &TForm::StaticClassInfo());
    return info;
}

TRightToLeftForm::TRightToLeftForm(TComponent* owner) : TForm(owner) {
    SetCaption("Right-to-left window");
    SetPosition(poDesigned);
    // Moves the window to 200,160 but keeps its current size; the client size set next fixes the
    // real size.
    SetBounds(200, 160, Width(), Height());
    SetClientWidth(360);
    SetClientHeight(160);
    SetRightToLeft(true);
    // caFree makes closing the window free the form, so nothing else has to delete it.
    OnClose = [](TObject*, TCloseAction& action) { action = caFree; };

    auto* menu = new TMainMenu(this);
    TMenuItem& bar = menu->Items();
    TMenuItem* file = NewMenuItem(this, bar, "&File");
    NewMenuItem(this, *file, "&Close")->OnClick = [this](TObject*) { Close(); };
    TMenuItem* edit = NewMenuItem(this, bar, "&Edit");
    NewMenuItem(this, *edit, "&Copy");
    NewMenuItem(this, *edit, "&Paste");
    // An entry without a caption: a skinned bar gives it no width.
    NewMenuItem(this, bar, "");
    TMenuItem* view = NewMenuItem(this, bar, "&View");
    TMenuItem* wrap = NewMenuItem(this, *view, "&Word wrap");
    // AutoCheck flips the check on each click; it starts checked so the mirrored menu shows a
    // check mark.
    wrap->SetAutoCheck(true);
    wrap->SetChecked(true);
    SetMenu(menu);

    auto* label = new TLabel(this);
    label->SetParent(this);
    label->SetWordWrap(true);
    label->SetAlignment(taRightJustify);
    label->SetBounds(8, 8, 344, 32);
    label->SetCaption("This window reads right to left: its caption, menu bar and scroll bar are mirrored.");

    auto* memo = new TMemo(this);
    memo->SetParent(this);
    memo->SetBounds(8, 48, 344, 104);
    memo->SetScrollBars(ssVertical);
    memo->Lines().SetLines({"Right to left.", "The arrow keys in the menu bar move the other way."});
}

} // namespace qm
