#pragma once
// The gallery's page of states: push buttons, check boxes and radio buttons
// in every state a skin draws differently (hot and pressed come from the
// mouse), right to left and with the text on the left, and page tabs that
// close from a box on the tab unless the form keeps them.
#include "framework/tab_controls_win.h"

namespace qm {

// The caption of the closable tab the form refuses to close.
constexpr char kKeptTabCaption[] = "Kept";

void FillStatesPage(TTabSheet* page);

} // namespace qm
