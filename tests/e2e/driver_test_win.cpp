// The driver's own behaviour, checked against the fixture window program, so
// that a failure of a dialog test can be trusted to be the program's.
#include <windows.h>
#include <shellapi.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/driver/process_win.h"
#include "tests/e2e/driver/screenshot_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/driver/window_win.h"
#include "tests/e2e/e2e_support_win.h"

namespace e2e {
namespace {

// Limits for the fixture to show its window and to exit after being closed; the exit code is the
// one the fixture ends with when its window is closed.
constexpr auto kStartTimeout = 20000ms;
constexpr auto kExitTimeout = 10000ms;
// The colour the fixture fills its client area with; the capture test looks for it just inside the
// client's bottom-right corner.
constexpr COLORREF kFixtureBackground = RGB(0, 128, 255);
constexpr DWORD kFixtureClosedExitCode = 7;

struct RunningFixture {
    Process process;
    HWND window = nullptr;
};

// Starts the fixture from the tests' folder with the caption as its one argument and waits for a
// top-level window of that process with that caption. On either failure it records a non-fatal
// failure and returns nullopt, so callers must assert on the result themselves. WaitForInputIdle
// then lets the fixture's message loop start before the first step of a test.
std::optional<RunningFixture> StartFixture(const std::wstring& caption) {
    std::wstring error;
    std::optional<Process> process = Process::Start(BesideTests(L"e2e_fixture_window.exe"), {caption}, &error);
    if (!process) {
        ADD_FAILURE() << Narrow(error);
        return std::nullopt;
    }
    HWND window = WaitForTopLevelWindow(process->Id(), caption, kStartTimeout);
    if (!window) {
        ADD_FAILURE() << "no window \"" << Narrow(caption) << "\" appeared";
        return std::nullopt;
    }
    process->WaitForInputIdle(kStartTimeout);
    return RunningFixture{std::move(*process), window};
}

// The system's own parser, CommandLineToArgvW, is the judge: each row's command line must parse
// back to the same program path (which has a blank) and the same arguments. A trailing backslash
// before a closing quote, or backslashes before a quote, must come back as written.
TEST(DriverCommandLine, QuotesArgumentsSoThatTheyParseBack) {
    struct Row {
        const char* context;
        std::vector<std::wstring> arguments;
    };
    const Row rows[] = {
        {"plain words", {L"one", L"two"}},
        {"blank inside", {L"two words"}},
        {"empty argument", {L""}},
        {"quote inside", {L"say \"hi\""}},
        {"trailing backslash with blank", {L"C:\\some folder\\"}},
        {"backslashes before a quote", {L"a\\\\\"b"}},
        {"restart parameter", {L"/afterupgrade0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.context);
        std::wstring line = BuildCommandLine(L"C:\\Program Files\\p.exe", row.arguments);
        int count = 0;
        LPWSTR* parsed = CommandLineToArgvW(line.c_str(), &count);
        ASSERT_NE(parsed, nullptr);
        // The first parsed entry is the program, so the arguments start one further on; the array
        // is copied out before LocalFree releases it.
        std::vector<std::wstring> back(parsed + 1, parsed + count);
        std::wstring program = parsed[0];
        LocalFree(parsed);
        EXPECT_EQ(program, L"C:\\Program Files\\p.exe");
        EXPECT_EQ(back, row.arguments) << Narrow(line);
    }
}

// A final line break ends the last line instead of opening an empty one, so "a\r\n" gives one line
// and "a\r\n\r\n" gives two. CR, LF and CRLF each count as one break.
TEST(DriverText, SplitsLinesTheWayAListOfLinesIsStored) {
    struct Row {
        const char* context;
        std::wstring text;
        std::vector<std::wstring> lines;
    };
    const Row rows[] = {
        {"empty", L"", {}},
        {"one line without break", L"a", {L"a"}},
        {"final break ends the line", L"a\r\n", {L"a"}},
        {"empty last line", L"a\r\n\r\n", {L"a", L""}},
        {"empty line between", L"a\r\n\r\nb", {L"a", L"", L"b"}},
        {"bare line feeds", L"a\nb\n", {L"a", L"b"}},
        {"bare carriage return", L"a\rb", {L"a", L"b"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.context);
        EXPECT_EQ(SplitLines(row.text), row.lines);
    }
}

TEST(DriverProcess, StartingAMissingProgramSaysWhy) {
    std::wstring error;
    std::optional<Process> process = Process::Start(BesideTests(L"no-such-program.exe"), {}, &error);
    EXPECT_FALSE(process.has_value());
    EXPECT_NE(error.find(L"CreateProcess failed"), std::wstring::npos);
}

// Each test gets its own fixture process. The ASSERT in SetUp ends the test when the fixture does
// not start, which is what keeps window() from touching an empty optional.
class DriverWindow : public ::testing::Test {
protected:
    void SetUp() override {
        fixture_ = StartFixture(L"Driver Probe");
        ASSERT_TRUE(fixture_.has_value());
    }
    HWND window() const { return fixture_->window; }
    std::optional<RunningFixture> fixture_;
};

TEST_F(DriverWindow, ReadsCaptionClassAndStyles) {
    EXPECT_EQ(Text(window()).value_or(L"?"), L"Driver Probe");
    EXPECT_EQ(ClassName(window()), L"QmE2eFixtureWindow");
    EXPECT_TRUE(Style(window()) & WS_SYSMENU);
    EXPECT_FALSE(Style(window()) & WS_MINIMIZEBOX);
    EXPECT_FALSE(Style(window()) & WS_MAXIMIZEBOX);
    EXPECT_FALSE(ExStyle(window()) & WS_EX_TOPMOST);
}

TEST_F(DriverWindow, ListsChildrenInCreationOrder) {
    std::vector<HWND> children = Children(window());
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(ClassName(children[0]), L"Edit");
    EXPECT_EQ(ClassName(children[1]), L"Button");
    EXPECT_EQ(ClassName(children[2]), L"Static");
    EXPECT_EQ(Text(children[1]).value_or(L"?"), L"Press");
}

// An empty text or class in a query matches any child, and the class is matched without regard to
// case.
TEST_F(DriverWindow, FindsChildrenByTextAndClass) {
    struct Row {
        const char* context;
        ChildQuery query;
        bool found;
    };
    const Row rows[] = {
        {"text only", {L"Press", L""}, true},
        {"class only, any case", {L"", L"static"}, true},
        {"text and class", {L"Press", L"Button"}, true},
        {"text of another class", {L"Press", L"Edit"}, false},
        {"missing text", {L"Nothing", L""}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.context);
        EXPECT_EQ(FindChild(window(), row.query) != nullptr, row.found);
    }
}

// The edit shows four lines, an empty one after the final break, while SplitLines on its text
// gives three. This is the difference the two readings are meant to keep.
TEST_F(DriverWindow, ReadsMultiLineEditAsShownAndAsText) {
    HWND edit = FindChild(window(), {L"", L"Edit"});
    ASSERT_NE(edit, nullptr);
    std::optional<std::vector<std::wstring>> shown = EditLines(edit);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(*shown, (std::vector<std::wstring>{L"First line", L"", L"Third line", L""}));
    EXPECT_EQ(SplitLines(Text(edit).value_or(L"")), (std::vector<std::wstring>{L"First line", L"", L"Third line"}));
}

// The fixture lays itself out at fixed sizes: a 320 by 200 client area and the button at (120,
// 160), 80 by 25, measured in the parent's client coordinates.
TEST_F(DriverWindow, MeasuresRectanglesInScreenAndParentCoordinates) {
    RECT client = ClientRectOnScreen(window());
    EXPECT_EQ(Width(client), 320);
    EXPECT_EQ(Height(client), 200);
    RECT outer = WindowRect(window());
    EXPECT_LE(outer.left, client.left);
    EXPECT_LT(outer.top, client.top); // the caption sits above the client area

    HWND button = FindChild(window(), {L"Press", L"Button"});
    ASSERT_NE(button, nullptr);
    RECT inParent = RectInParentClient(button);
    EXPECT_EQ(inParent.left, 120);
    EXPECT_EQ(inParent.top, 160);
    EXPECT_EQ(Width(inParent), 80);
    EXPECT_EQ(Height(inParent), 25);

    RECT screen = VirtualScreen();
    EXPECT_GT(Width(screen), 0);
    EXPECT_GT(Height(screen), 0);
}

TEST_F(DriverWindow, ClicksAButtonByEitherMethod) {
    HWND button = FindChild(window(), {L"Press", L"Button"});
    HWND label = FindChild(window(), {L"", L"Static"});
    ASSERT_NE(button, nullptr);
    ASSERT_NE(label, nullptr);
    struct Row {
        const char* context;
        ClickMethod method;
        const wchar_t* labelAfter;
    };
    const Row rows[] = {
        {"real mouse input", ClickMethod::Mouse, L"Pressed 1"},
        {"posted BM_CLICK", ClickMethod::Message, L"Pressed 2"},
    };
    // The rows share one fixture and run in order, so the label counts presses cumulatively:
    // "Pressed 1", then "Pressed 2". Adding or reordering rows changes the expected texts.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.context);
        ASSERT_TRUE(Click(button, row.method));
        EXPECT_TRUE(WaitUntil([&] { return Text(label).value_or(L"") == row.labelAfter; }, 5000ms))
            << "label: " << Narrow(Text(label).value_or(L"(no answer)"));
    }
}

TEST_F(DriverWindow, CapturesWhatTheScreenShows) {
    ASSERT_TRUE(Sync(window()));
    RECT client = ClientRectOnScreen(window());
    RECT outer = WindowRect(window());
    std::optional<Picture> picture;
    // The first frame may still be on its way to the screen.
    bool painted = WaitUntil(
        [&] {
            // The picture covers the whole outer window, so a screen point is turned into a
            // picture point by subtracting the outer rectangle's origin. The pixel probed lies 5
            // pixels inside the client's bottom-right corner.
            picture = CaptureWindow(window(), CaptureMethod::Screen);
            return picture &&
                   picture->At(client.right - outer.left - 5, client.bottom - outer.top - 5) == kFixtureBackground;
        },
        5000ms);
    ASSERT_TRUE(picture.has_value());
    EXPECT_TRUE(painted) << "pixel " << std::hex
                         << picture->At(client.right - outer.left - 5, client.bottom - outer.top - 5);
    EXPECT_EQ(picture->width, Width(outer));
    EXPECT_EQ(picture->height, Height(outer));

    std::wstring error;
    std::wstring path = SaveWindowPicture(window(), L"driver-fixture.bmp", &error);
    ASSERT_FALSE(path.empty()) << Narrow(error);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data));
    // 24-bit BMP rows are padded to a multiple of 4 bytes. A width of 337 gives 1011 bytes, which
    // becomes 1014 and then 1012 after clearing the low bits. The 54 bytes are the 14-byte file
    // header plus the 40-byte info header.
    size_t stride = (static_cast<size_t>(Width(outer)) * 3 + 3) & ~size_t{3};
    EXPECT_EQ(data.nFileSizeLow, 54 + stride * Height(outer));
}

TEST_F(DriverWindow, ClosingTheWindowEndsTheProcessWithItsExitCode) {
    ASSERT_TRUE(Close(window()));
    // The close must end the process within the exit limit, with the fixture's own exit code.
    // After that, the handle no longer names a window.
    std::optional<DWORD> code = fixture_->process.WaitForExit(kExitTimeout);
    ASSERT_TRUE(code.has_value()) << "still running after WM_CLOSE";
    EXPECT_EQ(*code, kFixtureClosedExitCode);
    EXPECT_FALSE(IsWindow(window()));
}

} // namespace
} // namespace e2e
