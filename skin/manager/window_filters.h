#pragma once
// The skin manager's decisions about windows, apart from the platform: which
// window may be given a frame skin, which skin data it gets, and which popup
// menus are skinned. The manager gathers the facts of a window and asks here.
#include <cstdint>
#include <string>
#include <vector>

#include "skin/skin_data.h"

namespace qm {

// A form whose Tag has this value is never skinned, whatever DisableTag says.
constexpr int kNeverSkinTag = 99;
// DS_SETFOREGROUND: a standard dialog with it is left alone.
constexpr uint32_t kSetForegroundDialogStyle = 0x200;

// What the manager read of a window that it may skin.
struct WindowFacts {
    std::string className;
    uint32_t style = 0;
    bool child = false;     // WS_CHILD
    bool mdiChild = false;  // WS_EX_MDICHILD
    std::string parentClassName;
    bool answersSkinQuery = false;  // CM_SKINQUERY answered 1
    bool tracked = false;           // a form skin exists for it already
    bool hasForm = false;           // an application form object is behind it
    int formTag = 0;
    bool ownModule = false;  // GWL_HINSTANCE is the module the manager serves
    bool emptyRect = false;  // the window rectangle has no area
};

// The manager's state and the default skin data's settings that the tests
// depend on.
struct WindowFilterSettings {
    bool enabled = false;
    bool scanning = false;  // the SkinAll scan runs (children are allowed)
    bool hasDefaultSkinData = false;
    unsigned defaultOptions = 0;  // the default skin data's Options
};

// Why a window is not skinned; wfAccept when every test passed.
enum WindowFilterVerdict {
    wfAccept,
    wfNotEnabled,
    wfAlreadySkinned,   // answers CM_SKINQUERY or is tracked
    wfChildWindow,      // a child that is no MDI child (outside a scan)
    wfForeignWindow,    // no form object, not our module, not "#32770"
    wfEmptyRect,        // no area and no MDI child
    wfNeverSkinTag,     // its form has Tag 99
    wfExcludedClass,    // one of the classes that are never skinned
    wfClassFilter,      // refused by the class filter (before FormSkinFilter)
};

// Steps 1 to 8 of the tests, in their order, and the class filter of step 9
// without the skin data's FormSkinFilter (which the manager applies last; it
// may overturn wfClassFilter and wfAccept alike).
WindowFilterVerdict FilterWindow(const WindowFacts& window, const WindowFilterSettings& settings);

// The class filter of step 9 alone: true when the class may be skinned.
bool ClassFilterAllows(const std::string& className, uint32_t style, bool hasDefaultSkinData,
                       unsigned defaultOptions);

// What PickSkinData reads of each registered skin data, in registration order.
struct SkinDataFacts {
    TSkinFormType formType = sfMainform;
    bool ownsWindow = false;  // its owner form's window is the window asked about
};

// The index of the skin data a window gets, -1 when none is registered.
int PickSkinDataIndex(const std::vector<SkinDataFacts>& registered, const std::string& className);
// The index of the default skin data: the first sfMainform one, -1 for none.
int DefaultSkinDataIndex(const std::vector<SkinDataFacts>& registered);

// The kinds of popup menu that may open (the manager's MenuMode).
enum TMenuMode { mmContextMenu = 0, mmBarOrOwnerDrawn = 1, mmSystemMenu = 2 };
// Whether SkinControls allow skinning a popup menu of that kind.
bool PopupMenuKindSkinned(int menuMode, unsigned skinControls);

} // namespace qm
