/*
 * Reads the upgrader wizard's state from the live window into a WizardView in one pass. Labels are
 * picked by how their text begins, the two progress bars and the two push buttons are taken from
 * the children, and the group boxes are found by caption and class. Any part that is not found
 * leaves its field at the default.
 */
#include "tests/e2e/wizard_view_win.h"

#include <vector>

#include "tests/e2e/driver/controls_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/driver/window_win.h"
#include "tests/e2e/upgrader_session_win.h"

namespace e2e {
namespace {

// rfind from position 0 can only match at the start, so this is a prefix test; an empty start
// matches any text.
bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// Returns the first label, in LabelTexts order, that begins with any of the starts, or empty when
// none does.
std::string LabelStarting(HWND wizard, const std::vector<std::string>& starts) {
    for (const std::string& text : LabelTexts(wizard)) {
        for (const std::string& start : starts) {
            if (StartsWith(text, start)) return text;
        }
    }
    return {};
}

// The buttons at the bottom: the left one is Next/OK, the right one Cancel.
// Group boxes are buttons too, so only push buttons count.
std::vector<HWND> PushButtons(HWND wizard) {
    std::vector<HWND> buttons;
    for (HWND child : Children(wizard)) {
        if (lstrcmpiW(ClassName(child).c_str(), L"Button") != 0) continue;
        LONG kind = Style(child) & BS_TYPEMASK;
        if (kind == BS_GROUPBOX) continue;
        buttons.push_back(child);
    }
    return buttons;
}

} // namespace

WizardView ReadWizard(HWND wizard) {
    namespace tx = upgrader_text;
    WizardView view;
    view.caption = CaptionOf(wizard);
    view.title = LabelStarting(wizard, {tx::kDownloadingFiles, tx::kUpgradeCompleted});
    // Keeps the last label that starts with "Downloading " but is not the title, such as
    // "Downloading 2 of 5".
    for (const std::string& text : LabelTexts(wizard)) {
        if (StartsWith(text, "Downloading ") && text != tx::kDownloadingFiles) view.downloading = text;
    }
    view.fileSize = LabelStarting(wizard, {"File size: "});
    view.transferRate = LabelStarting(wizard, {"Transfer rate: "});
    view.timeLeft = LabelStarting(wizard, {"Estimated time left: ", "Preparing"});
    view.afterNote = LabelStarting(wizard, {"The update of "});
    std::vector<HWND> bars = ProgressBars(wizard);
    // Bars are read only when there are exactly two; ProgressBars orders them top to bottom, so
    // the first is the current file's.
    if (bars.size() == 2) {
        view.currentBar = ProgressPosition(bars[0]);
        view.allBar = ProgressPosition(bars[1]);
    }
    HWND currentGroup = FindChild(wizard, {Widen(tx::kCurrentFile), L"Button"});
    HWND allGroup = FindChild(wizard, {Widen(tx::kAllFiles), L"Button"});
    view.currentGroupVisible = currentGroup && IsWindowVisible(currentGroup);
    if (currentGroup) {
        view.currentGroup = WindowRect(currentGroup);
        // Treats the RECT as two POINTs and maps them from screen to wizard client coordinates.
        MapWindowPoints(nullptr, wizard, reinterpret_cast<POINT*>(&view.currentGroup), 2);
    }
    HWND address = FindChild(wizard, {L"", L"Edit"});
    view.addressVisible =
        (address && IsWindowVisible(address)) || !LabelStarting(wizard, {"Downloading file from"}).empty();
    view.allGroupVisible = allGroup && IsWindowVisible(allGroup);
    std::vector<HWND> buttons = PushButtons(wizard);
    if (buttons.size() == 2) {
        // Orders the pair by screen position, so buttons[0] is the left (Next/OK) one whatever the
        // child order.
        if (WindowRect(buttons[0]).left > WindowRect(buttons[1]).left) std::swap(buttons[0], buttons[1]);
        view.finishText = Narrow(Text(buttons[0]).value_or(L""));
        view.cancelText = Narrow(Text(buttons[1]).value_or(L""));
        view.finishEnabled = IsWindowEnabled(buttons[0]);
        view.cancelEnabled = IsWindowEnabled(buttons[1]);
    }
    return view;
}

} // namespace e2e
