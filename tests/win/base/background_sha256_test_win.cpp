#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <string>

#include "base/background_sha256_win.h"
#include "base/cng_win.h"

namespace qm {
namespace {

int ThreadsOfThisProcess() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
    CloseHandle(snapshot);
    return count;
}

std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// Whatever the pieces (smaller than one slot, exactly one, more than the
// whole ring at once), the digest is the system's of the whole.
TEST(BackgroundSha256, MatchesTheWholeForAnyPieces) {
    struct Row { const char* context; size_t size; size_t piece; };
    const Row rows[] = {
        {"nothing", 0, 1},
        {"one byte", 1, 1},
        {"below a slot", 65535, 65535},
        {"one slot", 65536, 65536},
        {"one slot and a byte", 65537, 65537},
        {"small pieces over many slots", 300000, 4096},
        {"odd pieces", 1000003, 9973},
        {"one piece larger than the whole ring", 3 * 1024 * 1024 + 5, 3 * 1024 * 1024 + 5},
        {"pieces of the engine's largest common block", 2 * 1024 * 1024, 65536},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        const std::string bytes = Pattern(r.size);
        Sha256Digest expected{}, digest{};
        ASSERT_TRUE(Sha256Of(bytes.data(), bytes.size(), expected));
        BackgroundSha256 hasher;
        for (size_t at = 0; at < bytes.size(); at += r.piece)
            ASSERT_TRUE(hasher.Add(bytes.data() + at, std::min(r.piece, bytes.size() - at)));
        ASSERT_TRUE(hasher.Finish(digest));
        EXPECT_EQ(digest, expected);
    }
}

TEST(BackgroundSha256, SpentAfterFinish) {
    BackgroundSha256 hasher;
    Sha256Digest digest{};
    ASSERT_TRUE(hasher.Add("abc", 3));
    ASSERT_TRUE(hasher.Finish(digest));
    EXPECT_FALSE(hasher.Add("abc", 3));
    EXPECT_FALSE(hasher.Finish(digest));
}

// A run that breaks off never finishes its hasher: it ends with its owner,
// whatever is still queued, and takes its thread with it.
TEST(BackgroundSha256, EndsWithItsOwnerWithoutFinishing) {
    const std::string bytes = Pattern(1024 * 1024);
    const int before = ThreadsOfThisProcess();
    for (int i = 0; i < 20; ++i) {
        BackgroundSha256 hasher;
        ASSERT_TRUE(hasher.Add(bytes.data(), bytes.size()));
    }
    EXPECT_EQ(ThreadsOfThisProcess(), before);
}

} // namespace
} // namespace qm
