// Info files as any server could send them: key lookup, the download list
// with its numbering, the version test and the version comparison.
#include <cstddef>
#include <cstdint>
#include <string>

#include "upgrader/info_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* key : {"#version", "#date", "#url", "#message", "#method", ""})
        (void)qm::GetInfoValue(text, key, false);
    (void)qm::GetInfoValue(text, "#message", true);
    (void)qm::UpgradeMethodCode(text);

    qm::TauStringList list;
    qm::CollectDownloadList(text, list);
    for (int i = 0; i < list.Count(); ++i) {
        if (list[i].empty()) __builtin_trap();  // empty values never enter the list
        (void)list.NameOf(i);
        (void)list.ValueOf(i);
    }
    qm::TauStringList small;
    small.SetMaxCount(2);
    qm::CollectDownloadList(text, small);
    if (small.Count() > 2) __builtin_trap();

    const std::string version = qm::GetInfoValue(text, "#version", false);
    const size_t half = size / 2;
    const std::string a(text, 0, half), b(text, half);
    const int8_t ab = qm::CompareVersions(a, b);
    const int8_t ba = qm::CompareVersions(b, a);
    // The comparison is antisymmetric in sign.
    if ((ab > 0) != (ba < 0) || (ab == 0) != (ba == 0)) __builtin_trap();
    if (qm::CompareVersions(a, a) != 0) __builtin_trap();
    (void)qm::SplitVersion(version);

    const qm::TDateTime today = 45000;
    (void)qm::IsNewerVersion(text, qm::byNumber, b, a, today);
    (void)qm::IsNewerVersion(text, qm::byDate, b, a, today);
    const qm::TDateTime date = qm::ParseVersionDate(a, today);
    (void)qm::FormatVersionDate(date);
    return 0;
}
