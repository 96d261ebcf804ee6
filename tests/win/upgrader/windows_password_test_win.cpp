// The password window: the login for a protected release file.
#include <gtest/gtest.h>

#include "tests/win/upgrader/windows_test_support_win.h"
#include "upgrader/password_form_win.h"
#include "upgrader/upgrader_windows.h"

namespace qm {
namespace {

using test::ChildRect;
using test::ClientSize;
using test::RunLater;
using test::WindowText;

// The fake upgrader starts with a remembered username and the file name shown in the question. The
// username prefills the name field, and OK hands the typed login back to the upgrader.
class PasswordWindow : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<test::ApplicationScope>("Quillmark Test");
        language_ = std::make_unique<test::LanguageScope>(wlEnglish);
        upgrader_.username = "remembered";
        upgrader_.fileName = "setup.exe";
    }
    void TearDown() override {
        test::Pump();
        EXPECT_EQ(auZuvuDirodeziPasswordForm, nullptr);
    }

    bool Ask(std::function<void(TauZuvuDirodeziPasswordForm&)> inside) {
        RunLater(150, [inside] {
            ASSERT_NE(auZuvuDirodeziPasswordForm, nullptr);
            inside(*auZuvuDirodeziPasswordForm);
        });
        // ShowPasswordWindow returns true only when the login is accepted with OK.
        return ShowPasswordWindow(upgrader_);
    }

    std::unique_ptr<test::ApplicationScope> app_;
    std::unique_ptr<test::LanguageScope> language_;
    test::FakeUpgrader upgrader_;
};

TEST_F(PasswordWindow, Geometry) {
    Ask([](TauZuvuDirodeziPasswordForm& form) {
        const SIZE client = ClientSize(form.Handle());
        EXPECT_EQ(client.cx, 297);
        const RECT label = ChildRect(*form.Label1);
        EXPECT_EQ(label.left, 45);
        EXPECT_EQ(label.top, 5);
        // The label is 297 − 45 − 18 = 234 pixels wide.
        EXPECT_EQ(label.right - label.left, 297 - 45 - 18);
        EXPECT_GE(label.bottom - label.top, 13 * 4) << "the question wraps over several lines";
        // The client height is a 5-pixel margin, the label, and a 98-pixel bottom panel.
        EXPECT_EQ(client.cy, 5 + (label.bottom - label.top) + 98);

        const RECT image = ChildRect(*form.Image1);
        EXPECT_EQ(image.left, 7);
        EXPECT_EQ(image.top, 5);
        EXPECT_EQ(image.right - image.left, GetSystemMetrics(SM_CXICON)) << "auto-sized to its icon";
        EXPECT_EQ(image.bottom - image.top, GetSystemMetrics(SM_CYICON));

        const RECT panel = ChildRect(*form.BottomPanel);
        EXPECT_EQ(panel.left, 0);
        EXPECT_EQ(panel.right, 297);
        EXPECT_EQ(panel.bottom, client.cy);
        EXPECT_EQ(panel.bottom - panel.top, 98);

        struct Part {
            const char* name;
            const TControl* control;
            // Text-sized labels are checked for position only.
            int left, top, width, height;  // width 0: sized by its text
        };
        const Part parts[] = {
            {"UsernameLab", form.UsernameLab, 45, 14, 0, 0},
            {"PasswordLab", form.PasswordLab, 45, 38, 0, 0},
            {"UsernameEdit", form.UsernameEdit, 122, 10, 157, 21},
            {"PasswordEdit", form.PasswordEdit, 122, 34, 157, 21},
            {"OKBtn", form.OKBtn, 114, 68, 75, 23},
            {"CancelBtn", form.CancelBtn, 204, 68, 75, 23},
        };
        for (const Part& p : parts) {
            const RECT r = ChildRect(*p.control);
            // The login controls are children of the bottom panel, so their coordinates are
            // relative to it and not to the form.
            EXPECT_EQ(GetParent(p.control->Handle()), form.BottomPanel->Handle()) << p.name;
            EXPECT_EQ(r.left, p.left) << p.name;
            EXPECT_EQ(r.top, p.top) << p.name;
            if (p.width) {
                EXPECT_EQ(r.right - r.left, p.width) << p.name;
                EXPECT_EQ(r.bottom - r.top, p.height) << p.name;
            }
        }
        EXPECT_TRUE(GetWindowLongW(form.PasswordEdit->Handle(), GWL_STYLE) & ES_PASSWORD);
        // The password field must mask with '*'.
        EXPECT_EQ(SendMessageW(form.PasswordEdit->Handle(), EM_GETPASSWORDCHAR, 0, 0), L'*');
        form.CancelBtn->Click();
    });
}

TEST_F(PasswordWindow, TextsInEnglishAndGerman) {
    struct Row {
        const char* context;
        TauZuvuDirodeziLanguage language;
        std::string caption, label, user, password, ok, cancel;
    };
    const Row rows[] = {
        {"English", wlEnglish, "Enter password",
         "Access to remote file \"setup.exe\" is password protected.\n\nPlease enter your username and password "
         "(received after registration) to continue software upgrade.",
         "User Name", "Password", "&OK", "&Cancel"},
        {"German", wlGerman, "Kennwort eingeben",
         "Der Zugriff auf die Datei „setup.exe“ ist kennwortgeschützt.\n\nBitte geben Sie Ihren Benutzernamen und "
         "Ihr Kennwort (nach der Registrierung erhalten) ein, um die Aktualisierung fortzusetzen.",
         "Benutzername", "Kennwort", "&OK", "&Abbrechen"},
    };
    for (const Row& row : rows) {
        test::LanguageScope language(row.language);
        Ask([&](TauZuvuDirodeziPasswordForm& form) {
            EXPECT_EQ(WindowText(form.Handle()), row.caption) << row.context;
            EXPECT_EQ(WindowText(form.Label1->Handle()), row.label) << row.context;
            EXPECT_EQ(WindowText(form.UsernameLab->Handle()), row.user) << row.context;
            EXPECT_EQ(WindowText(form.PasswordLab->Handle()), row.password) << row.context;
            EXPECT_EQ(WindowText(form.OKBtn->Handle()), row.ok) << row.context;
            EXPECT_EQ(WindowText(form.CancelBtn->Handle()), row.cancel) << row.context;
            // The name field is prefilled from the upgrader, but the password field always opens
            // empty.
            EXPECT_EQ(WindowText(form.UsernameEdit->Handle()), "remembered") << row.context;
            EXPECT_EQ(WindowText(form.PasswordEdit->Handle()), "") << row.context;
            form.CancelBtn->Click();
        });
    }
}

TEST_F(PasswordWindow, Answers) {
    struct Row {
        const char* context;
        std::function<void(TauZuvuDirodeziPasswordForm&)> answer;
        bool expected;
        std::string username, password;
    };
    // The password includes U+00E9, so the expected bytes "\xc3\xa9" show the wide text converted
    // to UTF-8.
    auto type = [](TauZuvuDirodeziPasswordForm& f) {
        SetWindowTextW(f.UsernameEdit->Handle(), L"alice");
        SetWindowTextW(f.PasswordEdit->Handle(), L"s3cret \u00e9");
    };
    const Row rows[] = {
        {"OK fills the login", [&](TauZuvuDirodeziPasswordForm& f) { type(f); f.OKBtn->Click(); }, true, "alice",
         "s3cret \xc3\xa9"},
        {"Enter in the password field presses OK", [&](TauZuvuDirodeziPasswordForm& f) {
             type(f);
             SetFocus(f.PasswordEdit->Handle());
             test::PostKey(f.Handle(), VK_RETURN);
         }, true, "alice", "s3cret \xc3\xa9"},
        {"Cancel keeps the upgrader's login", [&](TauZuvuDirodeziPasswordForm& f) { type(f); f.CancelBtn->Click(); },
         false, "remembered", "old"},
        {"Escape cancels", [&](TauZuvuDirodeziPasswordForm& f) { type(f); test::PostKey(f.Handle(), VK_ESCAPE); },
         false, "remembered", "old"},
        {"close box cancels", [&](TauZuvuDirodeziPasswordForm& f) {
             type(f);
             PostMessageW(f.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
         }, false, "remembered", "old"},
        {"OK with empty fields hands empty texts", [](TauZuvuDirodeziPasswordForm& f) {
             SetWindowTextW(f.UsernameEdit->Handle(), L"");
             f.OKBtn->Click();
         }, true, "", ""},
    };
    for (const Row& row : rows) {
        // The login and call record are reset for each row, because the OK rows overwrite them.
        upgrader_.username = "remembered";
        upgrader_.password = "old";
        upgrader_.calls.clear();
        EXPECT_EQ(Ask(row.answer), row.expected) << row.context;
        EXPECT_EQ(upgrader_.username, row.username) << row.context;
        EXPECT_EQ(upgrader_.password, row.password) << row.context;
        // An accepted login makes exactly one call on the upgrader, and every cancel path makes
        // none.
        EXPECT_EQ(upgrader_.calls.size(), row.expected ? 1u : 0u) << row.context;
        EXPECT_EQ(auZuvuDirodeziPasswordForm, nullptr) << row.context;
        test::Pump();
    }
}

TEST_F(PasswordWindow, TypingGoesToTheUserNameFirst) {
    Ask([](TauZuvuDirodeziPasswordForm& form) {
        EXPECT_EQ(GetFocus(), form.UsernameEdit->Handle());
        form.CancelBtn->Click();
    });
}

TEST_F(PasswordWindow, ForgottenUpgraderIsNotCalled) {
    Ask([&](TauZuvuDirodeziPasswordForm& form) {
        // After ForgetUpgrader, clicking OK must no longer reach the upgrader.
        ForgetUpgrader(upgrader_);
        form.OKBtn->Click();
    });
    EXPECT_TRUE(upgrader_.calls.empty());
}

} // namespace
} // namespace qm
