/*
 * Registers TFont's published properties and their defaults for descriptions, and copies one font
 * into another. Assign writes the fields directly instead of using the setters, so OnChange fires
 * at most once, and only if some field differed.
 */
#include "framework/font.h"

#include "framework/property.h"

namespace qm {

namespace {
const StringVector kStyleNames = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
}

const ClassInfo& TFont::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TFont", &TPersistent::StaticClassInfo());
        using P = Published<TFont>;
        c.Add(P::Integer("Charset", &TFont::Charset, &TFont::SetCharset, kDefaultCharset));
        c.Add(P::Color("Color", &TFont::Color, &TFont::SetColor, clWindowText));
        c.Add(P::Integer("Height", &TFont::Height, &TFont::SetHeight, -11));
        // These defaults match the field initialisers in font.h, so a fresh font writes no lines.
        c.Add(P::String("Name", &TFont::Name, &TFont::SetName, std::string("Tahoma")));
        // Style is stored as a set whose name at position i stands for bit i.
        c.Add(P::Set("Style", kStyleNames, &TFont::Style, &TFont::SetStyle, 0));
        return c;
    }();
    return info;
}

void TFont::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TFont*>(source);
    if (!other) {
        // Sources that are not fonts are left to TPersistent::Assign.
        TPersistent::Assign(source);
        return;
    }
    // The comparison must come before the copy, since afterwards the two fonts are always equal.
    const bool changed = !(*this == *other);
    name_ = other->name_;
    height_ = other->height_;
    color_ = other->color_;
    charset_ = other->charset_;
    style_ = other->style_;
    if (changed) OnChange(this);
}

bool TFont::operator==(const TFont& o) const {
    return name_ == o.name_ && height_ == o.height_ && color_ == o.color_ && charset_ == o.charset_ &&
           style_ == o.style_;
}

} // namespace qm
