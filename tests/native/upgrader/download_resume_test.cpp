/*
 * Tests the pure rules behind resuming interrupted downloads. A failed attempt waits a doubling
 * delay, and retries continue while fewer than the clamped retry count have been made. Partial
 * data is kept in a resume folder under a name made from each file's SHA-256. Only names matching
 * one of the release's hashes belong to it. The size already held, compared with the signed size,
 * decides between starting fresh, resuming, and verifying.
 */
#include <gtest/gtest.h>

#include "upgrader/download_resume.h"

namespace qm {
namespace {

// Gives the digest a distinct first byte, so that two digests differ and the hex name is easy to
// write out by hand.
Sha256Digest DigestOf(uint8_t first, uint8_t rest) {
    Sha256Digest d{};
    d.fill(rest);
    d[0] = first;
    return d;
}

TEST(DownloadResume, RetryDelays) {
    struct Row { const char* context; int attempt; int want; };
    // The delay is 500 ms times 2^(attempt − 1), capped at 8000. The fifth attempt gives 500 × 16
    // = 8000. Attempts of 0 or below give 0, and a huge attempt must still come out at the cap.
    const Row rows[] = {
        {"no retry yet", 0, 0},
        {"a negative attempt", -3, 0},
        {"the first retry", 1, 500},
        {"doubled", 2, 1000},
        {"doubled again", 3, 2000},
        {"the fifth reaches the top", 5, 8000},
        {"held at the top", 6, 8000},
        {"far beyond: no overflow", 100000, 8000},
    };
    for (const Row& r : rows) EXPECT_EQ(RetryDelayMs(r.attempt), r.want) << r.context;
}

TEST(DownloadResume, WhetherToRetry) {
    struct Row { const char* context; int made; int count; bool want; };
    // A retry happens only while both values are non-negative and fewer retries have been made
    // than the count allows.
    const Row rows[] = {
        {"RetryCount 0 asks at once", 0, 0, false},
        {"the first of three", 0, 3, true},
        {"the last of three", 2, 3, true},
        {"all three made", 3, 3, false},
        {"a negative count is none", 0, -1, false},
        {"a negative number made", -1, 3, false},
    };
    for (const Row& r : rows) EXPECT_EQ(ShouldRetry(r.made, r.count), r.want) << r.context;
}

TEST(DownloadResume, RetryCountSetting) {
    struct Row { const char* context; int64_t value; int want; };
    // Clamps the 64-bit setting into 0..kMaxRetryCount, so values beyond 32 bits cannot wrap into
    // a small count.
    const Row rows[] = {
        {"the default", 3, 3},
        {"none", 0, 0},
        {"negative", -5, 0},
        {"the largest", kMaxRetryCount, kMaxRetryCount},
        {"beyond the largest", int64_t{1} << 40, kMaxRetryCount},
    };
    for (const Row& r : rows) EXPECT_EQ(ClampRetryCount(r.value), r.want) << r.context;
}

TEST(DownloadResume, AreaNames) {
    // The resume folder is the temporary folder, then "Update ", then the program name, then "
    // resume\".
    EXPECT_EQ(ResumeFolder("C:\\Temp\\", "Prog.exe"), "C:\\Temp\\Update Prog.exe resume\\");
    const Sha256Digest d = DigestOf(0xAB, 0x01);
    std::string hex = "ab";
    for (int i = 1; i < 32; ++i) hex += "01";
    // The file name is the folder, then the 32-byte digest as lower-case hex, then ".part". That
    // gives "ab" followed by 31 copies of "01".
    EXPECT_EQ(ResumeFileName("C:\\Temp\\Update Prog.exe resume\\", d),
              "C:\\Temp\\Update Prog.exe resume\\" + hex + ".part");
}

// Names are built with an empty folder, so they match bare file names. The whole name must equal a
// release hash's name, ignoring case, so a prefix, a missing or different extension, or extra
// characters all fail.
TEST(DownloadResume, WhichFilesOfTheAreaBelongToARelease) {
    const Sha256Digest a = DigestOf(0xAB, 0x01), b = DigestOf(0xCD, 0x02);
    const std::string nameA = ResumeFileName("", a);
    struct Row { const char* context; std::string name; bool want; };
    std::string upper = nameA;
    for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    const Row rows[] = {
        {"a hash of the release", nameA, true},
        {"the other hash", ResumeFileName("", b), true},
        {"any case", upper, true},
        {"a hash of no file of the release", ResumeFileName("", DigestOf(0xEF, 0x03)), false},
        {"without its extension", nameA.substr(0, nameA.size() - 5), false},
        {"another extension", nameA.substr(0, nameA.size() - 5) + ".uTMP", false},
        {"a longer name", "x" + nameA, false},
        {"a staged name", "program.exe.ueTMP", false},
        {"empty", "", false},
    };
    for (const Row& r : rows) EXPECT_EQ(IsResumeFileOf(r.name, {a, b}), r.want) << r.context;
    EXPECT_FALSE(IsResumeFileOf(nameA, {})) << "a release without hashes keeps nothing";
}

TEST(DownloadResume, WhatAResumeFileIsGoodFor) {
    struct Row { const char* context; int64_t held; int64_t size; ResumeStep want; };
    // Nothing held, or an empty file, starts fresh, and so does an empty signed file. Less than
    // the signed size resumes, an exact match verifies, and more than the signed size starts
    // fresh. A partial file past 0xFFFFFFFF bytes starts fresh, while a whole file beyond 32 bits
    // still verifies.
    const Row rows[] = {
        {"none", -1, 1000, ResumeStep::Fresh},
        {"empty", 0, 1000, ResumeStep::Fresh},
        {"a part", 400, 1000, ResumeStep::Resume},
        {"all but one byte", 999, 1000, ResumeStep::Resume},
        {"whole", 1000, 1000, ResumeStep::Verify},
        {"longer than signed", 1001, 1000, ResumeStep::Fresh},
        {"an empty signed file", 0, 0, ResumeStep::Fresh},
        {"a part past 32-bit positions", INT64_C(0x100000000), INT64_C(0x200000000), ResumeStep::Fresh},
        {"the last 32-bit position", INT64_C(0xFFFFFFFF), INT64_C(0x200000000), ResumeStep::Resume},
        {"whole beyond 32 bits", INT64_C(0x200000000), INT64_C(0x200000000), ResumeStep::Verify},
    };
    for (const Row& r : rows) EXPECT_EQ(ResumeStepFor(r.held, r.size), r.want) << r.context;
}

} // namespace
} // namespace qm
