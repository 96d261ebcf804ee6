// Pressing Download in the real program: each outcome of the check for a
// newer release, as the user meets it in the upgrader's windows, with the
// local update server answering for the maker's update host.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/driver/controls_win.h"
#include "tests/e2e/driver/process_win.h"
#include "tests/e2e/driver/screenshot_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/driver/window_win.h"
#include "tests/e2e/download_fixture_win.h"
#include "tests/e2e/stored_settings_win.h"
#include "tests/e2e/update_server_control_win.h"
#include "tests/e2e/upgrader_session_win.h"

namespace e2e {
namespace {

namespace tx = upgrader_text;

// Tests that drive the real program through the DownloadCheck fixture and watch each outcome of
// pressing Download. Each case resets the local update server, serves an info file or a fault on
// its path (or points the proxy nowhere), starts the program and presses Download. It then waits
// for the upgrader's windows, checks their caption, labels, icon colour and buttons, and finally
// compares what the server logged for the info path and calls ExpectIdleAndCleanExit. InfoFile
// builds the served release information: a version line, plus a url line when the release lists a
// file. Base64 rebuilds the expected Authorization header values.
std::string InfoFile(const std::string& version, bool withFile) {
    std::string text = "Quillmark release information\r\n\r\n#version=" + version + "\r\n";
    if (withFile) text += "#url=" + UpdateUrl("/downloads/corpupdates/1.1/notes.txt") + "\r\n";
    return text;
}

using DownloadCheck = DownloadFixture;

// The system icons tell themselves apart by colour: the error icon is a red
// disc, the information icon a blue one. (Icon handles mean nothing in
// another process: each loads its own copy of a shared icon.)
enum class IconColour { None, Red, Blue };

// Lets gtest print a failed icon comparison as red, blue or none instead of a bare enum value; it
// sits in the test's namespace so lookup finds it.
std::ostream& operator<<(std::ostream& out, IconColour colour) {
    return out << (colour == IconColour::Red ? "red" : colour == IconColour::Blue ? "blue" : "none");
}

// Syncs with the window, waits for the skin's later passes, then scans each visible SS_ICON child
// captured from the screen, counting strongly red and strongly blue pixels. The first icon that
// decides gives the answer; None if no icon does.
IconColour ShownIconColour(HWND window) {
    Sync(window);
    Sleep(200); // the skin paints in more than one pass
    for (HWND child : Children(window)) {
        if ((Style(child) & SS_TYPEMASK) != SS_ICON || !IsWindowVisible(child)) continue;
        std::optional<Picture> picture = CaptureWindow(child, CaptureMethod::Screen);
        if (!picture) continue;
        int red = 0, blue = 0;
        for (int y = 0; y < picture->height; ++y) {
            for (int x = 0; x < picture->width; ++x) {
                COLORREF c = picture->At(x, y);
                int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
                // A blue pixel only needs little red, so a cyan pixel counts as blue, while a red
                // pixel must be low in both green and blue.
                if (r > 150 && g < 110 && b < 110) ++red;
                if (b > 150 && r < 110) ++blue;
            }
        }
        // A colour needs more than 20 pixels and over twice the other's count: red 300 with blue
        // 100 gives Red, while red 30 with blue 20 decides nothing, so the next icon is tried.
        if (red > 20 && red > 2 * blue) return IconColour::Red;
        if (blue > 20 && blue > 2 * red) return IconColour::Blue;
    }
    return IconColour::None;
}

// One outcome: how the server and the route are set up, then the message window expected.
struct OutcomeRow {
    const char* context;
    std::string info;     // the info file served, when not empty
    std::string faults;   // faults of the info file's path
    bool hostUnreachable; // the route to the update host leads nowhere
    std::string text;     // what the message window says
    IconColour icon;      // the system icon it shows, by its colour
};

// Every row runs in one test, so a failed ASSERT ends the rows after it too; SCOPED_TRACE names
// the row in each failure.
TEST_F(DownloadCheck, EachOutcomeShowsItsMessageWindow) {
    const OutcomeRow rows[] = {
        {"an info file of the same version", InfoFile("1.0", true), "", false, tx::kNoUpdate, IconColour::Blue},
        {"an info file of an older version", InfoFile("0.9", true), "", false, tx::kNoUpdate, IconColour::Blue},
        {"a newer version that lists no file", InfoFile("1.1", false), "", false, tx::kNoUpdate, IconColour::Blue},
        {"no info file (404)", "", "status=404", false, tx::kNoInfoFile, IconColour::Red},
        {"a server error (500)", "", "status=500", false, tx::kNoInfoFile, IconColour::Red},
        {"the host unreachable", "", "", true, tx::HostUnreachable(std::string("http://") + kUpdateHost),
         IconColour::Red},
        {"the connection lost in the body", "", "cut=10", false, tx::kConnectionLost, IconColour::Red},
    };
    for (const OutcomeRow& row : rows) {
        SCOPED_TRACE(row.context);
        std::string error;
        // Each row starts from a reset server, which the final request count of exactly one per
        // row relies on.
        ASSERT_TRUE(server_->Reset(&error)) << error;
        if (!row.info.empty()) {
            ASSERT_TRUE(server_->PutFile(kInfoPath, row.info, &error)) << error;
        }
        if (!row.faults.empty()) {
            ASSERT_TRUE(server_->PutFault(kInfoPath, row.faults, &error)) << error;
        }
        // Declared inside the loop body, so the proxy setting is destroyed at the end of each row
        // and never leaks into the next one.
        std::optional<ScopedProxyServer> nowhere;
        // Port 1 of the loopback address: nothing listens there.
        if (row.hostUnreachable) {
            ASSERT_TRUE(nowhere.emplace(L"127.0.0.1:1").ok());
        }

        StartAndPressDownload();
        // ASSERTs inside the fixture's helper only return from that helper, so the test must check
        // for a fatal failure and stop itself.
        if (HasFatalFailure()) return;
        HWND message = WaitFor(UpgraderWindow::Message);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(CaptionOf(message), kApplicationTitle);
        EXPECT_EQ(LabelTexts(message), std::vector<std::string>{tx::Framed(row.text)});
        EXPECT_EQ(ShownIconColour(message), row.icon);
        HWND close = FindButton(message, tx::kClose);
        ASSERT_NE(close, nullptr);
        // CoveredBy gives an empty string when nothing lies over the button, so a covered window
        // fails here with the coverer's description.
        EXPECT_EQ(CoveredBy(close), "") << "the message window lies under another window";
        ASSERT_TRUE(Click(close));
        EXPECT_TRUE(WaitGone(message)) << "the message window stays after Close";
        // With the proxy at a closed port, no request may reach the server; every other row must
        // send exactly one request.
        if (row.hostUnreachable) {
            EXPECT_TRUE(server_->RequestsFor(kInfoPath).empty()) << "the request reached the server after all";
        } else {
            EXPECT_EQ(server_->RequestsFor(kInfoPath).size(), 1u);
        }
        ExpectIdleAndCleanExit();
    }
}

// A program stored to speak German and not to name its update host: the
// message stands in a translated phrase of its own for the host.
TEST_F(DownloadCheck, TheHostUnreachableAndNotNamedInGerman) {
    std::string error;
    // Both settings go into the stored description before the start: no host in the error text,
    // and the wizard speaking German.
    ASSERT_TRUE(AddStoredSettings(
        install_->ProgramPath(),
        {{"ZuvuDirodezi: TauZuvuDirodezi {", "ShowHostURLonError = False"}, {"Wizard {", "Language = wlGerman"}},
        &error))
        << error;
    ScopedProxyServer nowhere(L"127.0.0.1:1");
    ASSERT_TRUE(nowhere.ok());

    StartAndPressDownload();
    if (HasFatalFailure()) return;
    HWND message = WaitFor(UpgraderWindow::Message);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(CaptionOf(message), kApplicationTitle);
    EXPECT_EQ(LabelTexts(message),
              std::vector<std::string>{
                  tx::Framed("Der Server für Aktualisierungen ist nicht erreichbar.\n\nBitte überprüfen Sie Ihre "
                             "Internetverbindung und\nversuchen Sie die Aktualisierung später erneut.")});
    EXPECT_EQ(ShownIconColour(message), IconColour::Red);
    ASSERT_TRUE(Click(FindButton(message, tx::kClose)));
    EXPECT_TRUE(WaitGone(message)) << "the message window stays after Close";
    EXPECT_TRUE(server_->RequestsFor(kInfoPath).empty()) << "the request reached the server after all";
    ExpectIdleAndCleanExit();
}

// One pass through the password window; an empty user or password leaves that field as the window
// showed it.
struct LoginAttempt {
    std::string user;
    std::string password;
    bool ok; // OK pressed, else Cancel
};

// A series of password windows answered in order, and whether a message window follows the last
// one.
struct LoginRow {
    const char* context;
    std::vector<LoginAttempt> attempts;
    bool endsInNoUpdate; // the repeated request got the info file
};

// Base64 with '=' padding, three bytes to four digits. For example, "ab" gives n = 0x616200, the
// digits Y, W and I, then '=' because there is no third byte, so "YWI=".
std::string Base64(const std::string& text) {
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < text.size(); i += 3) {
        unsigned n = static_cast<unsigned char>(text[i]) << 16;
        if (i + 1 < text.size()) n |= static_cast<unsigned char>(text[i + 1]) << 8;
        if (i + 2 < text.size()) n |= static_cast<unsigned char>(text[i + 2]);
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < text.size() ? kDigits[(n >> 6) & 63] : '=';
        out += i + 2 < text.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

// The server demands a login for the Updates realm. Each row checks the password window, then the
// order of the logins sent.
TEST_F(DownloadCheck, APasswordRequestAsksForTheLoginAndRetries) {
    const LoginRow rows[] = {
        {"the right login", {{kServerUser, kServerPassword, true}}, true},
        {"cancelled", {{"", "", false}}, false},
        {"a wrong password, then the right one", {{kServerUser, "wrong", true}, {"", kServerPassword, true}}, true},
    };
    for (const LoginRow& row : rows) {
        SCOPED_TRACE(row.context);
        std::string error;
        ASSERT_TRUE(server_->Reset(&error)) << error;
        ASSERT_TRUE(server_->PutFile(kInfoPath, InfoFile("1.0", true), &error)) << error;
        ASSERT_TRUE(server_->PutFault(kInfoPath, "auth=Updates", &error)) << error;
        StartAndPressDownload();
        if (HasFatalFailure()) return;

        // Starts empty because the first window is expected to show no user name.
        std::string userShown; // what the user field showed at the previous window
        for (size_t i = 0; i < row.attempts.size(); ++i) {
            SCOPED_TRACE("attempt " + std::to_string(i + 1));
            const LoginAttempt& attempt = row.attempts[i];
            HWND window = WaitFor(UpgraderWindow::Password);
            ASSERT_NE(window, nullptr) << RequestLog(kInfoPath);
            EXPECT_EQ(CaptionOf(window), tx::kEnterPassword);
            std::vector<std::string> labels = LabelTexts(window);
            std::vector<std::string> expected = {tx::PasswordProtected("webinstall.inf"), tx::kUserName, tx::kPassword};
            std::sort(labels.begin(), labels.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(labels, expected);
            HWND ok = FindButton(window, tx::kOK);
            HWND cancel = FindButton(window, tx::kCancel);
            ASSERT_NE(ok, nullptr) << DescribeWindows(pid());
            ASSERT_NE(cancel, nullptr) << DescribeWindows(pid());
            HWND userEdit = nullptr, passwordEdit = nullptr;
            // The two edits are siblings of OK. The one styled ES_PASSWORD is the password field
            // and any other is the user field; both class-name spellings are accepted.
            for (HWND child : Children(GetParent(ok))) {
                if (ClassName(child) != L"Edit" && ClassName(child) != L"EDIT") continue;
                (Style(child) & ES_PASSWORD ? passwordEdit : userEdit) = child;
            }
            EXPECT_EQ(CoveredBy(ok), "") << "the password window lies under another window";
            ASSERT_NE(userEdit, nullptr) << DescribeWindows(pid());
            ASSERT_NE(passwordEdit, nullptr) << DescribeWindows(pid());
            // The user name stays from the previous login; the password starts empty.
            EXPECT_EQ(Narrow(Text(userEdit).value_or(L"?")), userShown);
            EXPECT_EQ(Narrow(Text(passwordEdit).value_or(L"?")), "");
            if (!attempt.user.empty()) {
                ASSERT_TRUE(SetText(userEdit, Widen(attempt.user)));
            }
            if (!attempt.password.empty()) {
                ASSERT_TRUE(SetText(passwordEdit, Widen(attempt.password)));
            }
            // Read back after typing, so an untouched field still carries its pre-filled name into
            // the next window's check.
            userShown = Narrow(Text(userEdit).value_or(L"?"));
            ASSERT_TRUE(Click(attempt.ok ? ok : cancel));
            EXPECT_TRUE(WaitGone(window)) << "the password window stays";
        }

        if (row.endsInNoUpdate) {
            HWND message = WaitFor(UpgraderWindow::Message);
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(LabelTexts(message), std::vector<std::string>{tx::Framed(tx::kNoUpdate)});
            ASSERT_TRUE(Click(FindButton(message, tx::kClose)));
            EXPECT_TRUE(WaitGone(message));
        } else {
            // Cancelled: nothing more comes.
            Sleep(1500);
        }
        // The logins the requests carried, in order; WinInet itself may send a
        // refused request twice, so repeats in a row count once.
        std::vector<std::string> requests = server_->RequestsFor(kInfoPath);
        // Each logged line is cut from "Authorization: Basic " up to the next tab, or to the
        // line's end if there is none; requests without it count as "none".
        std::vector<std::string> logins;
        std::string log;
        for (const std::string& line : requests) {
            log += "\n  " + line;
            size_t at = line.find("Authorization: Basic ");
            std::string login = at == std::string::npos ? "none" : line.substr(at, line.find('\t', at) - at);
            if (logins.empty() || logins.back() != login) logins.push_back(login);
        }
        // The first request goes without a login, then one per attempt with OK pressed, always
        // with kServerUser, because an empty user keeps the previous name. In the third row that
        // gives none, user:wrong, then user with the right password; Cancel adds nothing.
        std::vector<std::string> expectedLogins = {"none"};
        for (const LoginAttempt& attempt : row.attempts) {
            if (!attempt.ok) continue;
            std::string pair = std::string(kServerUser) + ":" + attempt.password;
            expectedLogins.push_back("Authorization: Basic " + Base64(pair));
        }
        EXPECT_EQ(logins, expectedLogins) << log;
        ExpectIdleAndCleanExit();
    }
}

// The stall keeps the first check in flight while Download is clicked twice more. Sync makes each
// click handled before going on.
TEST_F(DownloadCheck, ASecondDownloadDuringTheCheckStartsNothing) {
    std::string error;
    ASSERT_TRUE(server_->PutFile(kInfoPath, InfoFile("1.0", true), &error)) << error;
    // The answer waits three seconds before its status line.
    ASSERT_TRUE(server_->PutFault(kInfoPath, "stall=3000", &error)) << error;
    StartAndPressDownload();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitUntil([&] { return server_->RequestsFor(kInfoPath).size() == 1; }, kWindowTimeout))
        << "the first check never reached the server";
    HWND button = FindButton(program_.dialog, "Download");
    ASSERT_TRUE(Click(button));
    ASSERT_TRUE(Sync(program_.dialog));
    ASSERT_TRUE(Click(button));
    ASSERT_TRUE(Sync(program_.dialog));
    HWND message = WaitFor(UpgraderWindow::Message);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(LabelTexts(message), std::vector<std::string>{tx::Framed(tx::kNoUpdate)});
    // Exactly one message for the one check.
    Sleep(500);
    size_t messages = 0;
    // Every top-level window of the process other than the main dialog counts, so a second check's
    // window would make it two.
    for (HWND window : TopLevelWindows(pid(), true)) messages += window != program_.dialog;
    EXPECT_EQ(messages, 1u) << DescribeWindows(pid());
    ASSERT_TRUE(Click(FindButton(message, tx::kClose)));
    EXPECT_TRUE(WaitGone(message));
    // The extra clicks must not have sent a request of their own.
    EXPECT_EQ(server_->RequestsFor(kInfoPath).size(), 1u);
    ExpectIdleAndCleanExit();
}

struct SlowRow {
    const char* context;
    std::string faults;
};

// Closes the main dialog while the check hangs, first before the status line and then mid-body,
// and requires the process to exit with code 0 within kBound.
TEST_F(DownloadCheck, ClosingTheDialogDuringASlowCheckEndsTheProcess) {
    // An info file long enough that trickling it takes far longer than the test.
    std::string info = InfoFile("1.0", true) + std::string(4000, '.') + "\r\n";
    const SlowRow rows[] = {
        {"waiting for the answer", "stall=30000"},
        {"in the middle of the body", "trickle=16:250"},
    };
    constexpr auto kBound = 10000ms;
    for (const SlowRow& row : rows) {
        SCOPED_TRACE(row.context);
        std::string error;
        ASSERT_TRUE(server_->Reset(&error)) << error;
        ASSERT_TRUE(server_->PutFile(kInfoPath, info, &error)) << error;
        ASSERT_TRUE(server_->PutFault(kInfoPath, row.faults, &error)) << error;
        StartAndPressDownload();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(WaitUntil([&] { return server_->RequestsFor(kInfoPath).size() == 1; }, kWindowTimeout))
            << "the check never reached the server";
        Sleep(700); // the transfer is under way
        ASSERT_TRUE(Close(program_.dialog));
        auto start = std::chrono::steady_clock::now();
        // An empty result means the process was still running after kBound.
        std::optional<DWORD> code = program_.process->WaitForExit(kBound);
        auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        ASSERT_TRUE(code.has_value()) << "the process still runs " << kBound.count()
                                      << " ms after its dialog was closed; " << DescribeWindows(pid());
        EXPECT_EQ(*code, 0u);
        // Reports how long the exit took, for information only: the bound above is the only check
        // on it.
        std::cout << "[          ] " << row.context << ": the process ended " << took.count()
                  << " ms after the close\n";
    }
}

} // namespace
} // namespace e2e
