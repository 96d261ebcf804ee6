#pragma once
// A tool bar over the system's tool-bar window, with its buttons. Tool
// buttons are no windows of their own: the bar draws and clicks them, so a
// button is a component nested under its bar.
#include <vector>

#include "framework/control_win.h"
#include "framework/image_list_win.h"

namespace qm {

class TToolBar;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

class TToolButton : public TComponent {
    QM_CLASS_INFO
public:
    explicit TToolButton(TComponent* owner);
    ~TToolButton() override;

    TToolBar* ToolBar() const { return bar_; }
    void SetToolBar(TToolBar* bar);
    TComponent* DescriptionParent() const override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int v);
    TToolButtonStyle Style() const { return style_; }
    void SetStyle(TToolButtonStyle v);
    // A check button that is pressed in.
    bool Down() const;
    void SetDown(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& v) { hint_ = v; }
    // The command number the bar reports clicks with.
    int CommandId() const { return commandId_; }

    TNotifyEvent OnClick;

private:
    friend class TToolBar;
    void Changed();

    TToolBar* bar_ = nullptr;
    std::string caption_;
    std::string hint_;
    int imageIndex_ = -1;
    TToolButtonStyle style_ = tbsButton;
    bool down_ = false;
    bool enabled_ = true;
    int commandId_;
};

class TToolBar : public TWinControl {
    QM_CLASS_INFO
public:
    explicit TToolBar(TComponent* owner);
    ~TToolBar() override;

    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    TToolButton* Buttons(int i) const { return buttons_.at(i); }
    void AdoptChild(TComponent& child) override;

    bool Flat() const { return flat_; }
    void SetFlat(bool v);
    bool ShowCaptions() const { return showCaptions_; }
    void SetShowCaptions(bool v);
    int ButtonWidth() const { return buttonWidth_; }
    void SetButtonWidth(int v);
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonHeight(int v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    // The pictures of the buttons' ImageIndex; the list stays the caller's.
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);

    // Puts the buttons into the window again.
    void ButtonsChanged();

protected:
    void CreateParamsFor(CreateParams& p) override;
    void HandleCreated() override;
    bool Dispatch(TMessage& m) override;
    void CnCommand(TMessage& m);

private:
    friend class TToolButton;
    void InsertButton(TToolButton* b);
    void RemoveButton(TToolButton* b);

    std::vector<TToolButton*> buttons_;
    TImageList* images_ = nullptr;
    bool flat_ = true;
    bool showCaptions_ = false;
    bool transparent_ = false;
    int buttonWidth_ = 23;
    int buttonHeight_ = 22;
};

} // namespace qm
