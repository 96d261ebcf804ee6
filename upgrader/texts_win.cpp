#include <windows.h>

#include <atomic>

#include "base/text_win.h"
#include "upgrader/texts.h"

namespace qm {
namespace {

// Detected when the module starts, before any upgrader exists; a changed
// Wizard.Language of any upgrader replaces it for the whole process.
std::atomic<uint16_t> g_languageBase{LanguageBase(DetectLanguage(GetSystemDefaultLangID()))};

// Read at every use rather than once: a change in the regional settings then
// shows in the next progress line without any notification handling. "." when
// the platform names none.
std::string UserDecimalSeparator() {
    wchar_t separator[16] = {};
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 16);
    if (length <= 1) return ".";
    return Narrow(std::wstring(separator, static_cast<size_t>(length - 1)));
}

} // namespace

uint16_t CurrentLanguageBase() { return g_languageBase.load(); }

void SetLanguageBase(uint16_t base) { g_languageBase.store(base); }

TauZuvuDirodeziLanguage DetectLanguage() {
    const TauZuvuDirodeziLanguage language = DetectLanguage(GetSystemDefaultLangID());
    SetLanguageBase(LanguageBase(language));
    return language;
}

void SetUpgraderLanguage(TauZuvuDirodeziLanguage language) {
    if (language == wlAuto) {
        DetectLanguage();
    } else {
        SetLanguageBase(LanguageBase(language));
    }
}

std::wstring LoadStringResource(uint16_t id) {
    // With a zero buffer length LoadStringW hands out a pointer into the
    // resource itself, so texts of any length come whole.
    const wchar_t* text = nullptr;
    const int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text) return {};
    return std::wstring(text, static_cast<size_t>(length));
}

std::wstring GetTextW(int n) {
    if (n < 0 || n >= kTextCount) return {};
    return LoadStringResource(static_cast<uint16_t>(CurrentLanguageBase() + n));
}

std::string GetText(int n) { return Narrow(GetTextW(n)); }

std::string FormatText(int n, const std::vector<TextArg>& args) {
    return FormatPattern(GetText(n), args, UserDecimalSeparator());
}

} // namespace qm
