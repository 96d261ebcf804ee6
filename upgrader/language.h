#pragma once
// The languages of the upgrader's texts, in the order of their string blocks.
#include <cstdint>

namespace qm {

enum TauZuvuDirodeziLanguage : uint8_t {
    wlAuto,
    wlEnglish,
    wlRussian,
    wlGerman,
    wlFrench,
    wlSpanish,
    wlPortuguese,
    wlPortugueseBrazilian,
    wlItalian,
    wlDutch,
    wlDanish,
    wlSwedish,
    wlFinnish,
    wlEstonian,
    wlUkrainian,
    wlPolish,
    wlCzech,
    wlHungarian,
    wlRomanian,
    wlCatalan,
    wlBasque,
    wlAfrikaans,
    wlChineseTraditional,
    wlChineseSimplified,
    wlIndonesian,
    wlMalay,
    wlIcelandic,
    wlTurkish,
    wlNorwegian,
    wlSlovak,
};
constexpr int kLanguageCount = 29;  // wlEnglish to wlSlovak

// The value's name as stored ("wlGerman"); empty for a value out of range.
const char* LanguageName(TauZuvuDirodeziLanguage language);
// The value of a stored name; false when the name is none of them.
bool LanguageFromName(const char* name, TauZuvuDirodeziLanguage& language);

// Chooses the language of every upgrader window of the process: a language
// sets its block of texts, wlAuto detects the system's default language
// again. Called when an upgrader's Wizard.Language changes (texts_win.cpp).
void SetUpgraderLanguage(TauZuvuDirodeziLanguage language);

} // namespace qm
