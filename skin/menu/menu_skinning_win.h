#pragma once
// Switches menu skinning on for the process: the skin manager makes a
// TWinSkinPopMenu for every popup-menu window it skins, and the frame skin
// gets the skinned menu bar and the painters of owner-drawn items. Called
// once at start-up, before the first skin is loaded.
namespace qm {

void InstallMenuSkinning();

} // namespace qm
