/*
 * Declares a list-view control that keeps its columns in a collection of TListColumn items and its
 * rows in a string list. View style, border style, grid lines, row selection and check boxes each
 * have a getter and setter pair. CreateParamsFor and HandleCreated hook the control into window
 * creation, and ContentChanged copies the columns and rows into the window again.
 */
#pragma once
// A list view over the system's list-view window. Items are lines whose
// sub-items (the report view's further columns) follow after tab characters.
#include "framework/collection.h"
#include "framework/control_win.h"
#include "framework/string_list.h"

namespace qm {

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
enum TListViewBorderStyle { lvbsNone, lvbsSingle };

// One column of the report view. Its width starts at 50 until SetWidth or Assign changes it.
class TListColumn : public TCollectionItem {
    QM_CLASS_INFO
public:
    using TCollectionItem::TCollectionItem;
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v) { caption_ = v; }
    int Width() const { return width_; }
    void SetWidth(int v) { width_ = v; }
    void Assign(const TPersistent* source) override;

private:
    std::string caption_;
    int width_ = 50;
};

class TListView : public TWinControl {
    QM_CLASS_INFO
public:
    explicit TListView(TComponent* owner);
    TCollection& Columns() { return columns_; }
    // Casts without a check, so this is valid only while every item in columns_ is a TListColumn
    // and i is within range.
    TListColumn& Column(int i) { return static_cast<TListColumn&>(columns_.Items(i)); }
    TStringList& Items() { return items_; }
    TViewStyle ViewStyle() const { return viewStyle_; }
    void SetViewStyle(TViewStyle v);
    TListViewBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TListViewBorderStyle v);
    bool GridLines() const { return gridLines_; }
    void SetGridLines(bool v);
    bool RowSelect() const { return rowSelect_; }
    void SetRowSelect(bool v);
    bool Checkboxes() const { return checkboxes_; }
    void SetCheckboxes(bool v);
    // Puts columns and items into the window again.
    void ContentChanged();

protected:
    void CreateParamsFor(CreateParams& p) override;
    void HandleCreated() override;

private:
    void ApplyExtendedStyle();

    TCollection columns_;
    TStringList items_;
    // A new list view starts in icon view with a single border, and grid lines, row selection and
    // check boxes are off.
    TViewStyle viewStyle_ = vsIcon;
    TListViewBorderStyle borderStyle_ = lvbsSingle;
    bool gridLines_ = false;
    bool rowSelect_ = false;
    bool checkboxes_ = false;
};

} // namespace qm
