/*
 * Tests the upgrader's string table and its text functions. Fixed ids are loaded with LoadStringW
 * to check that texts in many scripts come through intact. A loop checks that each language has
 * exactly kTextCount texts in its 50-id block. Further tests switch the language and format
 * numbers. UserDecimalSeparatorSetting and LanguageBaseGuard change process-wide state for one
 * test and restore it when they go.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/win/support/registry_guard_win.h"
#include "upgrader/texts.h"

namespace qm {
namespace {

// Sets the decimal separator of the user's locale to that of another locale,
// as the platform's regional settings do (in the prefix's registry and in
// this process), and leaves the setting as found when it goes.
class UserDecimalSeparatorSetting {
public:
    // Saves the current separator first, then reads the other locale's default ignoring user
    // overrides, then applies it. If any step fails, ok_ is false. If even the save failed, saved_
    // stays empty and the destructor changes nothing.
    explicit UserDecimalSeparatorSetting(const wchar_t* localeName) {
        wchar_t separator[16] = {};
        ok_ = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_, 16) > 0 &&
              GetLocaleInfoEx(localeName, LOCALE_SDECIMAL | LOCALE_NOUSEROVERRIDE, separator, 16) > 0 &&
              SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator);
    }
    // The registry guard then puts back the stored value exactly (or its absence).
    ~UserDecimalSeparatorSetting() {
        // Restores the saved text in this process. Members are destroyed after this body, stored_
        // last because it was declared first.
        if (saved_[0]) SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_);
    }
    UserDecimalSeparatorSetting(const UserDecimalSeparatorSetting&) = delete;
    UserDecimalSeparatorSetting& operator=(const UserDecimalSeparatorSetting&) = delete;
    bool ok() const { return ok_; }

private:
    // Declared first, so it captures the registry value before any change and restores it after
    // everything else.
    test::RegistryValueGuard stored_{HKEY_CURRENT_USER, L"Control Panel\\International", L"sDecimal"};
    wchar_t saved_[16] = {};
    bool ok_ = false;
};

// The stored setting, for checking that it is left as found.
std::wstring StoredDecimalSeparator() {
    wchar_t value[16] = {};
    // RegGetValueW takes the buffer size in bytes, not characters.
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\International", L"sDecimal", RRF_RT_REG_SZ, nullptr, value,
                     &size) != ERROR_SUCCESS)
        return L"(none)";
    return value;
}

// Puts back the process-wide language when a test ends.
class LanguageBaseGuard {
public:
    // The language base in force at construction is restored on destruction, whatever the test
    // switched to.
    LanguageBaseGuard() : saved_(CurrentLanguageBase()) {}
    ~LanguageBaseGuard() { SetLanguageBase(saved_); }

private:
    uint16_t saved_;
};

std::wstring Load(UINT id) {
    const wchar_t* text = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the resource text and returns its
    // length. That text is not null-terminated, so the length bounds the copy.
    const int n = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
    return n > 0 ? std::wstring(text, n) : std::wstring();
}

TEST(TextsWin, LoadStringWReturnsTheTextsIntact) {
    // An id is a language's base plus the text's number; German's base is 41100. Rows past a
    // language's last text expect an empty string.
    struct Row { const char* context; UINT id; std::wstring text; };
    const Row rows[] = {
        {"English title", 41001, L"Downloading files..."},
        {"English with quotes and line feeds", 41029,
         L"Access to remote file \"%s\" is password protected.\n\nPlease enter your username and password (received "
         L"after registration) to continue software upgrade."},
        {"Russian", 41051, L"Загрузка файлов..."},
        {"Ukrainian apostrophe", 41662, L"Ім’я користувача"},
        {"German umlaut", 41106, L"Dateigröße: %.1f KB"},
        {"Polish quotes", 41729, L"Dostęp do pliku zdalnego „%s” jest chroniony hasłem.\n\nWprowadź nazwę użytkownika "
                                 L"i hasło (otrzymane po rejestracji), aby kontynuować aktualizację programu."},
        {"Traditional Chinese", 42066, L"確定(&O)"},
        {"Simplified Chinese", 42116, L"确定(&O)"},
        {"Simplified Chinese sentence", 42123,
         L"%s 已发布新版本。\n%s\n是否将您的版本更新到最新版本？"},
        {"Turkish dotted capital", 42317, L"İ&ptal"},
        {"Icelandic", 42264, L"&Já"},
        {"Slovak, text 30", 42430,
         L"Spojenie so vzdialeným serverom sa prerušilo.\n\nObnovte pripojenie a skúste\nprogram aktualizovať neskôr."},
        {"English stand-in for the host", 41031, L"Update Server"},
        {"German stand-in for the host", 41131, L"für Aktualisierungen"},
        {"Slovak stand-in for the host", 42431, L"aktualizácií"},
        {"Slovak, text 34", 42434, L"Prebieha iná aktualizácia tohto programu.\n\nPočkajte, kým sa skončí, a skúste to znova."},
        {"French non-breaking space", 41152, L"Mise à jour terminée\u00A0!"},
        {"stand-in title", 40997, L"<AppTitle>"},
        {"component name", 40999, L"ZuvuDirodezi"},
        {"the framework's default title is empty", 40998, L""},
        {"English, the last text", 41036,
         L"The update names an unsafe place for one of its files (%s).\n\nNo update is offered; the program stays as "
         L"it was."},
        {"no text after the last text", 41037, L""},
        {"no text after the last block", 42437, L""},
    };
    for (const Row& r : rows) EXPECT_EQ(Load(r.id), r.text) << r.context;
}

TEST(TextsWin, EveryTextOfEveryLanguageLoads) {
    // Every language from wlEnglish through wlSlovak, taken as contiguous enumerator values.
    for (int l = wlEnglish; l <= wlSlovak; ++l) {
        const uint16_t base = LanguageBase(static_cast<TauZuvuDirodeziLanguage>(l));
        // The first kTextCount ids of each 50-id block must load, and the rest must stay empty, so
        // no language leaves a gap or a stray text in its block.
        for (int n = 0; n < 50; ++n) {
            if (n < kTextCount) {
                EXPECT_FALSE(Load(base + n).empty()) << LanguageName(static_cast<TauZuvuDirodeziLanguage>(l)) << " " << n;
            } else {
                EXPECT_TRUE(Load(base + n).empty()) << base + n;
            }
        }
    }
}

TEST(TextsWin, GetTextFollowsTheLanguage) {
    LanguageBaseGuard guard;
    // The en-US separator makes the real below come out as "5.0".
    UserDecimalSeparatorSetting numbers(L"en-US");
    ASSERT_TRUE(numbers.ok());
    SetUpgraderLanguage(wlRussian);
    EXPECT_EQ(GetTextW(txDownloadingFiles), L"Загрузка файлов...");
    EXPECT_EQ(GetText(txDownloadingFiles), "Загрузка файлов...");
    // Hours, minutes and seconds 1, 2, 3 give "1:02:03", with minutes and seconds padded to two
    // digits.
    EXPECT_EQ(FormatText(txTimeLeft, {1LL, 2LL, 3LL}), "Осталось примерно: 1:02:03");
    SetUpgraderLanguage(wlGerman);
    EXPECT_EQ(CurrentLanguageBase(), 41100);
    // 1.25 * 4 = 5 is written with one decimal as "5.0".
    EXPECT_EQ(FormatText(txFileSize, {1.25 * 4}), "Dateigröße: 5.0 KB");
    EXPECT_EQ(FormatText(txLostFile, {std::string("help.chm")}),
              "Die Datei help.chm wurde nicht gefunden.\n\nDiese Datei überspringen und die Aktualisierung fortsetzen?");
    SetUpgraderLanguage(wlChineseSimplified);
    EXPECT_EQ(GetText(txOK), "确定(&O)");
    // An id below zero or at kTextCount gives an empty text.
    EXPECT_EQ(GetText(-1), "");
    EXPECT_EQ(GetText(kTextCount), "");
}

TEST(TextsWin, RealsAreWrittenWithTheUserLocaleDecimalSeparator) {
    struct Row {
        const char* context;
        const wchar_t* userLocale;  // whose decimal separator the user's locale takes
        TauZuvuDirodeziLanguage language;
        int text;
        double value;
        std::string expected;
    };
    const Row rows[] = {
        {"a German user locale, German texts", L"de-DE", wlGerman, txTransferRate, 12.5,
         "Übertragungsrate: 12,5 KB/s"},
        {"an English user locale, English texts", L"en-US", wlEnglish, txTransferRate, 12.5,
         "Transfer rate: 12.5 Kb/s"},
        {"the locale decides, not the texts' language", L"de-DE", wlEnglish, txTransferRate, 12.5,
         "Transfer rate: 12,5 Kb/s"},
        {"an English user locale, German texts", L"en-US", wlGerman, txFileSize, 1.5, "Dateigröße: 1.5 KB"},
        {"a French user locale, French texts", L"fr-FR", wlFrench, txFileSize, 1.5,
         "Taille du fichier\u00A0: 1,5 Ko"},
    };
    // The stored value is compared after the loop, to show every row's setting was undone.
    const std::wstring storedBefore = StoredDecimalSeparator();
    for (const Row& r : rows) {
        // Both guards live for one row and are destroyed at its end, the separator first, then the
        // language.
        LanguageBaseGuard language;
        UserDecimalSeparatorSetting numbers(r.userLocale);
        ASSERT_TRUE(numbers.ok()) << r.context;
        SetUpgraderLanguage(r.language);
        EXPECT_EQ(FormatText(r.text, {r.value}), r.expected) << r.context;
    }
    EXPECT_EQ(StoredDecimalSeparator(), storedBefore) << "the prefix's regional settings are left as found";
}

TEST(TextsWin, AutoDetectsTheSystemLanguageAgain) {
    LanguageBaseGuard guard;
    // The system's language is detected before any switch, as the value wlAuto must return to.
    const TauZuvuDirodeziLanguage system = DetectLanguage(GetSystemDefaultLangID());
    SetUpgraderLanguage(wlGerman);
    EXPECT_EQ(CurrentLanguageBase(), 41100);
    SetUpgraderLanguage(wlAuto);
    EXPECT_EQ(CurrentLanguageBase(), LanguageBase(system));
    EXPECT_EQ(DetectLanguage(), system);
}

} // namespace
} // namespace qm
