#pragma once
// The kinds of window the gallery shows, one per border a skin must draw,
// and the window that shows one of them.
#include <string>

#include "framework/form_win.h"

namespace qm {

class TMemo;
class TPopupMenu;

enum class GalleryKind { Sizeable, Fixed, DialogFrame, ToolWindow, Captionless };

struct GalleryKindInfo {
    GalleryKind kind;
    const char* menuCaption;  // with its access key
    const char* title;        // the window's caption
    TFormBorderStyle border;
    const char* description;  // what the window shows about itself
};

// Every kind, in menu order.
const GalleryKindInfo (&GalleryKinds())[5];
const GalleryKindInfo& KindInfo(GalleryKind kind);

// A window of one kind: an MDI child of the gallery, or a floating window it
// owns. It holds a text that says what it is and a memo with the system's
// own context menu; its background opens the gallery's context menu.
class TKindWindow : public TForm {
    QM_CLASS_INFO
public:
    TKindWindow(TComponent* owner, GalleryKind kind, bool mdiChild, int number, TPopupMenu* contextMenu);

    TMemo* Memo() const { return memo_; }
    void SetMemoLook(bool wordWrap, int fontHeight);

private:
    TMemo* memo_ = nullptr;
};

} // namespace qm
