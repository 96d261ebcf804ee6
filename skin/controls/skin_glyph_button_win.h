#pragma once
// Buttons with a glyph beside the caption: bit buttons, speed buttons and
// menu buttons. They draw like push buttons and read the glyph and its
// layout from the control's published properties ("Glyph", "NumGlyphs",
// "Layout", "Margin", "Spacing", "Alignment"), so any control class that
// publishes them can wear these skins.
#include <windows.h>

#include "framework/bitmap_win.h"
#include "skin/controls/skin_button_win.h"

namespace qm {

class TSkinBitButton : public TSkinButton {
public:
    explicit TSkinBitButton(HWND control, bool pngGlyph = false) : TSkinButton(control), pngGlyph_(pngGlyph) {}

protected:
    void Draw(HDC dc, const RECT& rect) override;
    void DrawContent(HDC dc, const RECT& rect, int frame) override;
    // The glyph frame for the button frame.
    virtual int GlyphFrame(int buttonFrame, int numGlyphs) const;

private:
    TBitmap Glyph(int& numGlyphs) const;
    // The "Images" list's picture by "ImageIndex" and "DisabledIndex", on magenta.
    TBitmap ListGlyph() const;

    bool pngGlyph_;
    // What the last Glyph() found: a picture of the list, and whether it is
    // the enabled picture standing in for a disabled one.
    mutable bool listGlyph_ = false;
    mutable bool listGlyphGreyed_ = false;
};

class TSkinSpeedButton : public TSkinBitButton {
public:
    using TSkinBitButton::TSkinBitButton;

protected:
    void Draw(HDC dc, const RECT& rect) override;
    int FaceFrame() const override;
    int GlyphFrame(int buttonFrame, int numGlyphs) const override;
    bool ShowsFace(int frame) const override;

private:
    bool Down() const;
    bool Flat() const;
    // Keeps a paint from starting inside another.
    bool painting_ = false;
};

class TSkinMenuButton : public TSkinBitButton {
public:
    using TSkinBitButton::TSkinBitButton;

protected:
    int FaceFrame() const override;
};

} // namespace qm
