#pragma once
// Single-line and multi-line edit controls.
#include <string>

#include "framework/control_win.h"
#include "framework/string_list.h"

namespace qm {

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
// The frame of an edit: none, or the sunken client edge.
enum TEditBorderStyle { ebsNone, ebsSingle };

class TEdit : public TWinControl {
    QM_CLASS_INFO
public:
    explicit TEdit(TComponent* owner);

    // The text as the window holds it now.
    std::string Text() const;
    void SetText(const std::string& text);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    const std::string& PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(const std::string& v);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int v);
    // Stored as "BorderStyle = bsNone" or "bsSingle".
    TEditBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TEditBorderStyle v);
    void SelectAll();

    // Each typed character before the edit sees it; a handler that sets the
    // key to 0 discards it.
    Event<TObject*, wchar_t&> OnKeyPress;

protected:
    void CreateParamsFor(CreateParams& p) override;
    void HandleCreated() override;
    bool Dispatch(TMessage& m) override;
    void WmChar(TMessage& m);

    std::string text_;

private:
    bool readOnly_ = false;
    std::string passwordChar_;
    int maxLength_ = 0;
    TEditBorderStyle borderStyle_ = ebsSingle;
};

class TMemo : public TEdit {
    QM_CLASS_INFO
public:
    explicit TMemo(TComponent* owner);

    TStringList& Lines() { return lines_; }
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle v);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);

protected:
    void CreateParamsFor(CreateParams& p) override;

private:
    TStringList lines_;
    TScrollStyle scrollBars_ = ssNone;
    bool wordWrap_ = true;
};

} // namespace qm
