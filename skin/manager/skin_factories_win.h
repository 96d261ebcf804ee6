#pragma once
// What the skin manager needs of the objects it creates per window, and the
// registration through which the parts above it (the form frames, the popup
// menus) tell it how to make them. The manager knows these interfaces only;
// without a registered factory it leaves such windows in the standard look.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

namespace qm {

class TBitmap;
class TForm;
class TSkinData;

// The life of a form skin (its skin state).
enum FormSkinState {
    fsCreated = 0,      // attached, not started yet
    fsRunning = 1,
    fsReapplying = 3,   // a new skin is being applied
    fsDestroying = 4,   // the window is being destroyed
    fsFirstResize = 5,  // the first resize after the start runs
    fsFinished = 6,     // dead: the window is gone, the manager frees it
};

// One skinned top-level window (the form frame skin).
class FormSkin {
public:
    virtual ~FormSkin() = default;

    // Attaches to the window with the skin data; form is the framework form
    // behind the window, null for a foreign window such as a standard dialog.
    // The manager posts CM_SKINSTART to the window afterwards.
    virtual void Attach(TSkinData& data, TForm* form) = 0;
    // Gives the window its standard look back (styles, size, region, menu,
    // procedure); the manager frees the object afterwards.
    virtual void Unskin() = 0;
    // Re-reads the skin objects of its skin data (a new skin was loaded) and
    // applies them; RepaintFrame draws the frame anew.
    virtual void ReloadSkin() = 0;
    virtual void RepaintFrame() = 0;

    virtual HWND Window() const = 0;
    // The module the window belongs to (GWL_HINSTANCE as at creation).
    virtual HMODULE Module() const = 0;
    virtual TSkinData* SkinData() const = 0;
    virtual FormSkinState SkinState() const = 0;
    // A window of the MDI child kind (WS_EX_MDICHILD).
    virtual bool IsMdiChild() const = 0;

    // A size grip ("ScrollBar" with SBS_SIZEGRIP) was created on the window.
    virtual void AdoptSizeGrip(HWND grip) = 0;
    // The MDI parent's active child was maximized or restored.
    virtual void MdiMaximizedChanged(bool maximized) = 0;
    // A child window is being created somewhere inside the window (called
    // from the creation hook, before the child has handled any message).
    virtual void ControlCreated(HWND control) = 0;
};

// One skinned popup-menu window (class "#32768").
class PopupMenuSkin {
public:
    virtual ~PopupMenuSkin() = default;

    // Subclasses the window and paints it from the skin data from now on.
    virtual void Attach(HWND window, TSkinData& data) = 0;
    // Restores the window (also done by the object itself on WM_DESTROY).
    virtual void Detach() = 0;

    virtual HWND Window() const = 0;
    // Set when the popup was opened from the menu bar, and by the owner-drawn
    // items as they draw.
    virtual bool Marked() const = 0;
    virtual void SetMarked(bool marked) = 0;
    // The menu the popup shows, once known (BindPopupMenu).
    virtual HMENU Menu() const = 0;
    virtual void SetMenu(HMENU menu) = 0;
    // The window-sized background picture, null while there is none.
    virtual const TBitmap* Picture() const = 0;
};

// Makes the form skin for a window the manager decided to skin; className
// is the window's class name as the manager read it.
using FormSkinFactory =
    std::function<std::unique_ptr<FormSkin>(HWND window, HMODULE module, const std::string& className)>;
using PopupMenuSkinFactory = std::function<std::unique_ptr<PopupMenuSkin>()>;

// Set once at start-up by the part that provides the class (a later call
// replaces the earlier factory; an empty one switches that kind off).
void RegisterFormSkinFactory(FormSkinFactory factory);
void RegisterPopupMenuSkinFactory(PopupMenuSkinFactory factory);
const FormSkinFactory& RegisteredFormSkinFactory();
const PopupMenuSkinFactory& RegisteredPopupMenuSkinFactory();

} // namespace qm
