// The helper checks each file again before it installs it: a file whose
// queued hash no longer matches, or whose destination the platform reads as
// another path, stays where it is; a queue without hashes installs as before.
#include <gtest/gtest.h>

#include "base/cng_win.h"
#include "base/text_win.h"
#include "tests/win/upgrader/helper_test_support_win.h"
#include "upgrader/helper_protocol.h"

namespace qm::helper_test {
namespace {

constexpr DWORD kRunTimeout = 30000;

std::string HashLine(const std::string& bytes) {
    Sha256Digest digest{};
    EXPECT_TRUE(Sha256Of(bytes.data(), bytes.size(), digest));
    return QueueHashLine(digest) + "\r\n";
}

TEST(HelperHash, OnlyFilesThatAreStillTheOnesDownloadedAreInstalled) {
    enum class Change { None, Data, Program };
    struct Row {
        const char* context;
        bool dataHash, programHash; // the queue names the file's hash
        Change change;              // changed after the download
        std::string dataHashLine;   // instead of the right one, when not empty
        bool dataInstalled, programInstalled;
    };
    const Row rows[] = {
        {"a queue without hashes", false, false, Change::None, "", true, true},
        {"hashes that match", true, true, Change::None, "", true, true},
        {"a data file changed after its download", true, true, Change::Data, "", false, true},
        {"a changed data file without its hash in the queue", false, true, Change::Data, "", true, true},
        {"the program changed after its download", true, true, Change::Program, "", true, false},
        {"a malformed hash", true, false, Change::None, "#sha256=12345\r\n", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.context);
        Sandbox box;
        Upgrade up;
        if (!PrepareUpgrade(box, HelperExe(), up)) GTEST_SKIP() << "the helper or the stand-in program is not built";
        std::string queue = up.dataFile + "\r\n";
        if (row.dataHash) queue += row.dataHashLine.empty() ? HashLine(kNewData) : row.dataHashLine;
        if (row.programHash) queue += std::string(kQueueStagedPrefix) + "fake.exe.ueTMP\r\n" + HashLine(up.newProgram);
        ASSERT_TRUE(WriteBytes(QueueFileName(box.Temp()), queue));
        if (row.change == Change::Data) ASSERT_TRUE(WriteBytes(up.dataFile + ".uTMP", "changed data"));
        if (row.change == Change::Program)
            ASSERT_TRUE(WriteBytes(box.Temp() + "fake.exe.ueTMP", up.newProgram + "appended"));
        ASSERT_EQ(WaitExit(Start(HelperCommand(up)), kRunTimeout), 0u) << "the helper did not finish";
        EXPECT_EQ(ReadBytes(up.dataFile),
                  row.dataInstalled ? (row.change == Change::Data ? "changed data" : kNewData) : kOldData);
        EXPECT_EQ(ReadBytes(up.program) == up.newProgram, row.programInstalled);
        if (row.programInstalled) EXPECT_EQ(WaitForLines(up.log, 1, 10000).size(), 1u) << "the program restarted";
    }
}

// A destination written so that the platform reads another path than the
// text (a ".." inside, a trailing dot, a stream) is not installed even when
// its file is there: the program checked the text, not the other path.
TEST(HelperHash, ADestinationThatResolvesElsewhereIsNotInstalled) {
    struct Row {
        const char* context;
        std::string tail; // after the program folder
    };
    const Row rows[] = {
        {"climbs back into its folder", "data\\..\\data\\a.txt"},
        {"ends in a dot", "data\\a.txt."},
        {"a doubled separator", "data\\\\a.txt"},
        {"an alternate stream", "data\\a.txt:hidden"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.context);
        Sandbox box;
        Upgrade up;
        if (!PrepareUpgrade(box, HelperExe(), up)) GTEST_SKIP() << "the helper or the stand-in program is not built";
        const std::string destination = box.Prog() + row.tail;
        // Where the older form stages it; the platform may well read it as
        // the data file's staged name.
        WriteBytes(destination + ".uTMP", "not meant");
        ASSERT_TRUE(WriteBytes(QueueFileName(box.Temp()), destination + "\r\n"));
        ASSERT_EQ(WaitExit(Start(HelperCommand(up)), kRunTimeout), 0u) << "the helper did not finish";
        EXPECT_EQ(ReadBytes(up.dataFile), kOldData);
        EXPECT_EQ(ReadBytes(up.program), up.newProgram) << "the program still goes in";
    }
}

} // namespace
} // namespace qm::helper_test
