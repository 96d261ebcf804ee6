/*
 * Turns the texts that a signed release carries into typed values, and checks an already verified
 * info file before anything is offered. The signature and key texts become fixed-size byte arrays,
 * and each release file's hash and size are read from the numbered keys. CheckSignedRelease
 * combines the product check, SignedFactsOf for each listed file and AnnouncedVersion for the
 * rollback rule. Every function depends only on its arguments.
 */
#include "upgrader/signed_release.h"

#include "base/strings.h"

namespace qm {
namespace {

// A non-empty run of decimal digits up to kMaxSignedFileSize.
std::optional<int64_t> ParseSize(const std::string& text) {
    // Thirteen digits hold 2^40 (1099511627776), and the cap keeps value * 10 from ever
    // overflowing int64_t.
    if (text.empty() || text.size() > 13) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // Example: "1099511627777" parses but is one above the cap, so it is refused.
    if (value > kMaxSignedFileSize) return std::nullopt;
    return value;
}

} // namespace

std::optional<EcdsaP256Signature> ParseSignatureFile(const std::string& text) {
    EcdsaP256Signature signature{};
    // Any ParseHexBytes failure makes the whole file unusable.
    if (!ParseHexBytes(text, signature.data(), signature.size())) return std::nullopt;
    return signature;
}

std::optional<std::vector<EcdsaP256PublicKey>> ParsePublicKeys(const std::string& text) {
    std::vector<EcdsaP256PublicKey> keys;
    size_t p = 0;
    while (p < text.size()) {
        const auto separates = [](char c) { return IsHexBlank(c) || c == ','; };
        while (p < text.size() && separates(text[p])) ++p;
        size_t q = p;
        while (q < text.size() && !separates(text[q])) ++q;
        // After the separators are skipped, q equals p only at the end of the text, so trailing
        // blanks or commas end the loop, and an empty text gives an empty list.
        if (q == p) break;
        EcdsaP256PublicKey key{};
        // One malformed key rejects the whole setting rather than just being skipped.
        if (!ParseHexBytes(text.substr(p, q - p), key.data(), key.size())) return std::nullopt;
        keys.push_back(key);
        p = q;
    }
    return keys;
}

std::optional<SignedFileFacts> SignedFactsOf(const std::string& text, const std::string& number) {
    SignedFileFacts facts;
    // The keys are built by appending the number, so number "1" reads "#sha2561" and "#size1", and
    // "" reads "#sha256" and "#size".
    if (!ParseHexBytes(GetInfoValue(text, "#sha256" + number, false), facts.sha256.data(), facts.sha256.size()))
        return std::nullopt;
    const std::optional<int64_t> size = ParseSize(GetInfoValue(text, "#size" + number, false));
    if (!size) return std::nullopt;
    facts.size = *size;
    return facts;
}

std::string AnnouncedVersion(const std::string& text, TauZuvuDirodeziVersionControl control) {
    return GetInfoValue(text, control == byNumber ? "#version" : "#date", false);
}

SignedReleaseFault CheckSignedRelease(const std::string& text, const std::string& product,
                                      const std::vector<std::string>& fileNumbers,
                                      TauZuvuDirodeziVersionControl control, const std::string& newestAccepted) {
    const std::string signedProduct = GetInfoValue(text, "#product", false);
    // An empty "#product" is refused even when the expected product is empty too.
    if (signedProduct.empty() || !SameText(signedProduct, product)) return SignedReleaseFault::WrongProduct;
    // A single file without facts refuses the release; an empty list passes this step.
    for (const std::string& number : fileNumbers)
        if (!SignedFactsOf(text, number)) return SignedReleaseFault::MissingFacts;
    const std::string announced = AnnouncedVersion(text, control);
    if (control == byNumber) {
        // Only a strictly older version is refused, so the accepted version itself passes again.
        if (!newestAccepted.empty() && CompareVersions(announced, newestAccepted) < 0)
            return SignedReleaseFault::NotNewer;
    } else {
        // A signed date that is no date can never be shown to be newer.
        const TDateTime none = -1e9;  // before any date TryEncodeDate makes
        const TDateTime date = ParseVersionDate(announced, none);
        // This refusal applies even when no version has been accepted yet.
        if (date == none) return SignedReleaseFault::NotNewer;
        // An unreadable stored date parses to the sentinel, so any real announced date passes.
        if (!newestAccepted.empty() && date < ParseVersionDate(newestAccepted, none))
            return SignedReleaseFault::NotNewer;
    }
    return SignedReleaseFault::None;
}

} // namespace qm
