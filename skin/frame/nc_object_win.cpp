/*
 * Hover and press tracking for non-client objects. All objects of a window share its one hot
 * object, a newcomer makes the previous one leave first, and each state change ends in Paint.
 */
#include "skin/frame/nc_object_win.h"

#include "skin/frame/win_skin_form_win.h"

namespace qm {

TNCObject::~TNCObject() {
    if (form_.HotObject() == this) form_.SetHotObject(nullptr);
}

void TNCObject::BecomeCurrent(int state) {
    if (!Visible) return;
    form_.SetHotObject(this);
    StateValue = state;
    Paint();
}

void TNCObject::MouseEnter() {
    TNCObject* current = form_.HotObject();
    if (current && current != this) current->MouseLeave();
    BecomeCurrent(stHot);
}

void TNCObject::MouseDown() {
    if (!Visible) return;
    StateValue = stPressed;
    Paint();
}

void TNCObject::Press() {
    TNCObject* current = form_.HotObject();
    // Pressing the current object again changes nothing and does not repaint.
    if (current == this) return;
    if (current) current->MouseLeave();
    BecomeCurrent(stPressed);
}

void TNCObject::MouseLeave() {
    if (!Visible) return;
    if (form_.HotObject() == this) form_.SetHotObject(nullptr);
    StateValue = stNormal;
    Paint();
    form_.HoverEnded();
}

void TWinSysButton::Paint() { Form().PaintCaptionButton(*this); }

} // namespace qm
