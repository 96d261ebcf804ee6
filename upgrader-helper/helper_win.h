#pragma once
// The helper program's work, in order: wait for the program to end, put the
// downloaded files in place, install fonts, start the program (or the
// release's setup) again.
//
// Rules of its own, beyond the shared protocol (upgrader/helper_protocol.h):
// - Whatever moment the helper dies at, the program file is the old one or
//   the new one, whole; once it is the new one, the backup folder holds the
//   old one (file_install_win.h). Run again, the helper completes the upgrade
//   without spoiling that backup.
// - An executable queued with a destination comes as ".ueTMP" (its staged
//   file), not as ".uTMP": it is installed at its destination like the
//   program, backup first. When that destination is the program itself (in
//   any spelling, so also a ".uTMP" of it), it is the new program, and no
//   executable of the temporary folder is then renamed to the program's name.
// - External-setup mode without a setup program among the ".ueTMP" files of
//   the temporary folder (none, or only the program's own executable, which
//   is installed as usual): the queued files are installed and the program is
//   started again as after a self-upgrade. The file deleted after a setup is
//   never the program.
// - Arguments that name no program with a folder show the same message as
//   no arguments: without the program's folder nothing can be installed.
// - Given the program's process id (the last argument), it waits for that
//   process to end before the file test; and it reads the queue only once
//   it holds the program's upgrade lock (upgrade_lock_win.h), so no other
//   run's download can change the files meanwhile.
// - Given a run folder, it installs only from there: the queue file and the
//   staged files of that folder (helper_protocol.h), never a file of the
//   temporary folder itself, and deletes that queue file as the older form
//   deletes the temporary folder's. A run folder outside the program's runs
//   folder installs nothing. Without one (the older form) it reads the
//   temporary folder.
#include <string>
#include <vector>

namespace qm {

// arguments: the command-line arguments after the helper's own path.
// tempFolder: where the program left the queue file, the downloaded files
// and the font folder. That is the folder the helper itself was written to,
// which stays right even when the elevation prompt was answered with another
// account (whose temporary folder would be a different one).
// Returns the process exit code: 0, or 1 when the arguments were unusable.
int RunHelper(const std::vector<std::string>& arguments, const std::string& tempFolder);

} // namespace qm
