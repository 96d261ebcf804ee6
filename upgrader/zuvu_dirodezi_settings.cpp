/*
 * Supplies the name tables that the published Enum and Set properties use for the upgrader's
 * options, and registers the published properties of the wizard and release-info settings. The
 * tables for upgrade method, misc-files behaviour and shown messages list names in the order of
 * their enums in the header. Each StaticClassInfo builds its ClassInfo once, on first call, from
 * getters, setters and defaults. Assign copies between objects of the same class and passes any
 * other source to TPersistent::Assign.
 */
#include "upgrader/zuvu_dirodezi_settings.h"

#include "framework/property.h"

namespace qm {

const StringVector& UpgradeMethodNames() {
    // A function-local static is built on first call and then shared, so every caller gets a
    // reference to the same vector.
    static const StringVector names = {"umSelfUpgrade", "umUseExternalSetup", "umRedirectToURL"};
    return names;
}
const StringVector& MiscFilesUpgradeNames() {
    static const StringVector names = {"mfuAlwaysDownload", "mfuOnlyIfSizeDifferent"};
    return names;
}
const StringVector& VersionControlNames() {
    static const StringVector names = {"byDate", "byNumber"};
    return names;
}
const StringVector& ShowMessageNames() {
    // Index here equals bit position in the ShowMessages set: mLostFile is index 3, so
    // kDefaultShowMessages holds it as 1u << 3 = 8.
    static const StringVector names = {"mAskUpgrade", "mConnLost",          "mHostUnreachable", "mLostFile",
                                       "mNoInfoFile", "mNoUpdateAvailable", "mPasswordRequest"};
    return names;
}
const StringVector& LanguageNames() {
    static const StringVector names = {
        "wlAuto",      "wlEnglish",   "wlRussian",     "wlGerman",    "wlFrench",     "wlSpanish",
        "wlPortuguese", "wlPortugueseBrazilian", "wlItalian", "wlDutch", "wlDanish",  "wlSwedish",
        "wlFinnish",   "wlEstonian",  "wlUkrainian",   "wlPolish",    "wlCzech",      "wlHungarian",
        "wlRomanian",  "wlCatalan",   "wlBasque",      "wlAfrikaans", "wlChineseTraditional",
        "wlChineseSimplified", "wlIndonesian", "wlMalay", "wlIcelandic", "wlTurkish", "wlNorwegian", "wlSlovak"};
    return names;
}

const ClassInfo& TauZuvuDirodeziWizard::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TauZuvuDirodeziWizard", &TPersistent::StaticClassInfo());
        using P = Published<TauZuvuDirodeziWizard>;
        using W = TauZuvuDirodeziWizard;
        c.Add(P::Boolean("Enabled", &W::Enabled, &W::SetEnabled, true));
        c.Add(P::Boolean("HideFileLocation", &W::HideFileLocation, &W::SetHideFileLocation, false));
        // Published without a setter: only the picture's address is given, so its own properties
        // are read and written in place.
        c.Add(P::Object("Pic118x218", [](W& w) { return &w.picture_; }));
        c.Add(P::Enum("Language", LanguageNames(), &W::Language, &W::SetLanguage, wlAuto));
        c.Add(P::Boolean("StayOnTop", &W::StayOnTop, &W::SetStayOnTop, true));
        return c;
    }();
    return info;
}

void TauZuvuDirodeziWizard::SetLanguage(TauZuvuDirodeziLanguage v) {
    language_ = v;
    OnLanguageChange(this);
}

void TauZuvuDirodeziWizard::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TauZuvuDirodeziWizard*>(source);
    // A null source or one of another class casts to null and goes to the base class.
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    enabled_ = other->enabled_;
    hideFileLocation_ = other->hideFileLocation_;
    picture_.Assign(&other->picture_);
    stayOnTop_ = other->stayOnTop_;
    // Set last and through the setter, so OnLanguageChange fires after the other fields are
    // already copied; assigning language_ directly would skip the event.
    SetLanguage(other->language_);
}

const ClassInfo& TauZuvuDirodeziInfo::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TauZuvuDirodeziInfo", &TPersistent::StaticClassInfo());
        using P = Published<TauZuvuDirodeziInfo>;
        using I = TauZuvuDirodeziInfo;
        c.Add(P::Strings(
            "Files", [](const I& i) { return i.files_.Lines(); },
            [](I& i, const StringVector& v) { i.files_.SetLines(v); }));
        c.Add(P::Enum("UpgradeMethod", UpgradeMethodNames(), &I::UpgradeMethod, &I::SetUpgradeMethod, umSelfUpgrade));
        c.Add(P::String("UpgradeMsg", &I::UpgradeMsg, &I::SetUpgradeMsg));
        return c;
    }();
    return info;
}

void TauZuvuDirodeziInfo::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TauZuvuDirodeziInfo*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    files_.SetLines(other->files_.Lines());
    method_ = other->method_;
    message_ = other->message_;
}

} // namespace qm
