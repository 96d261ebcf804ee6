#include <windows.h>

#include <gtest/gtest.h>

#include "upgrader/texts.h"

namespace qm {
namespace {

// Puts back the process-wide language when a test ends.
class LanguageBaseGuard {
public:
    LanguageBaseGuard() : saved_(CurrentLanguageBase()) {}
    ~LanguageBaseGuard() { SetLanguageBase(saved_); }

private:
    uint16_t saved_;
};

std::wstring Load(UINT id) {
    const wchar_t* text = nullptr;
    const int n = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
    return n > 0 ? std::wstring(text, n) : std::wstring();
}

TEST(TextsWin, LoadStringWReturnsTheTextsIntact) {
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
        {"Slovak, the last text", 42433, L"Prebieha iná aktualizácia tohto programu.\n\nPočkajte, kým sa skončí, a skúste to znova."},
        {"stand-in title", 40997, L"<AppTitle>"},
        {"component name", 40999, L"ZuvuDirodezi"},
        {"the framework's default title is empty", 40998, L""},
        {"no text after the last text", 41034, L""},
        {"no text after the last block", 42434, L""},
    };
    for (const Row& r : rows) EXPECT_EQ(Load(r.id), r.text) << r.context;
}

TEST(TextsWin, EveryTextOfEveryLanguageLoads) {
    for (int l = wlEnglish; l <= wlSlovak; ++l) {
        const uint16_t base = LanguageBase(static_cast<TauZuvuDirodeziLanguage>(l));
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
    SetUpgraderLanguage(wlRussian);
    EXPECT_EQ(GetTextW(txDownloadingFiles), L"Загрузка файлов...");
    EXPECT_EQ(GetText(txDownloadingFiles), "Загрузка файлов...");
    EXPECT_EQ(FormatText(txTimeLeft, {1LL, 2LL, 3LL}), "Осталось примерно: 1:02:03");
    SetUpgraderLanguage(wlGerman);
    EXPECT_EQ(CurrentLanguageBase(), 41100);
    EXPECT_EQ(FormatText(txFileSize, {1.25 * 4}), "Dateigröße: 5.0 KB");
    EXPECT_EQ(FormatText(txLostFile, {std::string("help.chm")}),
              "Die Datei help.chm wurde nicht gefunden.\n\nDiese Datei überspringen und die Aktualisierung fortsetzen?");
    SetUpgraderLanguage(wlChineseSimplified);
    EXPECT_EQ(GetText(txOK), "确定(&O)");
    EXPECT_EQ(GetText(-1), "");
    EXPECT_EQ(GetText(kTextCount), "");
}

TEST(TextsWin, AutoDetectsTheSystemLanguageAgain) {
    LanguageBaseGuard guard;
    const TauZuvuDirodeziLanguage system = DetectLanguage(GetSystemDefaultLangID());
    SetUpgraderLanguage(wlGerman);
    EXPECT_EQ(CurrentLanguageBase(), 41100);
    SetUpgraderLanguage(wlAuto);
    EXPECT_EQ(CurrentLanguageBase(), LanguageBase(system));
    EXPECT_EQ(DetectLanguage(), system);
}

} // namespace
} // namespace qm
