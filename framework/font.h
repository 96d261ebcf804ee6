/*
 * Holds the font settings of a form or control, with a change notification. Every setter goes
 * through Change, which assigns the value and fires OnChange only when it differs, so setting the
 * same value again notifies nobody. Style is a bit set in which bit n stands for TFontStyle n.
 */
#pragma once
// Font settings of a form or control; the platform font is made from them.
#include <string>

#include "framework/event.h"
#include "framework/persistent.h"

namespace qm {

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
constexpr int kDefaultCharset = 1;
constexpr int64_t clWindowText = 0xFF000008;

class TFont : public TPersistent {
    QM_CLASS_INFO
public:
    TFont() = default;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { Change(name_, name); }
    int Height() const { return height_; }
    void SetHeight(int height) { Change(height_, height); }
    int64_t Color() const { return color_; }
    void SetColor(int64_t color) { Change(color_, color); }
    int Charset() const { return charset_; }
    void SetCharset(int charset) { Change(charset_, charset); }
    unsigned Style() const { return style_; }
    void SetStyle(unsigned style) { Change(style_, style); }
    // With style_ = 5, HasStyle(fsUnderline) tests 1 << 2 = 4 and gives true.
    bool HasStyle(TFontStyle s) const { return style_ & (1u << s); }

    void Assign(const TPersistent* source) override;
    bool operator==(const TFont& o) const;

    TNotifyEvent OnChange;

private:
    template <class T>
    void Change(T& field, const T& value) {
        // Needs T to support ==, which every field type here does.
        if (field == value) return;
        // The field is updated before OnChange fires, so handlers read the new value.
        field = value;
        OnChange(this);
    }

    std::string name_ = "Tahoma";
    int height_ = -11;
    int64_t color_ = clWindowText;
    int charset_ = kDefaultCharset;
    unsigned style_ = 0;
};

} // namespace qm
