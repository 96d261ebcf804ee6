// The fixture of the Download tests: the local update server reset for each
// test, a scratch copy of the program, and the program started from it. A
// program still running at the end is closed (or terminated), with any helper
// and restarted program it left; a failed test keeps its scratch folder to be
// looked at.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "tests/e2e/update_server_control_win.h"
#include "tests/e2e/upgrader_session_win.h"

namespace e2e {

using namespace std::chrono_literals;

constexpr auto kWindowTimeout = 20000ms;
constexpr auto kGoneTimeout = 5000ms;
constexpr auto kExitTimeout = 15000ms;
constexpr auto kHelperTimeout = 30000ms;

// Forgets the newest release this user accepted of the program as shipped,
// so that the same release can be accepted again.
void ForgetAcceptedRelease();

// True once the window is gone or hidden (bounded by kGoneTimeout).
bool WaitGone(HWND window);

class DownloadFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Ends the program, and the helper and restarted program of a release it
    // handed over, so that none outlives the test or holds its scratch folder.
    void EndPrograms();

    // Starts the program from the scratch copy and presses its Download button.
    void StartAndPressDownload();
    DWORD pid() const { return program_.process->Id(); }

    // The window of that kind, or null with a failure that lists what the
    // program shows instead.
    HWND WaitFor(UpgraderWindow kind);

    // The server's log of the requests for `path`, for failure messages.
    std::string RequestLog(const std::string& path);

    // The program is back at its dialog with nothing else open, and ends
    // cleanly when the dialog is closed.
    void ExpectIdleAndCleanExit();

    std::optional<UpdateServerControl> server_;
    std::optional<ScratchInstall> install_;
    RunningProgram program_;
};

} // namespace e2e
