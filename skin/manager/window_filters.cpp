/*
 * Makes the skinning decisions from plain facts, without touching any window. FilterWindow runs
 * ordered tests and returns the first refusal. PickSkinDataIndex and DefaultSkinDataIndex choose
 * indexes into the registered list, and PopupMenuKindSkinned maps a menu mode to a control bit.
 */
#include "skin/manager/window_filters.h"

#include "base/strings.h"

namespace qm {

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Windows of other libraries' popups and the application's hidden window:
// skinning them breaks them or shows nothing.
bool ExcludedClass(const std::string& className) {
    return Contains(className, "TcxPopupEditPopupWindow") || Contains(className, "TTERenderWindow") ||
           className == "TApplication";
}

} // namespace

// With no default skin data, every class passes. A lowercased name containing "preview", such as
// "TPrintPreview", is refused unless xoPreview is set.
bool ClassFilterAllows(const std::string& className, uint32_t style, bool hasDefaultSkinData,
                       unsigned defaultOptions) {
    if (!hasDefaultSkinData) return true;
    if (Contains(LowerCase(className), "preview") && !(defaultOptions & Bit(xoPreview))) return false;
    if (className == "#32770" && (style & kSetForegroundDialogStyle)) return false;
    if (SameText(className, "tpopupdbtreeview")) return false;
    return true;
}

// The first failing test decides: a window that is both tracked and a plain child gets
// wfAlreadySkinned.
WindowFilterVerdict FilterWindow(const WindowFacts& w, const WindowFilterSettings& s) {
    if (!s.enabled) return wfNotEnabled;
    if (w.answersSkinQuery || w.tracked) return wfAlreadySkinned;
    // A child passes only while scanning, when it is an MDI child, or when its parent's class is
    // mdiclient in any case.
    if (!s.scanning && w.child && !w.mdiChild && !SameText(w.parentClassName, "mdiclient")) return wfChildWindow;
    if (!w.hasForm && !w.ownModule && w.className != "#32770") return wfForeignWindow;
    if (w.emptyRect && !w.mdiChild) return wfEmptyRect;
    if (w.hasForm && w.formTag == kNeverSkinTag) return wfNeverSkinTag;
    if (ExcludedClass(w.className)) return wfExcludedClass;
    if (!ClassFilterAllows(w.className, w.style, s.hasDefaultSkinData, s.defaultOptions)) return wfClassFilter;
    return wfAccept;
}

// Each search runs from the end, so the last registered match wins. For example, with [sfDialog,
// sfMainform, sfMainform], "#32770" picks 0 and any other class picks 2; an empty list gives -1.
int PickSkinDataIndex(const std::vector<SkinDataFacts>& registered, const std::string& className) {
    const int count = static_cast<int>(registered.size());
    const auto lastOf = [&](auto&& matches) {
        for (int i = count; i-- > 0;)
            if (matches(registered[static_cast<size_t>(i)])) return i;
        return -1;
    };
    int pick = lastOf([](const SkinDataFacts& d) { return d.formType == sfOnlyThisForm && d.ownsWindow; });
    if (pick >= 0) return pick;
    if (SameText(className, "tmessageform") || className == "#32770") {
        pick = lastOf([](const SkinDataFacts& d) { return d.formType == sfDialog; });
        if (pick >= 0) return pick;
    }
    pick = lastOf([](const SkinDataFacts& d) { return d.formType == sfMainform; });
    if (pick >= 0) return pick;
    return count > 0 ? 0 : -1;
}

int DefaultSkinDataIndex(const std::vector<SkinDataFacts>& registered) {
    for (size_t i = 0; i < registered.size(); ++i)
        if (registered[i].formType == sfMainform) return static_cast<int>(i);
    return -1;
}

// An unknown mode is never skinned.
bool PopupMenuKindSkinned(int menuMode, unsigned skinControls) {
    switch (menuMode) {
    case mmContextMenu: return skinControls & Bit(xcPopupMenu);
    case mmBarOrOwnerDrawn: return skinControls & (Bit(xcMainMenu) | Bit(xcMenuItem));
    case mmSystemMenu: return skinControls & Bit(xcSystemMenu);
    default: return false;
    }
}

} // namespace qm
