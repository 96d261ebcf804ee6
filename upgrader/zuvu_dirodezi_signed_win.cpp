// Signed releases and safe destinations: the info file's signature is checked
// before any of its values is read, a release names only destinations that
// stay where they say, and in signed mode every file is checked against its
// signed size and hash before it counts as downloaded.
#include <windows.h>

#include "base/cng_win.h"
#include "base/folders.h"
#include "base/registry_win.h"
#include "base/text_win.h"
#include "upgrader/safe_destination.h"
#include "upgrader/signed_release.h"
#include "upgrader/texts.h"
#include "upgrader/zuvu_dirodezi_win.h"

namespace qm {
namespace {

constexpr char kAcceptedValue[] = "NewestAcceptedVersion";

// Where the newest version this user accepted is kept, per product.
std::string AcceptedKey(const std::string& product) { return "Software\\" + product + "\\Upgrader"; }

bool SignatureMatches(const std::string& text, const std::string& signatureText, const std::string& keysText) {
    const auto keys = ParsePublicKeys(keysText);
    const auto signature = ParseSignatureFile(signatureText);
    Sha256Digest digest{};
    if (!keys || !signature || !Sha256Of(text.data(), text.size(), digest)) return false;
    for (const EcdsaP256PublicKey& key : *keys)
        if (VerifyEcdsaP256(key, digest, *signature)) return true;
    return false;
}

// The destination's own check, then the platform's reading of the expanded
// path against its folder's.
bool DestinationIsSafe(const std::string& destination) {
    if (destination.empty()) return true;
    if (CheckDestination(destination) != DestinationFault::None) return false;
    return ResolvesInside(ExpandFolderVariables(destination, true),
                          ExpandFolderVariables(ContainingFolder(destination), false));
}

} // namespace

bool TauZuvuDirodezi::SignedMode() const {
    const auto keys = ParsePublicKeys(publicKeys_);
    // A setting that is no list of keys trusts nothing, and still asks for signatures.
    return !keys || !keys->empty();
}

bool TauZuvuDirodezi::TakeVerifiedText(std::string& text) {
    if (!SignedMode()) return true;
    if (!awaitingSignature_) {
        unverifiedInfo_ = std::move(text);
        awaitingSignature_ = true;
        SetURL(infoFileURL_ + ".sig");
        SetOutputFileName("");
        // The info file's run is over (its bytes are in text): as between
        // two release files, the engine is freed for the next one.
        ReleaseOutput();
        if (!Transfer(false)) SignatureFetchFailed();
        return false;
    }
    awaitingSignature_ = false;
    const std::string signatureText = std::move(text);
    text = std::move(unverifiedInfo_);
    if (SignatureMatches(text, signatureText, publicKeys_)) return true;
    RefuseRelease(GetText(txNotVerified));
    return false;
}

bool TauZuvuDirodezi::SignatureFetchFailed() {
    if (!awaitingSignature_) return false;
    awaitingSignature_ = false;
    unverifiedInfo_.clear();
    RefuseRelease(GetText(txNotVerified));
    return true;
}

void TauZuvuDirodezi::RefuseRelease(const std::string& message) {
    updateAvailable_ = false;
    downloadList_.Clear();
    Signal(WaitFor::Check);
    OnNoUpdateAvailable(this);
    ShowMessageText(message, MB_ICONERROR);
}

bool TauZuvuDirodezi::ReleaseIsAcceptable(const std::string& text, const std::vector<std::string>& fileNumbers) {
    for (int i = 0; i < downloadList_.Count(); ++i) {
        const std::string destination = downloadList_.ValueOf(i);
        if (!DestinationIsSafe(destination)) {
            RefuseRelease(FormatText(txUnsafeDestination, {destination}));
            return false;
        }
    }
    signedFiles_.clear();
    if (!SignedMode()) return true;
    const std::string accepted =
        ReadRegString(HKEY_CURRENT_USER, AcceptedKey(productName_), kAcceptedValue, nullptr);
    if (CheckSignedRelease(text, productName_, fileNumbers, versionControl_, accepted) != SignedReleaseFault::None) {
        RefuseRelease(GetText(txNotVerified));
        return false;
    }
    for (const std::string& number : fileNumbers) {
        const SignedFileFacts facts = *SignedFactsOf(text, number);
        signedFiles_.push_back({facts.size, facts.sha256});
    }
    announcedVersion_ = AnnouncedVersion(text, versionControl_);
    return true;
}

void TauZuvuDirodezi::RememberAcceptedRelease() {
    if (!SignedMode()) return;
    RegKey key;
    if (!OpenRegKey(key, HKEY_CURRENT_USER, AcceptedKey(productName_), true, KEY_SET_VALUE)) return;
    const std::wstring value = Widen(announcedVersion_);
    RegSetValueExW(key.Get(), Widen(kAcceptedValue).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

std::vector<std::optional<Sha256Digest>> TauZuvuDirodezi::SignedHashes() const {
    std::vector<std::optional<Sha256Digest>> hashes;
    for (const SignedFile& file : signedFiles_) hashes.emplace_back(file.sha256);
    return hashes;
}

int64_t TauZuvuDirodezi::SignedSizeLimit() const {
    if (!SignedMode() || static_cast<size_t>(fileIndex_) >= signedFiles_.size()) return -1;
    return signedFiles_[static_cast<size_t>(fileIndex_)].size;
}

bool TauZuvuDirodezi::SignedSizeAllows(int64_t contentLength) const {
    if (!SignedMode() || static_cast<size_t>(fileIndex_) >= signedFiles_.size()) return true;
    return contentLength <= signedFiles_[static_cast<size_t>(fileIndex_)].size;
}

bool TauZuvuDirodezi::CurrentFileIsSigned() {
    if (!SignedMode()) return true;
    if (static_cast<size_t>(fileIndex_) >= signedFiles_.size()) return false;
    const SignedFile& expected = signedFiles_[static_cast<size_t>(fileIndex_)];
    // Hashed by the engine as it arrived (after the part a resumed file
    // kept); read back only when the engine could not hash it whole.
    int64_t size = BytesTransferred() + ResumeStart();
    Sha256Digest digest{};
    if (!BodyDigest(digest) && !Sha256OfFile(currentFile_, size, digest)) return false;
    return size == expected.size && digest == expected.sha256;
}

} // namespace qm
