#pragma once
// A header bar of column captions over the system's header window. Call
// SectionsChanged after changing the sections of a shown control.
#include "framework/collection.h"
#include "framework/control_win.h"

namespace qm {

class THeaderSection : public TCollectionItem {
    QM_CLASS_INFO
public:
    using TCollectionItem::TCollectionItem;
    const std::string& Text() const { return text_; }
    void SetText(const std::string& v) { text_ = v; }
    int Width() const { return width_; }
    void SetWidth(int v) { width_ = v; }
    void Assign(const TPersistent* source) override;

private:
    std::string text_;
    int width_ = 50;
};

class THeaderControl : public TWinControl {
    QM_CLASS_INFO
public:
    explicit THeaderControl(TComponent* owner);
    TCollection& Sections() { return sections_; }
    THeaderSection& Section(int i) { return static_cast<THeaderSection&>(sections_.Items(i)); }
    void SectionsChanged();

protected:
    void CreateParamsFor(CreateParams& p) override;
    void HandleCreated() override;

private:
    TCollection sections_;
};

} // namespace qm
