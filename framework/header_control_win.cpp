/*
 * Publishes header sections (text and width) and the header control's Sections collection, and
 * mirrors the sections into a system header window. The window's items are rebuilt from the
 * collection when a handle is created and whenever SectionsChanged is called. Until a handle
 * exists, only the collection holds the sections.
 */
#include "framework/header_control_win.h"

#include <commctrl.h>

#include "base/text_win.h"

namespace qm {

const ClassInfo& THeaderSection::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("THeaderSection", &TCollectionItem::StaticClassInfo());
        using P = Published<THeaderSection>;
        c.Add(P::String("Text", &THeaderSection::Text, &THeaderSection::SetText));
        c.Add(P::Integer("Width", &THeaderSection::Width, &THeaderSection::SetWidth, std::nullopt));
        return c;
    }();
    return info;
}

void THeaderSection::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const THeaderSection*>(source);
    // Sources that are not header sections are handed to the base class.
    if (!other) return TCollectionItem::Assign(source);
    text_ = other->text_;
    width_ = other->width_;
}

const ClassInfo& THeaderControl::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("THeaderControl", &TWinControl::StaticClassInfo(),
                    [](TComponent* o) { return new THeaderControl(o); });
        using P = Published<THeaderControl>;
        c.Add(P::Collection("Sections", [](THeaderControl& h) { return &h.sections_; }));
        return c;
    }();
    return info;
}

// The collection's factory creates THeaderSection items only, which the static_cast in Section
// relies on.
THeaderControl::THeaderControl(TComponent* owner)
    : TWinControl(owner), sections_(this, [](TCollection& c, int id) { return std::make_unique<THeaderSection>(c, id); }) {
    SetBounds(0, 0, 185, 17);
}

void THeaderControl::CreateParamsFor(CreateParams& p) {
    p.className = WC_HEADERW;
    p.style |= HDS_BUTTONS | HDS_HORZ;
}

void THeaderControl::HandleCreated() {
    TWinControl::HandleCreated();
    // A new window starts with no items, so the sections are pushed right after creation.
    SectionsChanged();
}

void THeaderControl::SectionsChanged() {
    if (!HandleAllocated()) return;
    // Item 0 is deleted until the call fails. This empties the window, so repeated calls never
    // duplicate sections.
    while (SendMessageW(Handle(), HDM_DELETEITEM, 0, 0)) {
    }
    for (int i = 0; i < sections_.Count(); ++i) {
        std::wstring text = Widen(Section(i).Text());
        HDITEMW item{};
        item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
        item.fmt = HDF_LEFT | HDF_STRING;
        item.cxy = Section(i).Width();
        // `text` stays alive until the insert message returns.
        item.pszText = text.data();
        SendMessageW(Handle(), HDM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
}

} // namespace qm
