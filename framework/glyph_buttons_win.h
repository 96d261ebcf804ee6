#pragma once
// Push buttons with a glyph beside the caption, and the menu button that
// opens a drop-down menu. Drawn by the button's owner (BS_OWNERDRAW) so that
// the glyph shows without a skin.
#include "framework/button_win.h"
#include "framework/glyph_painter_win.h"
#include "framework/picture.h"

namespace qm {

class TImageList;
class TPopupMenu;

// The standard kinds give the button its caption and modal result.
enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

class TBitBtn : public TButton {
    QM_CLASS_INFO
public:
    explicit TBitBtn(TComponent* owner);
    TPicture& Glyph() { return glyph_; }
    // Call after changing the glyph of a shown button.
    void GlyphChanged() { Invalidate(); }
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int v);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout v) { layout_ = v; Invalidate(); }
    int Margin() const { return margin_; }
    void SetMargin(int v) { margin_ = v; Invalidate(); }
    int Spacing() const { return spacing_; }
    void SetSpacing(int v) { spacing_ = v; Invalidate(); }
    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind v);
    // Without a glyph the button shows picture ImageIndex of Images
    // (DisabledIndex while disabled); -1 shows none. The list stays the caller's.
    TImageList* Images() const { return images_.Get(); }
    void SetImages(TImageList* images) { images_ = ComponentRef<TImageList>(images); Invalidate(); }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int v) { imageIndex_ = v; Invalidate(); }
    int DisabledIndex() const { return disabledIndex_; }
    void SetDisabledIndex(int v) { disabledIndex_ = v; Invalidate(); }

protected:
    void CreateParamsFor(CreateParams& p) override;
    bool Dispatch(TMessage& m) override;
    void CnDrawItem(TMessage& m);

private:
    GlyphImages ShownGlyph(bool disabled);

    TPicture glyph_;
    GlyphStrip strip_;
    int numGlyphs_ = 1;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
    TBitBtnKind kind_ = bkCustom;
    ComponentRef<TImageList> images_;
    int imageIndex_ = -1;
    int disabledIndex_ = -1;
};

// A button that opens its drop-down menu under itself when clicked; without
// a menu it clicks as any button.
class TMenuButton : public TBitBtn {
    QM_CLASS_INFO
public:
    explicit TMenuButton(TComponent* owner);
    TPopupMenu* DropdownMenu() const { return menu_; }
    void SetDropdownMenu(TPopupMenu* menu) { menu_ = menu; }
    void Click() override;

private:
    TPopupMenu* menu_ = nullptr;
};

} // namespace qm
