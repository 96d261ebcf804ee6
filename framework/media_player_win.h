#pragma once
// A row of media buttons (play, pause, stop, next, previous, step, back,
// record, eject) that a program wires to its own playing. It plays nothing by
// itself. The skins read "VisibleButtons", "EnabledButtons" and
// "ColoredButtons" by name.
#include "framework/control_win.h"

namespace qm {

enum TMPBtnType { btPlay, btPause, btStop, btNext, btPrev, btStep, btBack, btRecord, btEject };
constexpr unsigned kAllMediaButtons = (1u << (btEject + 1)) - 1;

// A button's symbol, centred in r; the skins draw it too where they have no picture.
COLORREF MediaSymbolColour(TMPBtnType button, bool enabled, bool colored);
void DrawMediaSymbol(HDC dc, const RECT& r, TMPBtnType button, COLORREF colour);

class TMediaPlayer : public TWinControl {
    QM_CLASS_INFO
public:
    explicit TMediaPlayer(TComponent* owner);
    // Sets of TMPBtnType: bit n for button n.
    unsigned VisibleButtons() const { return visible_; }
    void SetVisibleButtons(unsigned v) { visible_ = v & kAllMediaButtons; Invalidate(); }
    unsigned EnabledButtons() const { return enabled_; }
    void SetEnabledButtons(unsigned v) { enabled_ = v & kAllMediaButtons; Invalidate(); }
    unsigned ColoredButtons() const { return colored_; }
    void SetColoredButtons(unsigned v) { colored_ = v & kAllMediaButtons; Invalidate(); }
    // The rect of a visible button in client coordinates; empty when hidden.
    RECT ButtonRect(TMPBtnType button) const;
    // The visible button under a client point, -1 for none.
    int ButtonAt(int x, int y) const;

    Event<TObject*, TMPBtnType> OnButtonClick;

protected:
    void CreateParamsFor(CreateParams& p) override;
    bool Dispatch(TMessage& m) override;
    void WmPaint(TMessage& m);
    void WmLButtonDown(TMessage& m);
    void WmLButtonUp(TMessage& m);

private:
    unsigned visible_ = kAllMediaButtons;
    unsigned enabled_ = kAllMediaButtons;
    unsigned colored_ = kAllMediaButtons;
    int pressed_ = -1;
};

} // namespace qm
