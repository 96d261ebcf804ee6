// Pressing Download in the real program: each outcome of the check for a
// newer release, as the user meets it in the upgrader's windows, with the
// local update server answering for the maker's update host.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/driver/process_win.h"
#include "tests/e2e/driver/screenshot_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/driver/window_win.h"
#include "tests/e2e/update_server_control_win.h"
#include "tests/e2e/upgrader_session_win.h"

namespace e2e {
namespace {

namespace tx = upgrader_text;

constexpr auto kWindowTimeout = 20000ms;
constexpr auto kGoneTimeout = 5000ms;
constexpr auto kExitTimeout = 15000ms;

std::string InfoFile(const std::string& version, bool withFile) {
  std::string text = "Quillmark release information\r\n\r\n#version=" + version + "\r\n";
  if (withFile) text += "#url=" + UpdateUrl("/downloads/corpupdates/1.1/notes.txt") + "\r\n";
  return text;
}

class DownloadCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    std::optional<UpdateServerControl> server = UpdateServerControl::FromEnvironment();
    if (!server) GTEST_SKIP() << "QM_E2E_SERVER is not set: run the tests through tools/run-e2e.sh";
    server_.emplace(*server);
    std::string error;
    ASSERT_TRUE(server_->Reset(&error)) << error;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    install_ = ScratchInstall::Make(Widen(test->name()), &error);
    ASSERT_TRUE(install_.has_value()) << error;
  }

  void TearDown() override {
    if (program_.process && program_.process->Running()) {
      if (program_.dialog) Close(program_.dialog);
      if (!program_.process->WaitForExit(kExitTimeout)) program_.process->Terminate();
    }
    if (install_ && HasFailure()) install_->Keep();
  }

  // Starts the program and presses its Download button.
  void StartAndPressDownload() {
    program_ = StartProgram(*install_);
    ASSERT_NE(program_.dialog, nullptr) << program_.problem;
    HWND button = FindButton(program_.dialog, "Download");
    ASSERT_NE(button, nullptr) << DescribeWindows(pid());
    ASSERT_TRUE(Click(button));
  }

  DWORD pid() const { return program_.process->Id(); }

  HWND WaitFor(UpgraderWindow kind) {
    HWND window = WaitForUpgraderWindow(pid(), kind, kWindowTimeout);
    if (!window) ADD_FAILURE() << "no " << Name(kind) << " appeared; " << DescribeWindows(pid());
    return window;
  }

  // The program is back at its dialog with nothing else open, and ends
  // cleanly when the dialog is closed.
  void ExpectIdleAndCleanExit() {
    ASSERT_TRUE(program_.process->Running()) << "the program ended";
    EXPECT_TRUE(IsWindow(program_.dialog));
    EXPECT_EQ(TopLevelWindows(pid(), true).size(), 1u) << DescribeWindows(pid());
    ASSERT_TRUE(Close(program_.dialog));
    std::optional<DWORD> code = program_.process->WaitForExit(kExitTimeout);
    ASSERT_TRUE(code.has_value()) << "the program still runs after its dialog was closed";
    EXPECT_EQ(*code, 0u);
  }

  std::optional<UpdateServerControl> server_;
  std::optional<ScratchInstall> install_;
  RunningProgram program_;
};

// The system icons tell themselves apart by colour: the error icon is a red
// disc, the information icon a blue one. (Icon handles mean nothing in
// another process: each loads its own copy of a shared icon.)
enum class IconColour { None, Red, Blue };

std::ostream& operator<<(std::ostream& out, IconColour colour) {
  return out << (colour == IconColour::Red ? "red" : colour == IconColour::Blue ? "blue" : "none");
}

IconColour ShownIconColour(HWND window) {
  Sync(window);
  Sleep(200);  // the skin paints in more than one pass
  for (HWND child : Children(window)) {
    if ((Style(child) & SS_TYPEMASK) != SS_ICON || !IsWindowVisible(child)) continue;
    std::optional<Picture> picture = CaptureWindow(child, CaptureMethod::Screen);
    if (!picture) continue;
    int red = 0, blue = 0;
    for (int y = 0; y < picture->height; ++y) {
      for (int x = 0; x < picture->width; ++x) {
        COLORREF c = picture->At(x, y);
        int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
        if (r > 150 && g < 110 && b < 110) ++red;
        if (b > 150 && r < 110) ++blue;
      }
    }
    if (red > 20 && red > 2 * blue) return IconColour::Red;
    if (blue > 20 && blue > 2 * red) return IconColour::Blue;
  }
  return IconColour::None;
}

struct OutcomeRow {
  const char* context;
  std::string info;        // the info file served, when not empty
  std::string faults;      // faults of the info file's path
  bool hostUnreachable;    // the route to the update host leads nowhere
  std::string text;        // what the message window says
  IconColour icon;         // the system icon it shows, by its colour
};

TEST_F(DownloadCheck, EachOutcomeShowsItsMessageWindow) {
  const OutcomeRow rows[] = {
      {"an info file of the same version", InfoFile("1.0", true), "", false, tx::kNoUpdate, IconColour::Blue},
      {"an info file of an older version", InfoFile("0.9", true), "", false, tx::kNoUpdate, IconColour::Blue},
      {"a newer version that lists no file", InfoFile("1.1", false), "", false, tx::kNoUpdate, IconColour::Blue},
      {"no info file (404)", "", "status=404", false, tx::kNoInfoFile, IconColour::Red},
      {"a server error (500)", "", "status=500", false, tx::kNoInfoFile, IconColour::Red},
      {"the host unreachable", "", "", true, tx::HostUnreachable(std::string("http://") + kUpdateHost), IconColour::Red},
      {"the connection lost in the body", "", "cut=10", false, tx::kConnectionLost, IconColour::Red},
  };
  for (const OutcomeRow& row : rows) {
    SCOPED_TRACE(row.context);
    std::string error;
    ASSERT_TRUE(server_->Reset(&error)) << error;
    if (!row.info.empty()) {
      ASSERT_TRUE(server_->PutFile(kInfoPath, row.info, &error)) << error;
    }
    if (!row.faults.empty()) {
      ASSERT_TRUE(server_->PutFault(kInfoPath, row.faults, &error)) << error;
    }
    std::optional<ScopedProxyServer> nowhere;
    // Port 1 of the loopback address: nothing listens there.
    if (row.hostUnreachable) ASSERT_TRUE(nowhere.emplace(L"127.0.0.1:1").ok());

    StartAndPressDownload();
    if (HasFatalFailure()) return;
    HWND message = WaitFor(UpgraderWindow::Message);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(CaptionOf(message), kApplicationTitle);
    EXPECT_EQ(LabelTexts(message), std::vector<std::string>{tx::Framed(row.text)});
    EXPECT_EQ(ShownIconColour(message), row.icon);
    HWND close = FindButton(message, tx::kClose);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(Click(close));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(message) || !IsWindowVisible(message); }, kGoneTimeout))
        << "the message window stays after Close";
    if (row.hostUnreachable) {
      EXPECT_TRUE(server_->RequestsFor(kInfoPath).empty()) << "the request reached the server after all";
    } else {
      EXPECT_EQ(server_->RequestsFor(kInfoPath).size(), 1u);
    }
    ExpectIdleAndCleanExit();
  }
}

}  // namespace
}  // namespace e2e
