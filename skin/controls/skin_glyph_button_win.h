#pragma once
// Buttons with a glyph beside the caption: bit buttons, speed buttons and
// menu buttons. They draw like push buttons and read the glyph and its
// layout from the control's published properties ("Glyph", "NumGlyphs",
// "Layout", "Margin", "Spacing", "Alignment"), so any control class that
// publishes them can wear these skins.
#include <windows.h>

#include "framework/bitmap_win.h"
#include "framework/picture_bitmap_win.h"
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
    // The glyph a paint shows and how it shows it.
    struct Glyph {
        const TBitmap* image = nullptr; // none: no glyph
        int count = 1;                  // pictures side by side
        COLORREF key = 0;               // the transparent colour
        // A single picture is greyed for the disabled look, unless it is a
        // picture chosen for that look.
        bool greyWhenDisabled = true;
    };
    Glyph ReadGlyph();
    // The "Images" list's picture by "ImageIndex" and "DisabledIndex", on magenta.
    Glyph ListGlyph();

    bool pngGlyph_;
    // The control's glyph decoded, kept until the glyph changes.
    PictureBitmap decoded_;
    TBitmap listPicture_;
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
