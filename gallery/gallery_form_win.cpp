/*
 * Gives the gallery form a class record whose parent is TForm's, and builds a centred MDI frame of
 * 760 by 520 client pixels with its glyphs, menus and skin.
 */
#include "gallery/gallery_form_win.h"

#include "framework/image_list_win.h"
#include "framework/menus_win.h"
#include "gallery/gallery_glyphs_win.h"

namespace qm {

const ClassInfo& TGalleryForm::StaticClassInfo() {
    static const ClassInfo info("TGalleryForm", &TForm::StaticClassInfo());
    return info;
}

TGalleryForm::TGalleryForm(TComponent* owner, const std::string& skinFile) : TForm(owner), skinFile_(skinFile) {
    SetCaption("Skin Gallery");
    SetFormStyle(fsMDIForm);
    SetPosition(poScreenCenter);
    SetClientWidth(760);
    SetClientHeight(520);
    // Glyphs come before the menus that use them. The skin comes last, so that UpdateSkinItems
    // finds the skin menu's entries.
    images_ = MakeGalleryGlyphs(this);
    BuildContextMenu();
    BuildMainMenu();
    SetPopupMenu(context_);
    CreateSkinData();
}

} // namespace qm
