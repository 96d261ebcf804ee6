/*
 * Computes retry waits, the retry limit, the names of the resume area and its part files, and what
 * to do with a part of a given size, all from arguments and header constants alone.
 */
#include "upgrader/download_resume.h"

#include <cstdint>

#include "base/hex_text.h"
#include "base/strings.h"
#include "upgrader/helper_protocol.h"

namespace qm {

int RetryDelayMs(int attempt) {
    if (attempt < 1) return 0;
    int delay = kFirstRetryDelayMs;
    // The loop stops once the cap is reached, so large attempts cannot overflow: attempt 1 gives
    // 500, 3 gives 2000, 5 gives 8000, and 9 stays 8000.
    for (int i = 1; i < attempt && delay < kMaxRetryDelayMs; ++i) delay *= 2;
    return delay < kMaxRetryDelayMs ? delay : kMaxRetryDelayMs;
}

bool ShouldRetry(int attemptsMade, int retryCount) { return attemptsMade >= 0 && attemptsMade < retryCount; }

int ClampRetryCount(int64_t value) {
    if (value < 0) return 0;
    return value > kMaxRetryCount ? kMaxRetryCount : static_cast<int>(value);
}

std::string ResumeFolder(const std::string& tempFolder, const std::string& programFileName) {
    return tempFolder + kHelperFilePrefix + programFileName + " resume\\";
}

std::string ResumeFileName(const std::string& resumeFolder, const Sha256Digest& sha256) {
    return resumeFolder + HexText(sha256.data(), sha256.size()) + ".part";
}

bool IsResumeFileOf(const std::string& fileName, const std::vector<Sha256Digest>& hashes) {
    for (const Sha256Digest& hash : hashes)
        if (SameText(fileName, ResumeFileName(std::string(), hash))) return true;
    return false;
}

ResumeStep ResumeStepFor(int64_t held, int64_t signedSize) {
    // Example for a signed size of 1000: held 300 resumes, held 1000 is verified, and held -1, 0
    // or 1200 starts over.
    if (held <= 0 || held > signedSize) return ResumeStep::Fresh;
    if (held == signedSize) return ResumeStep::Verify;
    // The engine's range positions are 32-bit: a part beyond that cannot be
    // asked for from where it stops.
    return held > INT64_C(0xFFFFFFFF) ? ResumeStep::Fresh : ResumeStep::Resume;
}

} // namespace qm
