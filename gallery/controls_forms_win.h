#pragma once
// The gallery's control pages: every framework control kind in its states
// (normal, checked, grayed, disabled, text on the left), and the system's
// own controls made with CreateWindowEx as a program without the framework
// makes them, so that a skin can be seen on both.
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

class TSystemControlsForm : public TForm {
    QM_CLASS_INFO
public:
    explicit TSystemControlsForm(TComponent* owner);

protected:
    void CreateParamsFor(CreateParams& p) override;
    void HandleCreated() override;
    bool Dispatch(TMessage& m) override;
    // The owner-drawn button is drawn by its owner, as the style says.
    void WmDrawItem(TMessage& m);
};

} // namespace qm
