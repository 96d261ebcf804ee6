/*
 * Tests the file stream against real temporary files. A create that fails throws EFCreateError,
 * and its message names the absolute path and adds the system's reason. With its third argument
 * set, the stream opens a hidden read-only file, whether created anew or written over from the
 * start, and the file keeps both attributes afterwards. Seeking, reading and cutting the size act
 * on the file itself.
 */
#include <gtest/gtest.h>

#include "base/text_win.h"
#include "tests/win/http/http_test_support_win.h"
#include "upgrader/http/file_stream_win.h"

namespace qm::test {
namespace {

TEST(FileStream, CannotCreateNamesTheFullPathAndTheReason) {
    const std::string name = TempFileName("no-such-dir") + "\\file.bin";
    try {
        TauFileStream stream(name, true, true);
        FAIL() << "a file in a missing folder was created";
    } catch (const EFCreateError& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.rfind("Cannot create file \"" + name + "\". ", 0), 0u) << message;
        // 23 is the length of the fixed text around the name, Cannot create file with its opening
        // quote plus the closing quote, period and space, so anything longer holds the reason.
        EXPECT_GT(message.size(), name.size() + 23) << "the system's reason follows: " << message;
    }
}

TEST(FileStream, RelativeNamesAreExpandedInTheMessage) {
    try {
        TauFileStream stream("no-such-dir-here\\x.bin", true, false);
        FAIL();
    } catch (const EFCreateError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(":\\"), std::string::npos) << message;
    }
}

TEST(FileStream, UnlockAttributesOpensAHiddenReadOnlyFileAndKeepsItsAttributes) {
    struct Row { const char* context; bool createNew; std::string after; };
    const Row rows[] = {
        {"created anew", true, "new"},
        {"opened as it is: written over from the start", false, "newsting"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        const std::string name = TempFileName("locked.bin");
        WriteFileBytes(name, "existing");
        const std::wstring wide = Widen(name);
        SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
        {
            TauFileStream stream(name, r.createNew, true);
            stream.WriteBuffer("new", 3);
        }
        EXPECT_EQ(ReadFileBytes(name), r.after);
        EXPECT_EQ(KeptAttributes(FileAttributes(name)), DWORD(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
        RemoveFile(name);
    }
}

TEST(FileStream, SeekSizeAndRead) {
    const std::string name = TempFileName("stream.bin");
    {
        TauFileStream s(name, true, false);
        s.WriteBuffer("0123456789", 10);
        EXPECT_EQ(s.Size(), 10);
        EXPECT_EQ(s.Seek(4, SeekOrigin::Begin), 4);
        char buf[3] = {};
        EXPECT_EQ(s.Read(buf, 3), 3);
        EXPECT_EQ(std::string(buf, 3), "456");
        // Cutting the size to 5 moves the position from 7, reached by reading 3 from 4, back to
        // the new end.
        s.SetSize(5);
        EXPECT_EQ(s.Size(), 5);
        EXPECT_EQ(s.Position(), 5);
    }
    EXPECT_EQ(ReadFileBytes(name), "01234");
    RemoveFile(name);
}

} // namespace
} // namespace qm::test
