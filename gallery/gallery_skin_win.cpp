// The gallery's skin: the built-in LunaMetallic, a stored skin file or an
// unpacked skin folder, switched, turned off and on again from the menu.
#include <windows.h>
#include <commdlg.h>

#include "framework/menus_win.h"
#include "base/text_win.h"
#include "gallery/controls_forms_win.h"
#include "gallery/gallery_form_win.h"
#include "gallery/gallery_skin_folder_win.h"
#include "skin/skin_data.h"
#include "skin/skin_folder.h"

namespace qm {
namespace {

// The built-in skin's packed bytes, as the skin store keeps them.
bool LoadBuiltinSkinBytes(TMemoryStream& stream) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, L"LUNAMETALLIC", MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return false;
    stream.Clear();
    stream.Write(bytes, SizeofResource(module, found));
    stream.SetPosition(0);
    return true;
}

std::string FileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

void TGalleryForm::CreateSkinData() {
    skin_ = new TSkinData(this);
    skin_->SetName("SkinData1");
    // As a program's form sets it: every window of the process, every menu.
    skin_->SetSkinControls(kDefaultSkinControls | Bit(xcMenuItem));
    // The gallery's own embedded scroller shows that kind of the class map.
    skin_->Skin3rd().Add(kEmbeddedScrollerMapLine);
    skin_->Loaded();
    if (skinFile_.empty() || !UseSkinFile(skinFile_)) UseBuiltinSkin();
    skin_->SetActive(true);
    UpdateSkinItems();
}

void TGalleryForm::UseBuiltinSkin() {
    if (!LoadBuiltinSkinBytes(skin_->SkinStream())) return;
    WatchSkinFolder("");
    skin_->SetNotReady(true);
    skin_->LoadSkinData();
    skin_->ApplySkin();
    usingFile_ = false;
    UpdateSkinItems();
}

bool TGalleryForm::UseSkinFile(const std::string& file) {
    if (file.empty()) return false;
    WatchSkinFolder("");
    if (IsSkinFolder(file)) return UseSkinFolder(file);
    skin_->SetSkinFile(file);
    // A file that is missing or no skin leaves the component not ready:
    // the built-in skin takes its place.
    if (skin_->NotReady()) {
        UseBuiltinSkin();
        return false;
    }
    skinFile_ = file;
    usingFile_ = true;
    UpdateSkinItems();
    return true;
}

void TGalleryForm::OpenSkinFile() {
    wchar_t path[MAX_PATH] = L"";
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = Handle();
    // A file dialog picks no folder: an unpacked skin is opened by its INI file.
    dialog.lpstrFilter = L"Stored skins and unpacked skin folders (*.skin; *.ini)\0*.skin;*.ini\0All files\0*.*\0";
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrTitle = L"Open skin file";
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetOpenFileNameW(&dialog)) return;
    const std::string picked = SkinPathOfPick(Narrow(path));
    if (!UseSkinFile(picked))
        MessageBoxW(Handle(), (L"No skin could be read from " + Widen(picked)).c_str(), L"Skin Gallery",
                    MB_OK | MB_ICONWARNING);
}

void TGalleryForm::NextSkin() {
    // Between the built-in skin and the file; with no file, the built-in
    // skin is loaded again (every window repaints all the same).
    if (!usingFile_ && !skinFile_.empty() && UseSkinFile(skinFile_)) return;
    UseBuiltinSkin();
}

void TGalleryForm::SetSkinned(bool on) {
    skin_->SetActive(on);
    UpdateSkinItems();
}

void TGalleryForm::UpdateSkinItems() {
    if (!skinnedItem_) return;
    skinnedItem_->SetChecked(skin_->Active());
    builtinItem_->SetChecked(!usingFile_);
    fileItem_->SetVisible(!skinFile_.empty());
    fileItem_->SetCaption("Skin &file " + FileNameOf(skinFile_));
    fileItem_->SetChecked(usingFile_);
}

} // namespace qm
