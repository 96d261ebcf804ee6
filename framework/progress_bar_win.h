/*
 * Declares the progress bar. SetMin and SetMax store the value and then call ApplyRange, which
 * sends the range only when a handle exists.
 */
#pragma once
#include "framework/control_win.h"

namespace qm {

class TProgressBar : public TWinControl {
    QM_CLASS_INFO
public:
    explicit TProgressBar(TComponent* owner);
    int Min() const { return min_; }
    void SetMin(int v) { min_ = v; ApplyRange(); }
    int Max() const { return max_; }
    void SetMax(int v) { max_ = v; ApplyRange(); }
    int Position() const { return position_; }
    void SetPosition(int v);
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool v);

protected:
    void CreateParamsFor(CreateParams& p) override;
    void HandleCreated() override;

private:
    void ApplyRange();
    // These start values equal the defaults given in StaticClassInfo.
    int min_ = 0, max_ = 100, position_ = 0;
    bool smooth_ = false;
};

} // namespace qm
