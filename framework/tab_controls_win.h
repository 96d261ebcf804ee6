#pragma once
// Tab controls over the system's tab window: a plain one with a list of tab
// texts, and a page control whose tabs are its tab sheets.
#include <string>
#include <vector>

#include "framework/control_win.h"
#include "framework/string_list.h"

namespace qm {

enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };

class TCustomTabControl : public TWinControl {
    QM_CLASS_INFO
public:
    explicit TCustomTabControl(TComponent* owner);
    // The selected tab, -1 for none.
    int TabIndex() const;
    void SetTabIndex(int v);
    TTabPosition TabPosition() const { return tabPosition_; }
    void SetTabPosition(TTabPosition v);
    TTabStyle Style() const { return style_; }
    void SetStyle(TTabStyle v);
    // The area under the tabs, in client coordinates.
    RECT DisplayRect() const;

    TNotifyEvent OnChange;

protected:
    void CreateParamsFor(CreateParams& p) override;
    void HandleCreated() override;
    bool Dispatch(TMessage& m) override;
    void CnNotify(TMessage& m);
    void WmSize(TMessage& m);
    // The texts of the tabs, in order.
    virtual std::vector<std::string> TabTexts() const = 0;
    // The selection moved (by the user or by TabIndex).
    virtual void Changed();
    // Puts the tab texts into the window again.
    void RebuildTabs();

    int tabIndex_ = -1;

private:
    TTabPosition tabPosition_ = tpTop;
    TTabStyle style_ = tsTabs;
};

class TTabControl : public TCustomTabControl {
    QM_CLASS_INFO
public:
    explicit TTabControl(TComponent* owner);
    TStringList& Tabs() { return tabs_; }

protected:
    std::vector<std::string> TabTexts() const override { return tabs_.Lines(); }

private:
    TStringList tabs_;
};

class TPageControl;

// One page of a page control; its caption is the tab's text.
class TTabSheet : public TWinControl {
    QM_CLASS_INFO
public:
    explicit TTabSheet(TComponent* owner);
    TPageControl* PageControl() const;
    void SetPageControl(TPageControl* pages);
    void SetCaption(const std::string& text) override;
    int PageIndex() const;

protected:
    void CreateParamsFor(CreateParams& p) override;
};

class TPageControl : public TCustomTabControl {
    QM_CLASS_INFO
public:
    explicit TPageControl(TComponent* owner);
    int PageCount() const { return static_cast<int>(Sheets().size()); }
    TTabSheet* Pages(int i) const { return Sheets().at(i); }
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* page);
    void AdoptChild(TComponent& child) override;
    void Loaded() override;
    // A sheet was added, removed or renamed.
    void PagesChanged();

protected:
    void HandleCreated() override;
    std::vector<std::string> TabTexts() const override;
    void Changed() override;

private:
    std::vector<TTabSheet*> Sheets() const;
    // Shows the selected sheet over the display rect and hides the others.
    void ShowActivePage();
};

} // namespace qm
