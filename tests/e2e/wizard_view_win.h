// The upgrader's wizard as the tests read it from the screen: its title, the
// "Downloading n of m" line, the labels of the current file and both bars.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace e2e {

struct WizardView {
    std::string caption;
    std::string title;       // "Downloading files..." or "Upgrade completed!"
    std::string downloading; // "Downloading n of m"
    std::string fileSize, transferRate, timeLeft;
    std::string afterNote;
    std::optional<int> currentBar, allBar;
    bool currentGroupVisible = false, allGroupVisible = false;
    RECT currentGroup{}; // in the wizard's client coordinates
    // The source address and its label (hidden by HideFileLocation).
    bool addressVisible = false;
    std::string finishText, cancelText;
    bool finishEnabled = false, cancelEnabled = false;
};

// Reads everything at once; fields of parts that are not found stay empty.
WizardView ReadWizard(HWND wizard);

} // namespace e2e
