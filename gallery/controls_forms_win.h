#pragma once
// The gallery's control pages: every framework control kind in its states
// (normal, checked, grayed, disabled, text on the left), and the system's
// own controls made with CreateWindowEx on a window without a framework form,
// as a program without the framework makes them, so that a skin can be seen
// on both.
#include "framework/form_win.h"
#include "framework/static_controls_win.h"

namespace qm {

// A panel whose children are scroll controls: the gallery's skin data names
// its class with the "embedscrollbar" kind, so a skin paints their bars.
class TEmbeddedScroller : public TPanel {
    QM_CLASS_INFO
public:
    using TPanel::TPanel;
};
constexpr const char* kEmbeddedScrollerMapLine = "TEmbeddedScroller=embedscrollbar";

class TFrameworkControlsForm : public TForm {
    QM_CLASS_INFO
public:
    explicit TFrameworkControlsForm(TComponent* owner);

protected:
    bool Dispatch(TMessage& m) override;
    // A closable tab asks whether it may go: the kept one stays.
    void WmSkinTabQuery(TMessage& m);
};

// The page of the system's controls: a plain top-level window of a window
// class of its own, owned by owner, with no framework form behind it. Closing
// destroys it. Null when it could not be made.
HWND ShowSystemControlsWindow(HWND owner);

} // namespace qm
