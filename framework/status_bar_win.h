#pragma once
// A status bar over the system's status window: panels, or one simple text.
// The skins read "SimplePanel", "SimpleText" and the size grip's style.
// Call PanelsChanged after changing the panels of a shown control.
#include "framework/collection.h"
#include "framework/control_win.h"
#include "framework/static_controls_win.h"

namespace qm {

enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };

class TStatusPanel : public TCollectionItem {
    QM_CLASS_INFO
public:
    using TCollectionItem::TCollectionItem;
    const std::string& Text() const { return text_; }
    void SetText(const std::string& v) { text_ = v; }
    int Width() const { return width_; }
    void SetWidth(int v) { width_ = v; }
    TStatusPanelBevel Bevel() const { return bevel_; }
    void SetBevel(TStatusPanelBevel v) { bevel_ = v; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment v) { alignment_ = v; }
    void Assign(const TPersistent* source) override;

private:
    std::string text_;
    int width_ = 50;
    TStatusPanelBevel bevel_ = pbLowered;
    TAlignment alignment_ = taLeftJustify;
};

class TStatusBar : public TWinControl {
    QM_CLASS_INFO
public:
    explicit TStatusBar(TComponent* owner);
    TCollection& Panels() { return panels_; }
    TStatusPanel& Panel(int i) { return static_cast<TStatusPanel&>(panels_.Items(i)); }
    void PanelsChanged();
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool v);
    const std::string& SimpleText() const { return simpleText_; }
    void SetSimpleText(const std::string& v);
    bool SizeGrip() const { return sizeGrip_; }
    void SetSizeGrip(bool v);

protected:
    void CreateParamsFor(CreateParams& p) override;
    void HandleCreated() override;

private:
    TCollection panels_;
    bool simplePanel_ = false;
    std::string simpleText_;
    bool sizeGrip_ = true;
};

} // namespace qm
