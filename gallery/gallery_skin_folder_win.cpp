// The gallery's skin from an unpacked folder. The folder is polled on the
// window thread by a timer: a change notification would need a worker and a
// hand-over to this thread for the reload anyway, and a poll also catches
// editors that save by writing a new file and renaming it.
#include "gallery/gallery_skin_folder_win.h"

#include <windows.h>

#include <filesystem>
#include <vector>

#include "framework/timer_win.h"
#include "gallery/gallery_form_win.h"
#include "skin/lzh_encoder.h"
#include "skin/skin_data.h"
#include "skin/skin_folder_files.h"
#include "skin/skin_reader.h"

namespace qm {

namespace {
std::filesystem::path PathOf(const std::string& utf8) { return std::u8string(utf8.begin(), utf8.end()); }

// The folder's stored stream, or nothing when the folder is no skin (yet):
// an editor may be half-way through writing a file.
bool PackFolder(const std::string& folder, std::vector<uint8_t>& packed) {
    std::vector<uint8_t> archive;
    std::string error;
    if (!ReadSkinFolder(PathOf(folder), archive, error)) return false;
    TSkinReader reader;
    if (!reader.LoadArchive(archive)) return false;
    packed = PackLzhStream(archive);
    return true;
}
} // namespace

bool IsSkinFolder(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(PathOf(path), error);
}

bool TGalleryForm::UseSkinFolder(const std::string& folder) {
    // Looked at before the read: a change during the load is seen next time.
    const std::string signature = SkinFolderSignature(PathOf(folder));
    std::vector<uint8_t> packed;
    if (!PackFolder(folder, packed) || !ShowSkinFolder(folder, packed)) {
        UseBuiltinSkin();
        return false;
    }
    folderSignature_ = signature;
    return true;
}

bool TGalleryForm::ShowSkinFolder(const std::string& folder, const std::vector<uint8_t>& packed) {
    TMemoryStream& stream = skin_->SkinStream();
    stream.Clear();
    stream.Write(packed.data(), static_cast<int64_t>(packed.size()));
    stream.SetPosition(0);
    skin_->SetNotReady(true);
    skin_->LoadSkinData();
    skin_->ApplySkin();
    if (skin_->NotReady()) return false;
    // Without a closing separator, so that the menu can name the folder.
    skinFile_ = folder;
    while (skinFile_.size() > 1 && (skinFile_.back() == '\\' || skinFile_.back() == '/')) skinFile_.pop_back();
    usingFile_ = true;
    WatchSkinFolder(folder);
    UpdateSkinItems();
    return true;
}

void TGalleryForm::WatchSkinFolder(const std::string& folder) {
    if (folder.empty()) {
        if (folderWatch_) folderWatch_->SetEnabled(false);
        return;
    }
    if (!folderWatch_) {
        folderWatch_ = new TTimer(this);
        folderWatch_->SetInterval(kSkinFolderPollMs);
        folderWatch_->OnTimer = [this](TObject*) { ReloadChangedSkinFolder(); };
    }
    folderWatch_->SetEnabled(true);
}

void TGalleryForm::ReloadChangedSkinFolder() {
    if (!usingFile_ || !IsSkinFolder(skinFile_)) return;
    const std::string signature = SkinFolderSignature(PathOf(skinFile_));
    if (signature.empty() || signature == folderSignature_) return;
    // A folder that does not read as a skin keeps the skin on screen; the
    // next change (the end of the author's save) is tried again.
    folderSignature_ = signature;
    std::vector<uint8_t> packed;
    if (PackFolder(skinFile_, packed) && !ShowSkinFolder(skinFile_, packed)) UseBuiltinSkin();
}

} // namespace qm
