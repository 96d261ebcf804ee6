/*
 * Draws the skin's check box image over each item of a check list box after the control draws the
 * item. ItemFrame maps the item's check state and enabled state, and the list's, to a frame of the
 * [Buttons] check strip through CheckListItemFrame, 0 meaning none. DrawItemBox fills the native
 * box with the control colour, then blits that frame into the place CheckListImageRect gives, with
 * magenta transparent.
 */
#include "skin/controls/skin_check_list_win.h"

#include "framework/check_list_geometry.h"
#include "framework/list_controls_win.h"
#include "framework/private_messages.h"
#include "skin/controls/check_list_rules.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

CheckListItemState ItemState(TCheckBoxState s) {
    switch (s) {
    case cbChecked: return CheckListItemState::Checked;
    case cbGrayed: return CheckListItemState::Grayed;
    // Any other state counts as unchecked.
    default: return CheckListItemState::Unchecked;
    }
}

} // namespace

int TSkinCheckList::ItemFrame(int index) const {
    const auto* list = dynamic_cast<const TCheckListBox*>(ControlObject());
    const TDataSkinButton* button = Skin().Button.get();
    // 0 without a check list box, a check strip or strip frames; DrawItemBox then leaves the item
    // as the control drew it.
    if (!list || !button || button->CheckBitmap.Empty() || button->CheckButtonFrame <= 0) return 0;
    CheckListItemFacts f;
    f.state = ItemState(list->State(index));
    f.itemEnabled = list->ItemEnabled(index);
    f.listEnabled = EnabledLook();
    f.frameCount = button->CheckButtonFrame;
    return CheckListItemFrame(f);
}

void TSkinCheckList::AfterMessage(TMessage& m) {
    TSkinScrollbar::AfterMessage(m);
    // This runs after the control's own item drawing, so the skin's box lies over it.
    if (m.msg == CN_DRAWITEM && m.lParam) DrawItemBox(*reinterpret_cast<const DRAWITEMSTRUCT*>(m.lParam));
}

void TSkinCheckList::DrawItemBox(const DRAWITEMSTRUCT& item) const {
    // An itemID of -1 is a draw with no item, so there is no box.
    if (item.itemID == static_cast<UINT>(-1)) return;
    const int index = static_cast<int>(item.itemID);
    const int frame = ItemFrame(index);
    if (frame <= 0) return;
    const TBitmap& strip = Skin().Button->CheckBitmap;
    // Example: an 80-pixel strip with 5 frames gives frames 16 wide.
    const int frameWidth = strip.Width() / Skin().Button->CheckButtonFrame;
    const RECT& r = item.rcItem;
    const SliceRect image = CheckListImageRect(ToSliceRect(r), frameWidth, strip.Height());
    if (image.IsEmpty()) return;
    // The list's own box goes under the control's colour first: the strip's
    // magenta lets what is below show through.
    const CheckListBoxPlace box = CheckListBoxOf(r.left, r.top, r.bottom);
    const RECT native{box.left, box.top, box.left + box.size, box.top + box.size};
    FillControlColour(item.hDC, native);
    const RECT target{image.left, image.top, image.right, image.bottom};
    // A frame cut by the item's rows shows its middle.
    const int srcX = (frame - 1) * frameWidth + (frameWidth - image.Width()) / 2;
    const int srcY = (strip.Height() - image.Height()) / 2;
    TransparentBlitFrom(item.hDC, target, strip, srcX, srcY, kSkinMagenta, true);
}

} // namespace qm
