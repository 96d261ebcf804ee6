// The message window: errors and results with one Close button.
#include <gtest/gtest.h>

#include "framework/application_win.h"
#include "tests/win/upgrader/windows_test_support_win.h"
#include "upgrader/message_forms_win.h"
#include "upgrader/texts.h"
#include "upgrader/upgrader_windows.h"

namespace qm {
namespace {

using test::ChildRect;
using test::ClientSize;
using test::RunLater;
using test::WindowText;

// Showing and hiding a window can take seconds under a display without a
// window manager (the driver waits for the map and unmap to settle).
constexpr DWORD kShowAndHide = 6000;

// This fixture is like the ask window's, but TearDown requires that no error message form instance
// is left.
class MessageWindow : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<test::ApplicationScope>("Quillmark Test");
        language_ = std::make_unique<test::LanguageScope>(wlEnglish);
    }
    void TearDown() override {
        test::Pump();
        EXPECT_EQ(auZuvuDirodeziErrorMessageForm, nullptr);
    }

    // The callback is queued before the call so that it runs inside the modal loop. With autoClose
    // false, the 5000 delay has no effect.
    void Show(const std::string& text, int icon, std::function<void(TauZuvuDirodeziErrorMessageForm&)> inside) {
        RunLater(150, [inside] {
            ASSERT_NE(auZuvuDirodeziErrorMessageForm, nullptr);
            inside(*auZuvuDirodeziErrorMessageForm);
        });
        ShowMessageWindow(text, icon, false, 5000);
    }

    std::unique_ptr<test::ApplicationScope> app_;
    std::unique_ptr<test::LanguageScope> language_;
};

TEST_F(MessageWindow, Geometry) {
    Show("Connection with remote server lost.", ikError, [](TauZuvuDirodeziErrorMessageForm& form) {
        HWND window = form.Handle();
        RECT outer;
        GetWindowRect(window, &outer);
        const SIZE client = ClientSize(window);
        EXPECT_EQ(client.cx, 318);
        const RECT label = ChildRect(*form.Label1);
        EXPECT_EQ(label.left, 45);
        EXPECT_EQ(label.top, 5);
        EXPECT_EQ(label.right - label.left, (outer.right - outer.left) - 45 - 11);
        // The same layout rule as the ask window: a 5-pixel top margin, the label, then a 44-pixel
        // panel.
        EXPECT_EQ(client.cy, 5 + (label.bottom - label.top) + 44);
        const RECT icon = ChildRect(*form.Icon);
        EXPECT_EQ(icon.left, 7);
        EXPECT_EQ(icon.top, 5);
        EXPECT_EQ(icon.right - icon.left, 32);
        EXPECT_EQ(icon.bottom - icon.top, 32);
        const RECT panel = ChildRect(*form.BottomPanel);
        EXPECT_EQ(panel.bottom, client.cy);
        EXPECT_EQ(panel.bottom - panel.top, 44);
        EXPECT_EQ(panel.right - panel.left, 318);
        const RECT close = ChildRect(*form.CloseBtn);
        // The one Close button spans 125 to 200 in the 318-wide panel.
        EXPECT_EQ(close.left, 125);
        EXPECT_EQ(close.top, 13);
        EXPECT_EQ(close.right - close.left, 75);
        EXPECT_EQ(close.bottom - close.top, 23);
        EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
        form.CloseBtn->Click();
    });
}

TEST_F(MessageWindow, IconFollowsTheKind) {
    struct Row {
        const char* context;
        int kind;
        const wchar_t* systemIcon;
    };
    // Each known kind maps to a system icon. Kind 0 and an unlisted kind such as 17 both fall back
    // to the application icon.
    const Row rows[] = {
        {"error", ikError, IDI_HAND},
        {"question", ikQuestion, IDI_QUESTION},
        {"exclamation", ikWarning, IDI_EXCLAMATION},
        {"information", ikInformation, IDI_ASTERISK},
        {"no kind: the application's icon", 0, IDI_APPLICATION},
        {"unknown kind: the application's icon", 17, IDI_APPLICATION},
    };
    for (const Row& row : rows) {
        Show("Icon test", row.kind, [&](TauZuvuDirodeziErrorMessageForm& form) {
            // LoadIconW with a null instance returns the shared system icon, so the handles can be
            // compared as they are.
            EXPECT_EQ(form.Icon->Icon(), LoadIconW(nullptr, row.systemIcon)) << row.context;
            // STM_GETICON asks the static control which icon it draws, so this checks the window
            // itself and not only the wrapper's stored value.
            EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(form.Icon->Handle(), STM_GETICON, 0, 0)),
                      LoadIconW(nullptr, row.systemIcon))
                << row.context << ": the window shows it";
            form.CloseBtn->Click();
        });
    }
}

TEST_F(MessageWindow, TextsInEnglishAndGerman) {
    struct Row {
        const char* context;
        TauZuvuDirodeziLanguage language;
        int textNumber;
        std::string label;
    };
    const Row rows[] = {
        {"English no-update text", wlEnglish, txNoUpdate,
         "\nNewer version not found. You actually are\nusing most recent version of this program.\n"},
        {"German no-update text", wlGerman, txNoUpdate,
         "\nKeine neuere Version gefunden. Sie verwenden\nbereits die neueste Version dieses Programms.\n"},
        {"English connection text", wlEnglish, txConnectionLost,
         "\nConnection with remote server lost.\n\nPlease restore connection and try to\nupgrade this software again "
         "later.\n"},
    };
    for (const Row& row : rows) {
        test::LanguageScope language(row.language);
        // Unlike Show, this callback does not check for a null instance. row is captured by
        // reference, which works because ShowTextMessage blocks until Close is clicked.
        RunLater(150, [&] {
            auto& form = *auZuvuDirodeziErrorMessageForm;
            EXPECT_EQ(WindowText(form.Label1->Handle()), row.label) << row.context;
            EXPECT_EQ(WindowText(form.Handle()), "Quillmark Test") << row.context;
            // The Close caption stays English whatever the language.
            EXPECT_EQ(WindowText(form.CloseBtn->Handle()), "Close") << row.context << ": the stored caption stays";
            form.CloseBtn->Click();
        });
        ShowTextMessage(row.textNumber, ikInformation, false, 5000);
    }
}

TEST_F(MessageWindow, LiteralTextAndEmptyText) {
    struct Row {
        const char* context;
        std::string text, label;
    };
    // A literal text is wrapped in newlines, but an empty text gets none.
    const Row rows[] = {
        {"literal text of the hand-over", "ShellExecuteEx", "\nShellExecuteEx\n"},
        {"empty text stays empty", "", ""},
    };
    for (const Row& row : rows)
        Show(row.text, ikInformation, [&](TauZuvuDirodeziErrorMessageForm& form) {
            EXPECT_EQ(WindowText(form.Label1->Handle()), row.label) << row.context;
            form.CloseBtn->Click();
        });
}

// In the first part nothing answers, so the 1000 ms delay ends the window; the lower bound of 900
// allows for tick granularity. In the second part the delay is 60000 ms, so only the Close click
// at 600 ms ends it.
TEST_F(MessageWindow, AutoCloseAndTheCloseButton) {
    const DWORD start = GetTickCount();
    ShowMessageWindow("Nobody reads this", ikError, true, 1000);
    const DWORD took = GetTickCount() - start;
    EXPECT_GE(took, 900u);
    EXPECT_LE(took, 1000 + kShowAndHide);

    bool timerRanBefore = false, timerStopped = false;
    RunLater(600, [&] {
        auto& form = *auZuvuDirodeziErrorMessageForm;
        // An elapsed count of at least 500 ms shows that the timer was counting before the click.
        timerRanBefore = form.Timer->Enabled() && form.Elapsed() >= 500;
        form.CloseBtn->Click();
        timerStopped = !form.Timer->Enabled();
    });
    ShowMessageWindow("Read and closed", ikError, true, 60000);
    EXPECT_TRUE(timerRanBefore);
    EXPECT_TRUE(timerStopped) << "the Close button stops the timer";
}

TEST_F(MessageWindow, UsesTheUpgradersAutoCloseSettings) {
    test::FakeUpgrader upgrader;
    upgrader.autoClose = true;
    upgrader.autoCloseDelay = 500;
    const DWORD start = GetTickCount();
    // Nothing is queued, so the upgrader's 500 ms auto close is the only way out.
    ShowUpgraderMessage(upgrader, "From the upgrader", ikError);
    EXPECT_LE(GetTickCount() - start, 500 + kShowAndHide);
}

TEST_F(MessageWindow, SecondMessageWhileTheFirstWaits) {
    // A failure event arriving while a message is open shows its own window.
    HWND first = nullptr, second = nullptr;
    // While the first window waits, the callback opens a second window with its own modal loop. A
    // nested callback closes that second window, and then the outer callback closes the first.
    RunLater(150, [&] {
        first = auZuvuDirodeziErrorMessageForm->Handle();
        RunLater(150, [&] {
            HWND active = GetActiveWindow();
            second = active;
            EXPECT_NE(active, first);
            EXPECT_EQ(WindowText(active), "Quillmark Test");
            // It is posted so that the second window's own loop handles the close.
            PostMessageW(active, WM_SYSCOMMAND, SC_CLOSE, 0);
        });
        ShowMessageWindow("Second", ikError, false, 5000);
        // The second window does not replace the instance, which still points at the first.
        ASSERT_NE(auZuvuDirodeziErrorMessageForm, nullptr) << "the first window is still the instance";
        auZuvuDirodeziErrorMessageForm->CloseBtn->Click();
    });
    ShowMessageWindow("First", ikError, false, 5000);
    test::Pump();
    EXPECT_NE(first, nullptr);
    EXPECT_NE(second, nullptr);
    // After the pump both handles must be destroyed windows.
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(IsWindow(second));
}

} // namespace
} // namespace qm
