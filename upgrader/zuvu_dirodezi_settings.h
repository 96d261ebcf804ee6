#pragma once
// The upgrader's published sub-settings and option types, kept apart from
// the component so that they can be read, written and tested natively.
#include <string>

#include "framework/event.h"
#include "framework/persistent.h"
#include "framework/picture.h"
#include "upgrader/info_file.h"
#include "upgrader/language.h"
#include "upgrader/util/tau_string_list.h"

namespace qm {

enum TacUpgradeMethod { umSelfUpgrade, umUseExternalSetup, umRedirectToURL };
enum TacMiscFilesUpgradeBehavior { mfuAlwaysDownload, mfuOnlyIfSizeDifferent };
enum TauZuvuDirodeziShowMessage {
    mAskUpgrade, mConnLost, mHostUnreachable, mLostFile, mNoInfoFile, mNoUpdateAvailable, mPasswordRequest,
};
constexpr unsigned kDefaultShowMessages =
    (1u << mAskUpgrade) | (1u << mConnLost) | (1u << mLostFile) | (1u << mPasswordRequest);

const StringVector& UpgradeMethodNames();
const StringVector& MiscFilesUpgradeNames();
const StringVector& VersionControlNames();
const StringVector& ShowMessageNames();
const StringVector& LanguageNames();

// Settings of the wizard window.
class TauZuvuDirodeziWizard : public TPersistent {
    QM_CLASS_INFO
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v) { enabled_ = v; }
    bool HideFileLocation() const { return hideFileLocation_; }
    void SetHideFileLocation(bool v) { hideFileLocation_ = v; }
    TPicture& Pic118x218() { return picture_; }
    const TPicture& Pic118x218() const { return picture_; }
    TauZuvuDirodeziLanguage Language() const { return language_; }
    // The owner makes the language the process-wide one (OnLanguageChange).
    void SetLanguage(TauZuvuDirodeziLanguage v);
    bool StayOnTop() const { return stayOnTop_; }
    void SetStayOnTop(bool v) { stayOnTop_ = v; }

    void Assign(const TPersistent* source) override;

    // Fired by every SetLanguage, also for the same value: wlAuto detects again.
    TNotifyEvent OnLanguageChange;

private:
    bool enabled_ = true;
    bool hideFileLocation_ = false;
    TPicture picture_;
    TauZuvuDirodeziLanguage language_ = wlAuto;
    bool stayOnTop_ = true;
};

// A release description kept with the settings; the check flow does not read it.
class TauZuvuDirodeziInfo : public TPersistent {
    QM_CLASS_INFO
public:
    TauStringList& Files() { return files_; }
    const TauStringList& Files() const { return files_; }
    TacUpgradeMethod UpgradeMethod() const { return method_; }
    void SetUpgradeMethod(TacUpgradeMethod v) { method_ = v; }
    const std::string& UpgradeMsg() const { return message_; }
    void SetUpgradeMsg(const std::string& v) { message_ = v; }

    void Assign(const TPersistent* source) override;

private:
    TauStringList files_;
    TacUpgradeMethod method_ = umSelfUpgrade;
    std::string message_;
};

} // namespace qm
