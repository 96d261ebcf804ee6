/*
 * Tests the path checks applied to download destinations and to queued file paths, each of which
 * answers with a DestinationFault, None when accepted. It also tests ContainingFolder, which names
 * the folder a destination lands in.
 */
#include <gtest/gtest.h>

#include "upgrader/safe_destination.h"

namespace qm {
namespace {

// A destination is a relative path that may open with one folder token such as %current%; absolute
// drive paths are accepted too. A second token later on, or ".." climbing above the start, gives
// Escapes, while ".." that stays inside is fine. A separator right after the token, a leading
// backslash, a drive without a backslash or a doubled separator gives Rooted. Device names match
// in any case and with extensions, including the escaped-byte forms after COM and LPT, but COM10
// and console do not.
TEST(SafeDestination, CheckDestination) {
    using F = DestinationFault;
    struct Row {
        const char* destination;
        F expected;
    };
    const Row rows[] = {
        {"", F::None},
        {"%current%app.exe", F::None},
        {"%CURRENT%sub\\extra.dat", F::None},
        {"%current%sub\\", F::None},
        {"%temp%notes.txt", F::None},
        {"%fonts%Font.ttf", F::None},
        {"sub\\data.bin", F::None},
        {"sub\\..\\data.bin", F::None},
        {"C:\\Tools\\x.dll", F::None},
        {"d:/Tools/x.dll", F::None},
        {"x", F::None},
        {"%current%..\\evil.exe", F::Escapes},
        {"%current%sub\\..\\..\\evil.exe", F::Escapes},
        {"%current%sub/../../evil.exe", F::Escapes},
        {"..\\evil.exe", F::Escapes},
        {"C:\\..\\x", F::Escapes},
        {"%current%%windows%evil.exe", F::Escapes},
        {"sub\\%system%evil.dll", F::Escapes},
        {"%current%\\evil.exe", F::Rooted},
        {"%temp%/evil.exe", F::Rooted},
        {"\\Windows\\evil.exe", F::Rooted},
        {"\\\\server\\share\\evil.exe", F::Rooted},
        {"C:evil.exe", F::Rooted},
        {"C:", F::Rooted},
        {"C:\\\\x", F::Rooted},
        {"\\\\.\\PhysicalDrive0", F::DeviceName},
        {"\\\\?\\C:\\x", F::BadCharacter},
        {"%current%app.exe:hidden", F::AlternateStream},
        {"%current%app.exe::$DATA", F::AlternateStream},
        {"sub:stream\\x", F::AlternateStream},
        {"C:\\x:y", F::AlternateStream},
        {"%current%CON", F::DeviceName},
        {"%current%nul.txt", F::DeviceName},
        {"%current%Aux .dat", F::DeviceName},
        {"%current%com1", F::DeviceName},
        {"%current%LPT9.log", F::DeviceName},
        {"%current%COM\xB9", F::DeviceName},
        {"%current%lpt\xC2\xB2.txt", F::DeviceName},
        {"%current%conin$", F::DeviceName},
        {"%current%prn\\x.txt", F::DeviceName},
        {"%current%COM10", F::None},
        {"%current%console.txt", F::None},
        {"%current%app.exe.", F::TrailingDot},
        {"%current%app.exe ", F::TrailingDot},
        {"%current%sub.\\x", F::TrailingDot},
        {"%current%...\\x", F::TrailingDot},
        {"%current%.\\x", F::TrailingDot},
        {"%current%a*b", F::BadCharacter},
        {"%current%a?b", F::BadCharacter},
        {"%current%a\tb", F::BadCharacter},
        {"%current%a|b", F::BadCharacter},
        {"%current%a\"b", F::BadCharacter},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CheckDestination(row.destination), row.expected) << row.destination;
}

// Folder tokens come back in lower case. A relative path with a folder part lands in %current%, a
// bare name lands in %temp%, and a drive path gives its drive root.
TEST(SafeDestination, ContainingFolder) {
    struct Row {
        const char* destination;
        const char* expected;
    };
    const Row rows[] = {
        {"%current%a.exe", "%current%"},
        {"%Windows%a.dll", "%windows%"},
        {"%temp%x", "%temp%"},
        {"sub\\a.dat", "%current%"},
        {"ab", "%temp%"},
        {"D:\\Tools\\a.dll", "D:\\"},
    };
    for (const Row& row : rows) EXPECT_EQ(ContainingFolder(row.destination), row.expected) << row.destination;
}

// Queued paths must be absolute, either a drive followed by a backslash or a server and share, and
// must use backslashes only. A forward slash is therefore BadCharacter and a bare file name is
// Rooted. The other faults follow the destination rules, and a "\\.\" device prefix is DeviceName.
TEST(SafeDestination, CheckQueuedPath) {
    using F = DestinationFault;
    struct Row {
        const char* path;
        F expected;
    };
    const Row rows[] = {
        {"C:\\Q\\quill.exe", F::None},
        {"C:\\Q\\sub\\b.dat", F::None},
        {"\\\\srv\\share\\Q\\a.txt", F::None},
        {"C:\\Q\\..\\evil.exe", F::Escapes},
        {"C:\\Q\\sub\\..\\..\\b.dat", F::Escapes},
        {"C:\\Q\\sub/b.dat", F::BadCharacter},
        {"C:\\Q\\notes.txt:hidden", F::AlternateStream},
        {"C:\\Q\\CON", F::DeviceName},
        {"C:\\Q\\com1.txt", F::DeviceName},
        {"\\\\.\\C:\\Q\\a", F::DeviceName},
        {"\\\\?\\C:\\Q\\a", F::BadCharacter}, // the "?" alone refuses it
        {"C:\\Q\\a.", F::TrailingDot},
        {"C:\\Q \\a", F::TrailingDot},
        {"C:\\\\a", F::Rooted},
        {"C:a", F::Rooted},
        {"\\a", F::Rooted},
        {"a.txt", F::Rooted},
        {"\\\\srv", F::Rooted},
        {"\\\\srv\\\\a", F::Rooted},
        {"C:\\Q\\a?b", F::BadCharacter},
        {"\\\\%v\\C:\\c\\,s", F::AlternateStream},
        {"\\\\sr\\..\\sha.t\\kaQRxt", F::Escapes},
    };
    for (const Row& row : rows) EXPECT_EQ(CheckQueuedPath(row.path), row.expected) << row.path;
}

} // namespace
} // namespace qm
