// The ask window: a newer release, Yes or Later.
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

// The fixture sets an application titled "Quillmark Test" and the English language for every test.
// TearDown pumps the remaining messages and then requires that no ask form instance is left.
class AskWindow : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<test::ApplicationScope>("Quillmark Test");
        language_ = std::make_unique<test::LanguageScope>(wlEnglish);
    }
    void TearDown() override {
        test::Pump();
        EXPECT_EQ(auZuvuDirodeziUpgradeMessageForm, nullptr);
    }

    // Asks with `message` and runs `inside` on the shown window, which must
    // answer it (or let the timer do so).
    bool Ask(const std::string& message, std::function<void(TauZuvuDirodeziUpgradeMessageForm&)> inside,
             bool autoClose = false, int delay = 5000) {
        // The callback must run while AskUpgrade's modal loop is going, so it is queued before the
        // call. A failed ASSERT inside it only leaves the lambda.
        RunLater(150, [inside] {
            ASSERT_NE(auZuvuDirodeziUpgradeMessageForm, nullptr);
            inside(*auZuvuDirodeziUpgradeMessageForm);
        });
        // With autoClose false, the delay plays no part; the window stays until `inside` answers
        // it.
        return AskUpgrade(message, autoClose, delay);
    }

    std::unique_ptr<test::ApplicationScope> app_;
    std::unique_ptr<test::LanguageScope> language_;
};

TEST_F(AskWindow, Geometry) {
    struct Row {
        const char* context;
        std::string message;
    };
    const Row rows[] = {
        {"no release message", ""},
        {"one-line release message", "Fixes the print preview."},
        {"release message of several lines", "Line one\nLine two\nLine three\nLine four\nLine five"},
    };
    for (const Row& row : rows) {
        // Each row has to answer the window, or the next row's AskUpgrade would never start.
        Ask(row.message, [&](TauZuvuDirodeziUpgradeMessageForm& form) {
            HWND window = form.Handle();
            RECT outer;
            GetWindowRect(window, &outer);
            const SIZE client = ClientSize(window);
            EXPECT_EQ(client.cx, 318) << row.context;

            const RECT label = ChildRect(*form.Label1);
            EXPECT_EQ(label.left, 45) << row.context;
            EXPECT_EQ(label.top, 5) << row.context;
            // The right margin is measured against the outer width, frame included. For example,
            // an outer width of 324 gives a label 268 wide.
            EXPECT_EQ(label.right - label.left, (outer.right - outer.left) - 45 - 11) << row.context;
            const int labelHeight = label.bottom - label.top;
            // The fixed question around the message keeps at least three 13-pixel lines, even for
            // the empty message.
            EXPECT_GE(labelHeight, 13 * 3) << row.context << ": the question has at least three lines";

            const RECT icon = ChildRect(*form.Icon);
            EXPECT_EQ(icon.left, 7) << row.context;
            EXPECT_EQ(icon.top, 5) << row.context;
            EXPECT_EQ(icon.right - icon.left, 32) << row.context;
            EXPECT_EQ(icon.bottom - icon.top, 32) << row.context;

            const RECT panel = ChildRect(*form.BottomPanel);
            // The client height is a 5-pixel top margin plus the label plus the 44-pixel button
            // panel. For example, a label of 65 gives 114.
            EXPECT_EQ(client.cy, 5 + labelHeight + 44) << row.context;
            EXPECT_EQ(panel.left, 0) << row.context;
            EXPECT_EQ(panel.right, 318) << row.context;
            EXPECT_EQ(panel.bottom, client.cy) << row.context << ": the button row sits at the bottom";
            EXPECT_EQ(panel.bottom - panel.top, 44) << row.context;

            const RECT yes = ChildRect(*form.YesBtn);
            // Yes spans 62 to 137 and Later spans 191 to 266 in the 318-wide panel, leaving a
            // 54-pixel gap between them.
            EXPECT_EQ(yes.left, 62) << row.context;
            EXPECT_EQ(yes.top, 13) << row.context;
            EXPECT_EQ(yes.right - yes.left, 75) << row.context;
            EXPECT_EQ(yes.bottom - yes.top, 23) << row.context;
            const RECT later = ChildRect(*form.LaterBtn);
            EXPECT_EQ(later.left, 191) << row.context;
            EXPECT_EQ(later.top, 13) << row.context;
            EXPECT_EQ(later.right - later.left, 75) << row.context;
            EXPECT_EQ(later.bottom - later.top, 23) << row.context;

            EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) << row.context;
            EXPECT_FALSE(GetWindowLongW(window, GWL_STYLE) & WS_THICKFRAME) << row.context << ": dialog frame";
            form.LaterBtn->Click();
        });
    }
}

TEST_F(AskWindow, LongMessageMakesTheWindowTaller) {
    int shortHeight = 0, longHeight = 0;
    Ask("One line.", [&](TauZuvuDirodeziUpgradeMessageForm& form) {
        shortHeight = ClientSize(form.Handle()).cy;
        form.LaterBtn->Click();
    });
    std::string longMessage;
    // Twelve copies of a 61-character sentence make 732 characters with no line breaks, so only
    // word wrap can add the lines.
    for (int i = 0; i < 12; ++i) longMessage += "This release brings a new layout engine and faster start-up. ";
    Ask(longMessage, [&](TauZuvuDirodeziUpgradeMessageForm& form) {
        longHeight = ClientSize(form.Handle()).cy;
        EXPECT_FALSE(GetWindowLongW(form.Handle(), GWL_STYLE) & WS_VSCROLL) << "the window never scrolls";
        form.LaterBtn->Click();
    });
    // The long window must gain more than three extra 13-pixel lines over the one-line window.
    EXPECT_GT(longHeight, shortHeight + 13 * 3) << "wrapped lines grow the window";
}

TEST_F(AskWindow, MessageTallerThanTheScreenKeepsTheButtonsOnIt) {
    std::string huge;
    // 400 lines at 13 pixels or more come to at least 5200 pixels, so the height has to be capped.
    for (int i = 0; i < 400; ++i) huge += "Line " + std::to_string(i) + "\n";
    Ask(huge, [&](TauZuvuDirodeziUpgradeMessageForm& form) {
        RECT work, outer, yes;
        // The work area and GetWindowRect both use screen coordinates, so the rectangles compare
        // directly.
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        GetWindowRect(form.Handle(), &outer);
        GetWindowRect(form.YesBtn->Handle(), &yes);
        EXPECT_LE(outer.bottom - outer.top, work.bottom - work.top);
        EXPECT_LE(yes.bottom, work.bottom) << "Yes can still be pressed";
        EXPECT_GE(yes.top, work.top);
        form.LaterBtn->Click();
    });
}

// Every way to answer the window is tried. Yes, BM_CLICK and Enter count as yes; Later, Escape and
// the close box count as no.
TEST_F(AskWindow, Answers) {
    struct Row {
        const char* context;
        std::function<void(TauZuvuDirodeziUpgradeMessageForm&)> answer;
        bool expected;
    };
    const Row rows[] = {
        {"Yes button", [](TauZuvuDirodeziUpgradeMessageForm& f) { f.YesBtn->Click(); }, true},
        {"Later button", [](TauZuvuDirodeziUpgradeMessageForm& f) { f.LaterBtn->Click(); }, false},
        {"Yes pressed by the platform", [](TauZuvuDirodeziUpgradeMessageForm& f) {
             // BM_CLICK goes through the button's own window procedure instead of the wrapper's
             // Click.
             SendMessageW(f.YesBtn->Handle(), BM_CLICK, 0, 0);
         }, true},
        {"Enter: the default button", [](TauZuvuDirodeziUpgradeMessageForm& f) {
             test::PostKey(f.Handle(), VK_RETURN);
         }, true},
        {"Escape: the cancel button", [](TauZuvuDirodeziUpgradeMessageForm& f) {
             test::PostKey(f.Handle(), VK_ESCAPE);
         }, false},
        {"close box", [](TauZuvuDirodeziUpgradeMessageForm& f) {
             PostMessageW(f.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
         }, false},
    };
    for (const Row& row : rows) {
        HWND window = nullptr;
        const bool yes = Ask("Fixes", [&](TauZuvuDirodeziUpgradeMessageForm& form) {
            window = form.Handle();
            row.answer(form);
        });
        EXPECT_EQ(yes, row.expected) << row.context;
        // The instance is already cleared when AskUpgrade returns. The window itself is only gone
        // after the pump, so IsWindow is checked after it.
        EXPECT_EQ(auZuvuDirodeziUpgradeMessageForm, nullptr) << row.context << ": closing clears the instance";
        test::Pump();
        EXPECT_FALSE(IsWindow(window)) << row.context << ": the window freed itself";
    }
}

// The bounds imply a timer step of about 500 ms. A 1000 ms delay is two steps, and a 100 ms delay
// still waits one whole step, hence at least 400. The upper bounds add kShowAndHide.
TEST_F(AskWindow, AutoCloseCountsAsLater) {
    struct Row {
        const char* context;
        int delay;
        DWORD atLeast, atMost;
    };
    const Row rows[] = {
        {"two timer steps", 1000, 900, 1000 + kShowAndHide},
        {"delay below one step closes at the first step", 100, 400, 500 + kShowAndHide},
    };
    for (const Row& row : rows) {
        const DWORD start = GetTickCount();
        // Nothing is queued to answer, so only the auto close can end this call.
        const bool yes = AskUpgrade("Nobody at the computer", true, row.delay);
        const DWORD took = GetTickCount() - start;
        EXPECT_FALSE(yes) << row.context;
        EXPECT_GE(took, row.atLeast) << row.context;
        EXPECT_LE(took, row.atMost) << row.context;
    }
}

// With autoClose false, a 500 ms delay must not close the window. At 1500 ms it is still open and
// its elapsed count is still 0.
TEST_F(AskWindow, WithoutAutoCloseTheWindowWaits) {
    int elapsedSeen = -1;
    RunLater(1500, [&] {
        ASSERT_NE(auZuvuDirodeziUpgradeMessageForm, nullptr) << "still open after the timer's delay";
        elapsedSeen = auZuvuDirodeziUpgradeMessageForm->Elapsed();
        auZuvuDirodeziUpgradeMessageForm->YesBtn->Click();
    });
    // Clicking Yes from the callback is what ends this wait, so the result must be true.
    EXPECT_TRUE(AskUpgrade("", false, 500));
    EXPECT_EQ(elapsedSeen, 0) << "the timer never ran";
}

TEST_F(AskWindow, TextsInEnglishAndGerman) {
    struct Row {
        const char* context;
        TauZuvuDirodeziLanguage language;
        std::string title, label, yes, later;
    };
    // The release message sits between blank lines inside the fixed sentences; & marks the
    // buttons' access keys.
    const Row rows[] = {
        {"English", wlEnglish, "Quillmark Test",
         "A newer version of Quillmark Test was released.\n\nFixes\n\nDo you want to update your version with the "
         "latest one?",
         "&Yes", "&Later"},
        {"German", wlGerman, "Quillmark Test",
         "Eine neue Version von Quillmark Test ist erschienen.\n\nFixes\n\nMöchten Sie Ihre Version auf die neueste "
         "aktualisieren?",
         "&Ja", "&Später"},
    };
    for (const Row& row : rows) {
        // This inner scope overrides the fixture's English for the row's duration.
        test::LanguageScope language(row.language);
        Ask("Fixes", [&](TauZuvuDirodeziUpgradeMessageForm& form) {
            EXPECT_EQ(WindowText(form.Handle()), row.title) << row.context;
            EXPECT_EQ(WindowText(form.Label1->Handle()), row.label) << row.context;
            EXPECT_EQ(WindowText(form.YesBtn->Handle()), row.yes) << row.context;
            EXPECT_EQ(WindowText(form.LaterBtn->Handle()), row.later) << row.context;
            form.LaterBtn->Click();
        });
    }
}

TEST_F(AskWindow, TitleStandsInForAnApplicationWithoutOne) {
    struct Row {
        const char* context;
        std::string appTitle, expected;
    };
    const Row rows[] = {
        {"application with a title", "Quillmark", "Quillmark"},
        {"application without a title", "", "<AppTitle>"},
    };
    for (const Row& row : rows) {
        // SetTitle replaces the title set by the fixture's ApplicationScope; an empty title must
        // yield the literal "<AppTitle>".
        Application().SetTitle(row.appTitle);
        EXPECT_EQ(MessageTitle(), row.expected) << row.context;
        Ask("", [&](TauZuvuDirodeziUpgradeMessageForm& form) {
            EXPECT_EQ(WindowText(form.Handle()), row.expected) << row.context;
            form.LaterBtn->Click();
        });
    }
}

// This overload takes autoClose and the delay from the upgrader. Nothing answers, so the window
// ends by the timer and the answer is Later.
TEST_F(AskWindow, UsesTheUpgradersAutoCloseSettings) {
    test::FakeUpgrader upgrader;
    upgrader.autoClose = true;
    upgrader.autoCloseDelay = 500;
    const DWORD start = GetTickCount();
    EXPECT_FALSE(AskUpgrade(upgrader, "From the upgrader"));
    EXPECT_LE(GetTickCount() - start, 500 + kShowAndHide);
}

TEST_F(AskWindow, Picture) {
    Ask("Version 2.0 brings a new look.", [&](TauZuvuDirodeziUpgradeMessageForm& form) {
        // Only the saving is checked; the bitmap is for looking at.
        EXPECT_TRUE(test::SaveWindowPicture(form.Handle(), L"upgrader-ask-window.bmp"));
        form.LaterBtn->Click();
    });
}

} // namespace
} // namespace qm
