#pragma once
// The hand-over to the helper program: writing it and the queue file to the
// temporary folder and starting it, elevated where the platform asks for it.
//
// Contract with the upgrader component's RunHelper(Params):
//   const HelperStartOutcome outcome = StartHelper(queued destinations, Params, run folder);
//   for (const HelperMessage& m : outcome.messages) show m in the message window;
//   when outcome.started: set Restarting and close the application (or
//   OnDoOwnCloseAppMethod); otherwise nothing will install the release, so
//   the upgrade is aborted (its files removed) and the program keeps running.
// Params is RestartParameters(RestartParams, UpgradeMethodCode).
#include <string>
#include <vector>


namespace qm {

enum class HelperMessageIcon { Error, Information };

struct HelperMessage {
    std::string text;
    HelperMessageIcon icon = HelperMessageIcon::Information;
    friend bool operator==(const HelperMessage&, const HelperMessage&) = default;
};

struct HelperStartOutcome {
    bool elevated = false;      // started through the shell with the verb "runas"
    bool started = false;       // a helper process was created (or the shell says it ran it)
    bool abortUpgrade = false;  // the user cancelled the elevation prompt
    // The literal English messages of an elevated start that went wrong, in
    // the order to show them (after AbortUpgrade).
    std::vector<HelperMessage> messages;
};

// Elevation is asked for from Vista on (major version above 5), unless the
// user is an administrator or the token's elevation type is "default" (1) or
// "full" (2). An unreadable token counts as type 0 and asks.
bool NeedsElevation(int majorVersion, bool isAdministrator, int elevationType);

// The messages of an elevated start, from what the shell answered:
// executed (ShellExecuteEx succeeded), cancelledByUser (it failed because the
// user declined the prompt), gotProcess (a process handle came back) and
// exitCodeRead (GetExitCodeProcess succeeded on it). Once the shell has
// executed the start, the helper counts as started even without a process
// handle: the program must then end, or the helper would wait for it forever.
HelperStartOutcome ElevatedStartOutcome(bool executed, bool cancelledByUser, bool gotProcess, bool exitCodeRead);

// Platform side (helper_start_win.cpp, elevation_win.cpp).

// The temporary folder + "Update " + the program's file name, where the
// helper is written; the component's constructor deletes it on the next start.
std::string HelperFileName();
// Writes the embedded helper (resource "AUUPG" of type "AUUPG" of the
// program's module) to fileName, replacing a file that is there; the file is
// shared for reading and writing and carries the temporary attribute. False
// when any step fails (the hand-over goes on regardless).
bool WriteHelperProgram(const std::string& fileName);
// Steps 1 to 3 of the hand-over: writes the helper and the run's queue file,
// then starts the helper with the program path, restartParameters, the run
// folder and this process's id; elevated (and without waiting for it) when
// NeedsElevation(). queue: the lines of the queue file (QueuedDestinations).
// Nothing is started when the helper or the queue file cannot be written.
HelperStartOutcome StartHelper(const std::vector<std::string>& queue, const std::string& restartParameters,
                               const std::string& runFolder);

bool IsAdministrator();
bool NeedsElevation();

} // namespace qm
