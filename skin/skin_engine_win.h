#pragma once
// Plugs the Windows skin engine into the skin data component (SkinHooks):
// building a skin from the held stream, the run-time set-up after the form is
// read, and the calls into the skin manager. The program calls it once at
// start, before its forms are read.
//
// Error policy of the skin engine: a skin that cannot be used is reported to
// the user once (SkinHooks().showMessage) and the standard look stays;
// missing sections, keys and images are normal and mean the standard look.
#include <string>

#include "skin/skin_data.h"

namespace qm {

void InstallSkinEngine();

// The load hook: reads the held stream, builds the skin objects and clears
// NotReady; false (with the message shown, old objects kept) for a bad skin.
bool LoadSkinDataFromStream(TSkinData& data);

// The caption font: the system's, from the non-client metrics.
void BuildCaptionFont(TSkinData& data);

} // namespace qm
