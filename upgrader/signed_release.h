#pragma once
// What a signed info file binds beyond the keys every info file has. The
// publisher signs the exact bytes of the info file (ECDSA P-256 over SHA-256);
// the signature lies next to it as the info file's URL + ".sig". The keys
// below are ignored by readers that do not know them:
//   #product=<name>        the product the release is for
//   #sha256<N>=<64 hex>    SHA-256 of the file of "#url<N>" (N as in that key:
//                          "", "0", "1", …; "#sha256=" goes with "#url=")
//   #size<N>=<decimal>     its size in bytes
// The signature file holds the 64 bytes r||s as 128 hex digits; the public
// keys are the 64 bytes X||Y of the curve point, as 128 hex digits each.
// Everything here is pure, so the parsers can be tested and fuzzed natively.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/crypto_types.h"
#include "base/hex_text.h"
#include "upgrader/info_file.h"

namespace qm {

// The largest signed file size accepted: beyond it a "#size" is no size a
// release file can have.
constexpr int64_t kMaxSignedFileSize = int64_t{1} << 40;

std::optional<EcdsaP256Signature> ParseSignatureFile(const std::string& text);

// The keys of the published setting: the current key, then optionally the
// next one, separated by blanks, commas or line breaks. Empty when the text
// holds none; nullopt when some part is no key (the setting is then
// unusable and nothing is trusted).
std::optional<std::vector<EcdsaP256PublicKey>> ParsePublicKeys(const std::string& text);

// The signed facts of one release file.
struct SignedFileFacts {
    Sha256Digest sha256{};
    int64_t size = 0;
};

// The facts of the file of "#url<number>": nullopt when its hash or size is
// missing or malformed.
std::optional<SignedFileFacts> SignedFactsOf(const std::string& text, const std::string& number);

// Why a signed info file is not taken. None: it may be offered.
enum class SignedReleaseFault {
    None,
    WrongProduct,    // "#product" missing or for another product
    MissingFacts,    // a release file without a well-formed hash and size
    NotNewer,        // older than the newest version this user accepted
};

// The checks of a verified info file that come before any offer: the product
// (compared ignoring case), the facts of every release file (numbers as
// CollectDownloadList gives them) and the anti-rollback rule against the
// newest version this user accepted (empty: none yet), by the version kind
// of control. The accepted version itself may come again: it is recorded
// when the user agrees, before its download, which may break off and be
// tried again. The check against the running version stays IsNewerVersion's.
SignedReleaseFault CheckSignedRelease(const std::string& text, const std::string& product,
                                      const std::vector<std::string>& fileNumbers,
                                      TauZuvuDirodeziVersionControl control, const std::string& newestAccepted);

// The version the info file announces in the kind of control: "#version" or
// "#date"; what is kept as the newest accepted one.
std::string AnnouncedVersion(const std::string& text, TauZuvuDirodeziVersionControl control);

} // namespace qm
