#pragma once
// A window that reads right to left: mirrored caption, scroll bar and menu
// bar, for skins that must mirror what they draw.
#include "framework/form_win.h"

namespace qm {

class TRightToLeftForm : public TForm {
    QM_CLASS_INFO
public:
    explicit TRightToLeftForm(TComponent* owner);
};

} // namespace qm
