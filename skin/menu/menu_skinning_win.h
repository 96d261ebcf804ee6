#pragma once
// Switches menu skinning on for the process: the skin manager makes a
// TWinSkinPopMenu for every popup-menu window it skins. Called once at
// start-up, before the first skin is loaded.
namespace qm {

void InstallMenuSkinning();

} // namespace qm
