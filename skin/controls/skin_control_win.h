#pragma once
// TSkinControlBase: what every control skin shares. It puts itself in front
// of a control's messages (through the framework control's message hooks,
// or by subclassing a window that has no control object), lets the control
// handle them as usual and paints the skin's look over it afterwards, or,
// where a subclass takes a message in its filter, instead of it.
//
// Owned by the form skin's control-skin list. Painting faults are swallowed:
// a failed paint leaves what was drawn so far.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/handles_win.h"
#include "framework/control_win.h"
#include "framework/window_subclass_win.h"
#include "skin/frame/control_skin_win.h"

namespace qm {

class TDataSkinObject;
class TSkinData;
class TSkinObjects;
class TWinSkinForm;

// The life of a control skin: attached until the control window is gone.
constexpr int kSkinLifeAttached = 1;
constexpr int kSkinLifeWindowGone = 6;

// Tag values by which a control asks for the parent's background under it.
constexpr int kParentBackgroundTag = 5555;

// A published property of a control object as text: booleans "true" or
// "false", enumerations by their value name, integers in decimal; none when
// there is no object or no such property.
std::optional<std::string> PublishedText(const TControl* control, const char* name);
std::optional<int64_t> PublishedInteger(const TControl* control, const char* name);
bool PublishedTrue(const TControl* control, const char* name);
bool HasPublished(const TControl* control, const char* name);
// Whether the window has a border: its client area is smaller than the window.
bool HasBorder(HWND window);

class TSkinControlBase;
// Puts a control skin in the form skin's list and attaches it: to the control
// object when one is given, else to the window itself. Null, and nothing kept,
// when the window has a skin in the list already or could not be taken over
// (it keeps its own look).
TSkinControlBase* AttachControlSkin(TWinSkinForm& form, TSkinData& data, std::unique_ptr<TSkinControlBase> skin,
                                    TControl* control = nullptr, bool setColour = false);

class TSkinControlBase : public TSkinControl {
public:
    explicit TSkinControlBase(HWND control) : TSkinControl(control) {}
    // Destroy: the saved handler or window procedure is put back.
    ~TSkinControlBase() override;

    // Takes over a framework control's messages; set-colour makes the
    // control's colour the skin's face colour until detach. Once only.
    void AttachControl(TWinSkinForm& form, TSkinData& data, TControl& control, bool setColour);
    // Takes over a window without a control object by subclassing it.
    void AttachWindow(TWinSkinForm& form, TSkinData& data);
    // Gives the control's colour back (while the window lives) and stops painting.
    void Detach();
    // The skin made the control's "Transparent" property true; detach sets
    // it to own again.
    void GiveBackTransparent(bool own) { ownTransparent_ = own; }

    void Unskin() override;
    void SkinChanged() override;

    bool SkinActive() const { return active_; }
    bool IsAttached() const { return attached_; }
    int LifeState() const { return lifeState_; }
    bool Hot() const { return (state_ & kHot) != 0; }
    bool Pressed() const { return (state_ & kPressed) != 0; }
    TControl* ControlObject() const { return controlObject_.Get(); }
    // A component invalidated instead of the window (a control without a window of its own).
    void SetRepaintTarget(TControl* target) { repaintTarget_ = ComponentRef<TControl>(target); }

protected:
    static constexpr uint8_t kHot = 0x01;
    static constexpr uint8_t kPressed = 0x02;

    // Runs once the skin is attached: a subclass reads its settings.
    virtual void Attached() {}
    // True: the control's own handling runs, then AfterMessage.
    virtual bool Filter(TMessage& m);
    virtual void AfterMessage(TMessage& m);
    // Draws over the whole window rect into dc (the window DC when null).
    virtual void Paint(HDC dc);
    // rect is in window coordinates, at (0, 0).
    virtual void Draw(HDC dc, const RECT& rect) = 0;

    // The message handling behind this skin (older hooks, the control). False
    // when that handling freed this skin (the control went, or the form skin
    // let its controls go): nothing of it may be touched then.
    [[nodiscard]] bool PassOn(TMessage& m);
    void Repaint();
    // Paints now, into the DC of a WM_PAINT or WM_PRINT (wParam) or a paint of our own.
    void PaintMessage(TMessage& m);
    // For a skin that draws the whole control: its WM_PAINT is ours and the
    // background is never erased. False when the message was handled here.
    bool PaintAlone(TMessage& m);
    void SetState(uint8_t bit, bool on);
    // The pressed flag by the left button: set by a press or a double click,
    // cleared by the release. False for any other message.
    bool TrackPressed(UINT msg);

    TSkinObjects& Skin() const;
    TSkinData& Data() const { return *data_; }
    TWinSkinForm& Form() const { return *form_; }
    bool IsForeign() const { return foreign_; }
    bool Unicode() const { return unicode_; }
    bool EnabledLook() const { return IsWindowEnabled(Control()) != FALSE; }
    bool Focused() const { return GetFocus() == Control(); }
    // The control's class name in lower case (object class or window class).
    const std::string& LowerClassName() const { return lowerClassName_; }
    int ControlTag() const;
    // Parent-background mode: Tag 5555 or the xoTransparent option.
    bool WantsParentBackground() const;

    // The "Caption" property, else the window text.
    std::wstring Text() const;
    // The control's font, or the window's WM_GETFONT.
    HFONT TextFont() const;
    // The control font's colour, or the skin's button-text colour.
    COLORREF TextColour() const;
    bool RightToLeft() const;

    // --- Helpers of the painters ---
    void FillFace(HDC dc, const RECT& r) const;
    // The skin's border of an entry control over its own: a line of the
    // shadow colour around rect, then `whiteRings` white lines inside it.
    void FrameSunken(HDC dc, const RECT& rect, int whiteRings) const;
    // The control's "Color" when it has one, else the face colour.
    void FillControlColour(HDC dc, const RECT& r) const;
    // The parent's look under the control; failures leave what was drawn.
    void PaintParentBackground(HDC dc) const;
    // A focus rectangle around text as DrawText lays it out in rect with
    // flags (DT_CENTER centres it, DT_RIGHT right-aligns), clipped to clip.
    void DrawFocusAroundText(HDC dc, const std::wstring& text, const RECT& rect, UINT flags,
                             const RECT& clip) const;
    // One frame of a skin object's strip as a nine-slice over r.
    static void DrawFaceByState(HDC dc, const RECT& r, const TDataSkinObject& object, int frame);
    void TrackMouseLeave() const;

    RECT windowRect_{};

private:
    void Message(TMessage& m, const MessageNext& next);
    void WindowGone();
    void Restore();
    void AttachCommon(TWinSkinForm& form, TSkinData& data);

    TWinSkinForm* form_ = nullptr;
    TSkinData* data_ = nullptr;
    ComponentRef<TControl> controlObject_;
    ComponentRef<TControl> repaintTarget_;
    ScopedMessageHook hook_;
    // The control object tells the skin when it goes: it takes its window
    // with it after its hooks are gone, so no WM_NCDESTROY reaches the skin.
    TComponent::NoticeToken objectNotice_ = 0;
    WindowSubclass subclass_;
    const MessageNext* next_ = nullptr;
    std::string lowerClassName_;
    uint8_t state_ = 0;
    bool active_ = true;
    bool unicode_ = true;
    bool foreign_ = false;
    bool attached_ = false;
    bool setColour_ = false;
    int64_t savedColour_ = 0;
    std::optional<bool> ownTransparent_;
    int lifeState_ = 0;
    // False once this object is gone: the handling behind a message may free
    // it (the form skin clears its list when its own window goes).
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace qm
