// The gallery's menus: every kind of entry a skin must draw (submenus,
// shortcuts, check and radio items, pictures, a default item, a disabled
// item, separators) on a menu bar and in a context menu.
#include <functional>

#include "framework/image_list_win.h"
#include "framework/menus_win.h"
#include "gallery/gallery_form_win.h"
#include "gallery/gallery_glyphs_win.h"

namespace qm {
namespace {

// A caption-only plan such as {"&File"} gets no shortcut, no picture (-1) and no action. This is
// how submenu parents and disabled entries are made.
struct ItemPlan {
    std::string caption;
    TShortCut shortCut = scNone;
    int image = -1;
    std::function<void()> action = {};
};

TMenuItem* Add(TComponent* owner, TMenuItem& parent, const ItemPlan& plan) {
    TMenuItem* item = NewMenuItem(owner, parent, plan.caption);
    item->SetShortCut(plan.shortCut);
    item->SetImageIndex(plan.image);
    // A click handler is set only when there is an action. The lambda keeps its own copy of the
    // function, so a temporary plan is enough.
    if (plan.action) item->OnClick = [action = plan.action](TObject*) { action(); };
    return item;
}

TMenuItem* AddLine(TComponent* owner, TMenuItem& parent) { return Add(owner, parent, {"-"}); }

// Entries that share a group number form one radio set: group 1 is the memo font sizes and group 2
// is the choice of skin. AutoCheck lets a click set the mark.
TMenuItem* AddRadio(TComponent* owner, TMenuItem& parent, const std::string& caption, int group, bool checked,
                    std::function<void()> action) {
    TMenuItem* item = Add(owner, parent, {caption, scNone, -1, std::move(action)});
    item->SetRadioItem(true);
    item->SetGroupIndex(group);
    item->SetAutoCheck(true);
    item->SetChecked(checked);
    return item;
}

constexpr uint16_t kKeyF1 = VK_F1, kKeyF4 = VK_F4, kKeyF9 = VK_F9;

} // namespace

// One entry for each gallery kind. Each lambda captures kind and floating by value, so every entry
// opens its own kind. Only the Sizeable kind gets a picture and keys.
void TGalleryForm::AddKindItems(TMenuItem& parent, bool floating) {
    for (const GalleryKindInfo& info : GalleryKinds()) {
        const GalleryKind kind = info.kind;
        // The most used one has keys: Ctrl+N inside, Ctrl+Shift+N floating.
        const TShortCut keys = kind == GalleryKind::Sizeable ? ShortCut('N', floating ? scCtrl | scShift : scCtrl)
                                                            : scNone;
        Add(this, parent, {info.menuCaption, keys, kind == GalleryKind::Sizeable ? ggNewWindow : -1,
                           [this, kind, floating] { NewWindow(kind, floating); }});
    }
}

void TGalleryForm::BuildMainMenu() {
    auto* menu = new TMainMenu(this);
    menu->SetImages(images_);
    TMenuItem& bar = menu->Items();

    TMenuItem* file = Add(this, bar, {"&File"});
    // Add returns the new submenu entry, which becomes the parent of the kind entries.
    AddKindItems(*Add(this, *file, {"&New window"}), false);
    AddKindItems(*Add(this, *file, {"New &floating window"}), true);
    Add(this, *file, {"&Right-to-left window", scNone, -1, [this] { ShowRightToLeftWindow(); }});
    Add(this, *file, {"Framework &controls", scNone, -1, [this] { ShowControlsWindow(false); }});
    Add(this, *file, {"S&ystem controls", scNone, -1, [this] { ShowControlsWindow(true); }});
    AddLine(this, *file);
    Add(this, *file, {"&Open skin file...", ShortCut('O', scCtrl), ggOpen, [this] { OpenSkinFile(); }});
    AddLine(this, *file);
    Add(this, *file, {"E&xit", ShortCut(kKeyF4, scAlt), -1, [this] { Close(); }});

    TMenuItem* edit = Add(this, bar, {"&Edit"});
    Add(this, *edit, {"&Undo", ShortCut('Z', scCtrl), -1, [this] { SendToFocus(EM_UNDO); }});
    // Edit fields have no redo: the entry shows the disabled look.
    Add(this, *edit, {"&Redo", ShortCut('Y', scCtrl)})->SetEnabled(false);
    AddLine(this, *edit);
    Add(this, *edit, {"Cu&t", ShortCut('X', scCtrl), ggCut, [this] { SendToFocus(WM_CUT); }});
    Add(this, *edit, {"&Copy", ShortCut('C', scCtrl), ggCopy, [this] { SendToFocus(WM_COPY); }});
    Add(this, *edit, {"&Paste", ShortCut('V', scCtrl), ggPaste, [this] { SendToFocus(WM_PASTE); }});
    AddLine(this, *edit);
    Add(this, *edit, {"Select &all", ShortCut('A', scCtrl), -1, [this] { SendToFocus(EM_SETSEL, 0, -1); }});

    TMenuItem* view = Add(this, bar, {"&View"});
    // This entry's check mark is the word-wrap state itself: WordWrap() reads it, and the click
    // pushes it to the open windows.
    wordWrapItem_ = Add(this, *view, {"&Word wrap", scNone, -1, [this] { ApplyMemoLook(); }});
    wordWrapItem_->SetAutoCheck(true);
    wordWrapItem_->SetChecked(true);
    TMenuItem* font = Add(this, *view, {"Memo &font"});
    // Normal (-11) starts checked because it equals the initial memoFontHeight_, so the mark and
    // the windows agree from the start.
    AddRadio(this, *font, "&Small", 1, false, [this] { SetMemoFontHeight(-9); });
    AddRadio(this, *font, "&Normal", 1, true, [this] { SetMemoFontHeight(-11); });
    AddRadio(this, *font, "&Large", 1, false, [this] { SetMemoFontHeight(-16); });
    AddLine(this, *view);
    BuildSkinMenu(*Add(this, *view, {"S&kin", scNone, ggSkin}));

    // An entry without a caption: a skinned bar gives it no width and never
    // opens it, so a skin author sees the bar close up round it.
    Add(this, bar, {""});

    TMenuItem* window = Add(this, bar, {"&Window"});
    Add(this, *window, {"&Cascade", scNone, ggCascade, [this] { Cascade(); }});
    Add(this, *window, {"Tile &horizontally", scNone, ggTile, [this] { Tile(false); }});
    Add(this, *window, {"Tile &vertically", scNone, -1, [this] { Tile(true); }});
    Add(this, *window, {"&Arrange icons", scNone, -1, [this] { ArrangeIcons(); }});
    AddLine(this, *window);
    Add(this, *window, {"&Next", scNone, -1, [this] { Next(); }});
    Add(this, *window, {"C&lose all", scNone, -1, [this] { CloseAllChildren(); }});
    SetWindowMenu(window);

    TMenuItem* help = Add(this, bar, {"&Help"});
    // No help file comes with the gallery: a disabled entry with a shortcut.
    Add(this, *help, {"&Contents", ShortCut(kKeyF1, 0)})->SetEnabled(false);
    AddLine(this, *help);
    Add(this, *help, {"&About Skin Gallery...", scNone, ggAbout, [this] { ShowAbout(); }});

    SetMenu(menu);
}

void TGalleryForm::BuildSkinMenu(TMenuItem& parent) {
    // The toggle reads the entry's current mark and asks for the opposite state; UpdateSkinItems
    // then sets the mark from the skin component.
    skinnedItem_ = Add(this, parent, {"&Skinned", ShortCut(kKeyF9, 0), -1, [this] { SetSkinned(!skinnedItem_->Checked()); }});
    AddLine(this, parent);
    builtinItem_ = AddRadio(this, parent, "&Built-in LunaMetallic", 2, true, [this] { UseBuiltinSkin(); });
    // With an empty or unreadable skinFile_, UseSkinFile fails. UpdateSkinItems then puts the
    // radio marks back to the skin actually in use, undoing the mark the click set.
    fileItem_ = AddRadio(this, parent, "Skin &file", 2, false, [this] {
        if (!UseSkinFile(skinFile_)) UpdateSkinItems();
    });
    AddLine(this, parent);
    Add(this, parent, {"&Next skin", ShortCut(VK_F8, 0), -1, [this] { NextSkin(); }});
    Add(this, parent, {"&Open skin file...", scNone, ggOpen, [this] { OpenSkinFile(); }});
}

void TGalleryForm::BuildContextMenu() {
    context_ = new TPopupMenu(this);
    context_->SetImages(images_);
    TMenuItem& items = context_->Items();
    TMenuItem* open = Add(this, items, {"&New sizeable window", scNone, ggNewWindow,
                                        [this] { NewWindow(GalleryKind::Sizeable, false); }});
    open->SetDefault(true);
    Add(this, items, {"&Cascade", scNone, ggCascade, [this] { Cascade(); }});
    Add(this, items, {"&Tile", scNone, ggTile, [this] { Tile(false); }});
    AddLine(this, items);
    // The context menu has its own copy of the entry. A click flips the main entry's mark, because
    // WordWrap() reads only that one.
    contextWrapItem_ = Add(this, items, {"&Word wrap", scNone, -1, [this] {
                                             wordWrapItem_->SetChecked(!wordWrapItem_->Checked());
                                             ApplyMemoLook();
                                         }});
    // The main entry can change while this menu is closed, so the copy's mark is refreshed each
    // time the menu opens.
    context_->OnPopup = [this](TObject*) { contextWrapItem_->SetChecked(WordWrap()); };
    AddLine(this, items);
    Add(this, items, {"C&lose window", scNone, -1, [this] { CloseContextWindow(); }});
}

// Word wrap counts as off until the main menu has built its entry.
bool TGalleryForm::WordWrap() const { return wordWrapItem_ && wordWrapItem_->Checked(); }

} // namespace qm
