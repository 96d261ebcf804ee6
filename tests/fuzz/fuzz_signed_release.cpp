// The signature and hash lines of info files as any server could send them,
// and the signature file and key setting texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "upgrader/signed_release.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)qm::ParseSignatureFile(text);
    if (const auto keys = qm::ParsePublicKeys(text))
        for (const auto& key : *keys)
            if (qm::HexText(key.data(), key.size()).size() != 128) __builtin_trap();

    qm::TauStringList list;
    std::vector<std::string> numbers;
    qm::CollectDownloadList(text, list, &numbers);
    if (numbers.size() != static_cast<size_t>(list.Count())) __builtin_trap();
    for (const std::string& number : numbers)
        if (const auto facts = qm::SignedFactsOf(text, number))
            if (facts->size < 0 || facts->size > qm::kMaxSignedFileSize) __builtin_trap();
    const size_t half = size / 2;
    for (auto control : {qm::byNumber, qm::byDate})
        (void)qm::CheckSignedRelease(text, std::string(text, 0, half), numbers, control, std::string(text, half));
    return 0;
}
