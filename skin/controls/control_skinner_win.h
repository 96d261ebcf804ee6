#pragma once
// The walk that gives each child control of a skinned window its control
// skin, and the registration that hands it to the form skins.
#include <windows.h>

#include <memory>
#include <vector>

#include "skin/controls/control_choice.h"

namespace qm {

class TSkinControlBase;
class TWinSkinForm;

// Skins the children of the form skin's window: the framework controls of
// its form, or the child windows of a window without one.
void SkinChildControls(TWinSkinForm& form);
// Skins the controls created inside the form skin's window after it started
// (the others are only walked through).
void SkinNewControls(TWinSkinForm& form, const std::vector<HWND>& created);

// A control skin of the chosen class; null for the classes not drawn by the
// skin (they keep their own look).
std::unique_ptr<TSkinControlBase> MakeControlSkin(const SkinChoice& choice, HWND control);

// Registers the walk with the form skins; the program calls it once at start
// with the other skin parts.
void InstallControlSkins();

} // namespace qm
