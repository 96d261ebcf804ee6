#pragma once
// A date or time field with a drop-down calendar (or up-down buttons), over
// the system's date-time picker window.
#include <windows.h>

#include "framework/control_win.h"

namespace qm {

enum TDateTimeKind { dtkDate, dtkTime };
enum TDTDateMode { dmComboBox, dmUpDown };
enum TDTDateFormat { dfShort, dfLong };

class TDateTimePicker : public TWinControl {
    QM_CLASS_INFO
public:
    explicit TDateTimePicker(TComponent* owner);
    TDateTimeKind Kind() const { return kind_; }
    void SetKind(TDateTimeKind v);
    TDTDateMode DateMode() const { return dateMode_; }
    void SetDateMode(TDTDateMode v);
    TDTDateFormat DateFormat() const { return dateFormat_; }
    void SetDateFormat(TDTDateFormat v);
    // A check box in the field that switches the value off.
    bool ShowCheckbox() const { return showCheckbox_; }
    void SetShowCheckbox(bool v);
    bool Checked() const;
    void SetChecked(bool v);
    // The value shown; today's date until set.
    SYSTEMTIME DateTime() const;
    void SetDateTime(const SYSTEMTIME& v);

    TNotifyEvent OnChange;

protected:
    void CreateParamsFor(CreateParams& p) override;
    void HandleCreated() override;
    bool Dispatch(TMessage& m) override;
    void CnNotify(TMessage& m);

private:
    void KeepWindowValue();
    void ApplyValue();

    TDateTimeKind kind_ = dtkDate;
    TDTDateMode dateMode_ = dmComboBox;
    TDTDateFormat dateFormat_ = dfShort;
    bool showCheckbox_ = false;
    bool checked_ = true;
    SYSTEMTIME value_{};
};

} // namespace qm
