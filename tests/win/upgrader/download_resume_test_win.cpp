// The resume area on a real disk: what an earlier run staged whole comes
// into it under the name of the signed file it can be, and nothing else does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cng_win.h"
#include "tests/win/upgrader/helper_test_support_win.h"
#include "upgrader/download_queue.h"
#include "upgrader/download_resume.h"

namespace qm::helper_test {
namespace {

SignedFileFacts FactsOf(const std::string& bytes) {
    SignedFileFacts facts;
    Sha256Of(bytes.data(), bytes.size(), facts.sha256);
    facts.size = static_cast<int64_t>(bytes.size());
    return facts;
}

TEST(ResumeAreaOnDisk, TakesInWhatEarlierRunsStagedOfTheRelease) {
    const std::string program(5000, 'p');
    const std::string data(300, 'd');
    const std::string twin(300, 't');  // another signed file of data's size
    struct Held {
        std::string of;     // the signed file whose resume file it is
        std::string bytes;  // what it holds
    };
    struct Row {
        const char* context;
        std::vector<std::string> signedFiles;
        std::vector<std::string> staged;   // whole files in an earlier run's folder
        std::vector<Held> heldBefore;      // in the area before
        std::vector<Held> heldAfter;       // in the area after
    };
    const Row rows[] = {
        {"a file of the release", {program, data}, {program}, {}, {{program, program}}},
        {"every file of the release", {program, data}, {program, data}, {}, {{program, program}, {data, data}}},
        {"no file of a signed size", {program}, {data}, {}, {}},
        // Moved unread: a resume file is checked whole before it is taken.
        {"other bytes of the one file of that size", {program}, {std::string(5000, 'x')}, {},
         {{program, std::string(5000, 'x')}}},
        {"a size that two files have: by the hash", {data, twin}, {twin}, {}, {{twin, twin}}},
        {"a size that two files have, no hash of theirs", {data, twin}, {std::string(300, 'x')}, {}, {}},
        {"a whole file over the part held of it", {program}, {program}, {{program, program.substr(0, 100)}},
         {{program, program}}},
        {"other bytes do not replace a part held", {program}, {std::string(5000, 'x')},
         {{program, program.substr(0, 100)}}, {{program, program.substr(0, 100)}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        ClearResumeArea();
        ClearEarlierRuns();
        std::vector<SignedFileFacts> facts;
        for (const std::string& f : r.signedFiles) facts.push_back(FactsOf(f));
        // Made first, as a run does: the earlier run's files are there already.
        const std::string area = PrepareResumeArea(facts);
        ASSERT_FALSE(area.empty());
        for (const Held& h : r.heldBefore) ASSERT_TRUE(WriteBytes(ResumeFileName(area, FactsOf(h.of).sha256), h.bytes));
        const std::string run = MakeRunFolder();
        ASSERT_FALSE(run.empty());
        for (size_t i = 0; i < r.staged.size(); ++i)
            ASSERT_TRUE(WriteBytes(run + "file" + std::to_string(i) + ".ueTMP", r.staged[i]));

        EXPECT_EQ(PrepareResumeArea(facts), area);
        size_t held = 0;
        for (const std::string& f : r.signedFiles) {
            const std::string name = ResumeFileName(area, FactsOf(f).sha256);
            bool expected = false;
            for (const Held& h : r.heldAfter) {
                if (h.of != f) continue;
                expected = true;
                EXPECT_EQ(ReadBytes(name), h.bytes) << "held for the file of " << f.size() << " bytes";
            }
            if (!expected) EXPECT_FALSE(Exists(name)) << "nothing held for the file of " << f.size() << " bytes";
            held += Exists(name) ? 1 : 0;
        }
        EXPECT_EQ(held, r.heldAfter.size());
    }
    ClearResumeArea();
    ClearEarlierRuns();
}

} // namespace
} // namespace qm::helper_test
