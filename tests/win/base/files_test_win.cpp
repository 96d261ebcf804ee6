/*
 * Tests the Windows file helpers against real files in the temp folder: setting file times from
 * TDateTime values, 64-bit sizes, forced deletion, attribute mapping, saving a string list's
 * values to a file, and loading a resource into a stream. TempFile creates each file and removes
 * it again, while ReadTimes, AsSystemTime and At turn file times and dates into comparable values.
 * Where Wine on a Unix file system behaves differently, OnWine lets the checks skip or mask what
 * cannot be stored.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "base/file_attributes.h"
#include "base/files.h"
#include "base/folders.h"
#include "base/handles_win.h"
#include "base/text_win.h"
#include "upgrader/util/resources_win.h"
#include "upgrader/util/tau_string_list.h"

namespace qm {
namespace {

// Creates or overwrites a file in the temp folder and deletes it on destruction. Attributes are
// reset to normal in both places so that a read-only or hidden file from a test can still be
// replaced and removed. Creation failures are not reported; later checks show them.
class TempFile {
public:
    explicit TempFile(const std::string& name, const std::string& content = "0123456789")
        : path_(GetTempDir() + name) {
        SetFileAttributesW(Widen(path_).c_str(), FILE_ATTRIBUTE_NORMAL);
        FileHandle file(CreateFileW(Widen(path_).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        // Empty content writes nothing, leaving a zero-length file.
        if (file && !content.empty())
            WriteFile(file.Get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    }
    ~TempFile() {
        SetFileAttributesW(Widen(path_).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(Widen(path_).c_str());
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

struct Times {
    FILETIME created, accessed, written;
};

// Opens with attribute access only and shares read and write, so the times can be read while a
// test holds the file. A missing file fails the expectation and returns zeroed times.
Times ReadTimes(const std::string& path) {
    Times t{};
    FileHandle file(CreateFileW(Widen(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_TRUE(file.Valid());
    GetFileTime(file.Get(), &t.created, &t.accessed, &t.written);
    return t;
}

// FileTimeToSystemTime does no time zone conversion, so the fields show the stored value as it is.
SYSTEMTIME AsSystemTime(const FILETIME& time) {
    SYSTEMTIME s{};
    FileTimeToSystemTime(&time, &s);
    return s;
}

// Date plus a fraction of a day; the Try results are ignored, so an invalid date or time
// contributes 0.
TDateTime At(int y, int mo, int d, int h, int mi, int s) {
    TDateTime date = 0, time = 0;
    TryEncodeDate(y, mo, d, date);
    TryEncodeTime(h, mi, s, 0, time);
    return date + time;
}

// Exact equality of the 100 ns tick counts.
bool SameTime(const FILETIME& a, const FILETIME& b) { return CompareFileTime(&a, &b) == 0; }

// Known differences of Wine on a Unix file system: a creation time cannot be
// stored (it reads back as the last write time), and every regular file
// reports the archive attribute.
bool OnWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

// Per the checks, SetFileTimes takes the creation time, then the last write time, then the access
// time. Times are rounded down to even seconds, so 31 s reads back as 30 and 5 s as 4.
TEST(FilesWin, SetFileTimesStoresTheValueAsWritten) {
    TempFile file("qm-times.bin");
    const Times before = ReadTimes(file.Path());
    ASSERT_TRUE(SetFileTimes(file.Path(), At(2022, 6, 1, 13, 45, 31), At(2021, 12, 24, 8, 0, 5), kKeepFileTime));
    const Times after = ReadTimes(file.Path());
    // No conversion from local time: the file time reads back as the same
    // wall-clock value, in two-second steps.
    const SYSTEMTIME created = AsSystemTime(after.created);
    // On Wine, a creation time equal to the write time means it was not stored, so its fields are
    // not checked.
    if (OnWine() && SameTime(after.created, after.written)) {
        GTEST_LOG_(INFO) << "creation time not stored by this file system";
    } else {
        EXPECT_EQ(created.wYear, 2022);
        EXPECT_EQ(created.wMonth, 6);
        EXPECT_EQ(created.wDay, 1);
        EXPECT_EQ(created.wHour, 13);
        EXPECT_EQ(created.wMinute, 45);
        EXPECT_EQ(created.wSecond, 30);
    }
    const SYSTEMTIME written = AsSystemTime(after.written);
    EXPECT_EQ(written.wYear, 2021);
    EXPECT_EQ(written.wMonth, 12);
    EXPECT_EQ(written.wDay, 24);
    EXPECT_EQ(written.wHour, 8);
    EXPECT_EQ(written.wMinute, 0);
    EXPECT_EQ(written.wSecond, 4) << "two-second steps";
    EXPECT_TRUE(SameTime(after.accessed, before.accessed)) << "-1 keeps the access time";
}

// Times outside the DOS date range of 1980 to 2107 leave both stored times as they were, yet the
// call still returns true.
TEST(FilesWin, SetFileTimesOutsideTheDosRangeKeepsTheTime) {
    TempFile file("qm-times-range.bin");
    ASSERT_TRUE(SetFileTimes(file.Path(), At(2000, 1, 1, 0, 0, 0), At(2000, 1, 1, 0, 0, 0), kKeepFileTime));
    const Times before = ReadTimes(file.Path());
    EXPECT_TRUE(SetFileTimes(file.Path(), At(1970, 1, 1, 0, 0, 0), At(2200, 1, 1, 0, 0, 0), kKeepFileTime));
    const Times after = ReadTimes(file.Path());
    EXPECT_TRUE(SameTime(after.created, before.created));
    EXPECT_TRUE(SameTime(after.written, before.written));
}

// A file that cannot be opened makes SetFileTimes return false.
TEST(FilesWin, SetFileTimesOfAMissingFileFails) {
    EXPECT_FALSE(SetFileTimes(GetTempDir() + "qm-no-such-file.bin", At(2022, 1, 1, 0, 0, 0), kKeepFileTime,
                              kKeepFileTime));
}

// -1 for a missing file is kept distinct from 0 for an empty one.
TEST(FilesWin, GetFileSize64) {
    TempFile file("qm-size.bin", std::string(12345, 'x'));
    EXPECT_EQ(GetFileSize64(file.Path()), 12345);
    TempFile empty("qm-size-empty.bin", "");
    EXPECT_EQ(GetFileSize64(empty.Path()), 0);
    EXPECT_EQ(GetFileSize64(GetTempDir() + "qm-no-such-file.bin"), -1);
    // Opened for attribute access only, so a file open elsewhere still answers.
    FileHandle held(CreateFileW(Widen(file.Path()).c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_EQ(GetFileSize64(file.Path()), 12345);
}

// ForceDeleteFile removes a file even when it is read-only and hidden. On a missing file it
// returns false and leaves GetLastError at ERROR_FILE_NOT_FOUND, and an empty path is refused.
TEST(FilesWin, ForceDeleteFile) {
    TempFile file("qm-force-delete.bin");
    ASSERT_TRUE(SetFileAttributesW(Widen(file.Path()).c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    EXPECT_TRUE(ForceDeleteFile(file.Path())) << "read-only and hidden";
    EXPECT_FALSE(FileExists(file.Path()));
    EXPECT_FALSE(ForceDeleteFile(file.Path()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND)) << "a file that is not there";
    EXPECT_FALSE(ForceDeleteFile(""));
}

// Each row maps a TauFileAttributes set to its FILE_ATTRIBUTE_ flags and applies it. Applying
// replaces the attributes rather than adding to them, since the empty set clears them. Only
// archive, hidden, read-only and system are compared on the file; archive is masked on Wine, where
// every file reports it. Temporary and offline are checked only in the mapping.
TEST(FilesWin, ApplyFileAttributes) {
    TempFile file("qm-attributes.bin");
    struct Row { const char* context; TauFileAttributes set; DWORD platform; };
    const Row rows[] = {
        {"incomplete download", {atrHidden, atrTemporary}, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY},
        {"complete download", {atrArchive, atrHidden, atrTemporary},
         FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY},
        {"read-only", {atrReadOnly}, FILE_ATTRIBUTE_READONLY},
        {"system", {atrSystem, atrArchive}, FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE},
    };
    const DWORD checked = (OnWine() ? 0 : FILE_ATTRIBUTE_ARCHIVE) | FILE_ATTRIBUTE_HIDDEN |
                          FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM;
    for (const Row& r : rows) {
        EXPECT_EQ(PlatformFileAttributes(r.set), r.platform) << r.context;
        ASSERT_TRUE(ApplyFileAttributes(file.Path(), r.set)) << r.context;
        EXPECT_EQ(GetFileAttributesW(Widen(file.Path()).c_str()) & checked, r.platform & checked) << r.context;
    }
    EXPECT_TRUE(ApplyFileAttributes(file.Path(), {}));
    EXPECT_EQ(GetFileAttributesW(Widen(file.Path()).c_str()) & checked, 0u) << "the empty set clears them";
    EXPECT_EQ(PlatformFileAttributes({atrOffline}), static_cast<DWORD>(FILE_ATTRIBUTE_OFFLINE));
    EXPECT_FALSE(ApplyFileAttributes(GetTempDir() + "qm-no-such-file.bin", {atrHidden}));
}

// Reads at most 256 bytes, enough for the files checked here. A file that cannot be opened gives
// "<missing>", so a failed comparison still shows a readable value.
std::string ReadSmallFile(const std::string& path) {
    FileHandle file(CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                nullptr));
    if (!file) return "<missing>";
    char buffer[256];
    DWORD read = 0;
    ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr);
    return std::string(buffer, read);
}

// SaveValuesToFile writes the same CR LF separated values as WriteValues and truncates the longer
// old content. A list without values still reports success, and a folder that does not exist makes
// it fail.
TEST(FilesWin, SaveValuesToFile) {
    TauStringList list;
    for (const char* s : {"a=1", "b", "c=", "d=4"}) list.Add(s);
    TempFile target("qm-values.txt", "old content that is longer");
    ASSERT_TRUE(list.SaveValuesToFile(target.Path()));
    EXPECT_EQ(ReadSmallFile(target.Path()), "1\r\n4\r\n");

    // A list without values leaves the file untouched.
    TauStringList empty;
    empty.Add("b");
    empty.Add("c=");
    ASSERT_TRUE(empty.SaveValuesToFile(target.Path()));
    EXPECT_EQ(ReadSmallFile(target.Path()), "1\r\n4\r\n");

    EXPECT_FALSE(list.SaveValuesToFile(GetTempDir() + "qm-no-such-dir\\values.txt"));
}

TEST(FilesWin, LoadResourceToStream) {
    // The block of string resources that holds ids 41008 to 41023.
    const wchar_t* block = MAKEINTRESOURCEW(41008 / 16 + 1);
    TMemoryStream stream;
    // Type 6 is the standard string resource type. A null stream and an unknown resource name both
    // make the call fail.
    ASSERT_TRUE(LoadResourceToStream(GetModuleHandleW(nullptr), block, MAKEINTRESOURCEW(6), &stream));
    EXPECT_GT(stream.Size(), 0);
    EXPECT_FALSE(LoadResourceToStream(GetModuleHandleW(nullptr), block, MAKEINTRESOURCEW(6), nullptr));
    EXPECT_FALSE(LoadResourceToStream(GetModuleHandleW(nullptr), L"NO_SUCH_RESOURCE", MAKEINTRESOURCEW(10), &stream));
}

} // namespace
} // namespace qm
