#pragma once
// The upgrader's texts: 37 per language, in 29 languages, stored as string
// resources. Text n of language L has the id 41000 + 50 × (L − 1) + n; one
// process-wide language base selects the block.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "upgrader/language.h"

namespace qm {

constexpr uint16_t kFirstTextId = 41000;
constexpr uint16_t kTextBlockSize = 50;
constexpr int kTextCount = 37;
// Strings just before the table: the stand-in title, the framework's default
// application title, and the component's own name.
constexpr uint16_t kAppTitleTextId = 40997;
constexpr uint16_t kDefaultTitleTextId = 40998;
constexpr uint16_t kComponentNameTextId = 40999;

// Text numbers, as the windows use them.
enum TauTextNumber : int {
    txWizardName = 0,
    txDownloadingFiles = 1,
    txUpgradeCompleted = 2,
    txCurrentFile = 3,
    txAllFiles = 4,
    txDownloadingFileFrom = 5,
    txFileSize = 6,
    txTransferRate = 7,
    txTimeLeft = 8,
    txDownloadingOf = 9,
    txCompletedNote = 10,
    txEnterPassword = 11,
    txUserName = 12,
    txPassword = 13,
    txYes = 14,
    txNo = 15,
    txOK = 16,
    txCancel = 17,
    txNext = 18,
    txLater = 19,
    txWarning = 20,
    txError = 21,
    txPreparing = 22,
    txAskUpgrade = 23,
    txNoUpdate = 24,
    txNoInfoFile = 25,
    txHostUnreachable = 26,
    txAbortQuestion = 27,
    txLostFile = 28,
    txPasswordProtected = 29,
    txConnectionLost = 30,
    // Stands for the host in text 26 when the host is not to be shown; each
    // language words it to fit its own text 26.
    txUpdateServer = 31,
    txHandOverFailed = 32,
    txDiskSpaceShort = 33,
    txUpgradeRunning = 34,
    // A signed release refused: signature, product or version.
    txNotVerified = 35,
    // "%s": the destination as the info file wrote it.
    txUnsafeDestination = 36,
};

// 41000 + 50 × (language − 1); English's base for wlAuto or an out-of-range value.
uint16_t LanguageBase(TauZuvuDirodeziLanguage language);
// The language whose block starts at base; wlAuto when base starts none.
TauZuvuDirodeziLanguage LanguageOfBase(uint16_t base);

// The primary language identifier of the platform that selects a language
// automatically (Portuguese and Chinese share theirs, see DetectLanguage).
uint16_t PrimaryLanguageId(TauZuvuDirodeziLanguage language);

// The language of a platform language identifier (primary: low 10 bits,
// sub-language: the bits above): Portuguese and Chinese by sub-language,
// others by primary language, English when the table has none.
TauZuvuDirodeziLanguage DetectLanguage(uint16_t languageId);

// One argument of a formatted text.
using TextArg = std::variant<long long, double, std::string>;

// printf-like filling of a text: "%s" text, "%d" integer, "%.Nd" integer of
// at least N digits, "%.Nf" real with N decimals written with the decimal
// separator given ("." when it is empty), "%%" a percent sign. A missing
// argument formats as nothing; a mismatched one is converted, never read as
// another type.
std::string FormatPattern(const std::string& pattern, const std::vector<TextArg>& args,
                          const std::string& decimalSeparator = ".");

// The placeholders of a text in order ("%s", "%d", "%.2d", "%.1f", …), for
// checking that every translation keeps English's.
std::vector<std::string> Placeholders(const std::string& text);

// Platform side (texts_win.cpp): the process-wide language base, detected
// from the system default language once at start-up.
uint16_t CurrentLanguageBase();
void SetLanguageBase(uint16_t base);
// Detects the system default language and sets the language base from it.
TauZuvuDirodeziLanguage DetectLanguage();
// The string of id base + n (UTF-8 / UTF-16); empty for n outside 0..36.
std::string GetText(int n);
std::wstring GetTextW(int n);
// Text n filled in; reals are written with the decimal separator of the
// user's locale as it is set at the time.
std::string FormatText(int n, const std::vector<TextArg>& args);
// A string resource of the executable by id, such as 40998.
std::wstring LoadStringResource(uint16_t id);

} // namespace qm
