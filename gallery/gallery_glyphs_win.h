#pragma once
// The gallery's menu pictures, drawn here: 16 x 16 glyphs on magenta.
namespace qm {

class TComponent;
class TImageList;

enum GalleryGlyph {
    ggNewWindow, ggOpen, ggCut, ggCopy, ggPaste, ggSkin, ggAbout, ggCascade, ggTile, ggCount
};

// An image list with one picture per GalleryGlyph, owned by `owner`.
TImageList* MakeGalleryGlyphs(TComponent* owner);

} // namespace qm
