// What the gallery's menu entries do with its windows.
#include "framework/application_win.h"
#include "framework/edit_win.h"
#include "framework/menus_win.h"
#include "base/text_win.h"
#include "gallery/controls_forms_win.h"
#include "gallery/gallery_form_win.h"
#include "gallery/right_to_left_form_win.h"

namespace qm {

// The third argument is the negation of floating, and the pre-increment numbers windows from 1 for
// the first one opened. Only a floating window gets the frame as its owner. Each new window takes
// the current word wrap and memo font height, so it matches the windows already open.
void TGalleryForm::NewWindow(GalleryKind kind, bool floating) {
    auto* window = new TKindWindow(nullptr, kind, !floating, ++windowsOpened_, context_);
    if (floating) window->SetOwnerWindow(Handle());
    window->SetMemoLook(WordWrap(), memoFontHeight_);
    window->Show();
}

void TGalleryForm::ShowRightToLeftWindow() {
    auto* window = new TRightToLeftForm(nullptr);
    window->SetOwnerWindow(Handle());
    window->Show();
}

void TGalleryForm::ShowControlsWindow(bool systemControls) {
    if (systemControls) {
        ShowSystemControlsWindow(Handle());
        return;
    }
    auto* window = new TFrameworkControlsForm(nullptr);
    window->SetOwnerWindow(Handle());
    window->Show();
}

void TGalleryForm::ShowAbout() {
    // The system's own message box, as every program shows one.
    MessageBoxW(Handle(),
                L"Skin Gallery shows every kind of window and menu under a skin.\n\n"
                L"Start it with a stored skin file to see that skin.",
                L"About Skin Gallery", MB_OK | MB_ICONINFORMATION);
}

// GetFocus returns null when no window of this thread has the keyboard focus; the message is then
// dropped, so Undo, Cut and the rest do nothing.
void TGalleryForm::SendToFocus(UINT message, WPARAM wParam, LPARAM lParam) {
    if (HWND focus = GetFocus()) SendMessageW(focus, message, wParam, lParam);
}

// Walks from the last index down, so a child that leaves the MDI list when it closes does not
// shift the children still to visit.
void TGalleryForm::CloseAllChildren() {
    for (int i = MDIChildCount() - 1; i >= 0; --i)
        if (TForm* child = MDIChildren(i)) child->Close();
}

void TGalleryForm::CloseContextWindow() {
    // The window whose background was right-clicked; the frame itself stays.
    TControl* control = context_->PopupComponent();
    // The cast gives null when the clicked component is not a form, and the frame is excluded by
    // the comparison, so in both cases nothing closes.
    auto* form = dynamic_cast<TForm*>(control);
    if (form && form != this) form->Close();
}

// Only TKindWindow children take the look; any other MDI child is skipped. WordWrap() reads the
// check mark of the View menu's entry, so this is called after that mark changes.
void TGalleryForm::ApplyMemoLook() {
    for (int i = 0; i < MDIChildCount(); ++i)
        if (auto* window = dynamic_cast<TKindWindow*>(MDIChildren(i))) window->SetMemoLook(WordWrap(), memoFontHeight_);
}

void TGalleryForm::SetMemoFontHeight(int height) {
    // The value is stored first so that windows opened later get it through NewWindow; the open
    // ones are updated here.
    memoFontHeight_ = height;
    ApplyMemoLook();
}

} // namespace qm
