#pragma once
// The gallery's main window: an MDI frame with a menu bar, a context menu,
// child windows of every border kind, a right-to-left window and a message
// box, under the skin given on the command line or the built-in one.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/form_win.h"
#include "gallery/window_kinds_win.h"

namespace qm {

class TImageList;
class TMenuItem;
class TPopupMenu;
class TSkinData;
class TTimer;

class TGalleryForm : public TForm {
    QM_CLASS_INFO
public:
    // skinFile: a stored skin file or an unpacked skin folder to show first;
    // empty: the built-in skin.
    TGalleryForm(TComponent* owner, const std::string& skinFile);

    TPopupMenu* ContextMenu() const { return context_; }
    bool WordWrap() const;
    int MemoFontHeight() const { return memoFontHeight_; }

private:
    // gallery_menus_win.cpp
    void BuildMainMenu();
    void BuildContextMenu();
    void AddKindItems(TMenuItem& parent, bool floating);
    void BuildSkinMenu(TMenuItem& parent);

    // gallery_actions_win.cpp
    void NewWindow(GalleryKind kind, bool floating);
    void ShowRightToLeftWindow();
    // systemControls: the page of windows made with CreateWindowEx.
    void ShowControlsWindow(bool systemControls);
    void ShowAbout();
    void SendToFocus(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void CloseAllChildren();
    void CloseContextWindow();
    void ApplyMemoLook();
    void SetMemoFontHeight(int height);

    // gallery_skin_win.cpp
    void CreateSkinData();
    void UseBuiltinSkin();
    bool UseSkinFile(const std::string& file);
    void OpenSkinFile();
    void NextSkin();
    void SetSkinned(bool on);
    void UpdateSkinItems();
    // gallery_skin_folder_win.cpp
    bool UseSkinFolder(const std::string& folder);
    bool ShowSkinFolder(const std::string& folder, const std::vector<uint8_t>& packed);
    void WatchSkinFolder(const std::string& folder);
    void ReloadChangedSkinFolder();

    TImageList* images_ = nullptr;
    TPopupMenu* context_ = nullptr;
    TSkinData* skin_ = nullptr;
    TMenuItem* wordWrapItem_ = nullptr;
    TMenuItem* contextWrapItem_ = nullptr;
    TMenuItem* skinnedItem_ = nullptr;
    TMenuItem* builtinItem_ = nullptr;
    TMenuItem* fileItem_ = nullptr;
    std::string skinFile_;
    TTimer* folderWatch_ = nullptr;
    std::string folderSignature_;
    bool usingFile_ = false;
    int memoFontHeight_ = -11;
    int windowsOpened_ = 0;
};

} // namespace qm
