/*
 * Decides whether the helper start needs elevation, and turns what the shell reported about an
 * elevated start into a HelperStartOutcome. A failed step clears the flags of the steps after it,
 * so it brings its own message and the messages of every later step.
 */
#include "upgrader/helper_start.h"

namespace qm {

bool NeedsElevation(int majorVersion, bool isAdministrator, int elevationType) {
    if (majorVersion <= 5 || isAdministrator) return false;
    // For example, major version 6 with no administrator and elevation type 0 or 3 returns true.
    return elevationType != 1 && elevationType != 2;
}

HelperStartOutcome ElevatedStartOutcome(bool executed, bool cancelledByUser, bool gotProcess, bool exitCodeRead) {
    HelperStartOutcome outcome;
    outcome.elevated = true;
    outcome.started = executed;
    if (!executed) {
        outcome.abortUpgrade = cancelledByUser;
        outcome.messages.push_back({"ShellExecuteEx", HelperMessageIcon::Error});
        // A failed start brings no process, and so no exit code either.
        gotProcess = false;
    }
    if (!gotProcess) {
        outcome.messages.push_back({"ShellExecuteEx returned hProcess=0", HelperMessageIcon::Information});
        exitCodeRead = false;
    }
    if (!exitCodeRead) outcome.messages.push_back({"GetExitCodeProcess", HelperMessageIcon::Information});
    return outcome;
}

} // namespace qm
