#pragma once
// Resuming release files. A file cut off by a lost connection is asked for
// again from where it stopped, after a wait that doubles with each attempt,
// RetryCount times before the cut counts. In signed mode every file is
// written into the program's resume area under the name of its signed hash,
// so a later run (after the program was killed, or a connection that stayed
// lost) can go on with it: the name says which signed file a part belongs
// to, and the final size and hash check says whether it became that file.
// Nothing in the area is ever handed to the helper unchecked; whatever no
// hash of the release on offer names is cleared. Pure.
#include <cstdint>
#include <string>
#include <vector>

#include "base/crypto_types.h"
#include "upgrader/signed_release.h"

namespace qm {

// RetryCount's default: attempts after the first one.
constexpr int kDefaultRetryCount = 3;
// RetryCount's largest value: with the longest wait, about an hour.
constexpr int kMaxRetryCount = 500;
constexpr int kFirstRetryDelayMs = 500;
constexpr int kMaxRetryDelayMs = 8000;

// The wait before retry number attempt (1, 2, ...): kFirstRetryDelayMs,
// doubled for each further attempt, at most kMaxRetryDelayMs; 0 for an
// attempt below 1.
int RetryDelayMs(int attempt);
// Whether a file cut off after attemptsMade retries is asked for once more.
bool ShouldRetry(int attemptsMade, int retryCount);
// RetryCount as set: below 0 is 0, above kMaxRetryCount is that.
int ClampRetryCount(int64_t value);

// The program's resume area: tempFolder + "Update " + programFileName +
// " resume\". Beside the run folders, not in them: the next run clears those.
std::string ResumeFolder(const std::string& tempFolder, const std::string& programFileName);
// The area's file for a signed file: its hash in lower-case hex + ".part".
std::string ResumeFileName(const std::string& resumeFolder, const Sha256Digest& sha256);
// Whether a file name found in the area is the resume file of one of hashes
// (read ignoring case, as the platform's file names are).
bool IsResumeFileOf(const std::string& fileName, const std::vector<Sha256Digest>& hashes);

// What a run does with a resume file of held bytes (-1: none) for a file
// signed with signedSize bytes.
enum class ResumeStep {
    Fresh,   // none, empty, longer than signed, or past what a range can name: from the start
    Resume,  // shorter than signed: ask for the rest from held on
    Verify,  // as long as signed: hashed whole, taken when the hash is right
};
ResumeStep ResumeStepFor(int64_t held, int64_t signedSize);

// Platform side (download_resume_win.cpp). Only for the holder of the
// program's upgrade lock.

// Makes the program's resume area and deletes everything in it that is not
// the resume file of one of files; a file that an earlier run of the program
// staged whole is moved in as the resume file of the one of files it can be
// before the earlier runs are cleared: by its size, unread, where that names
// one file with nothing held for it yet (it is hashed before it is taken),
// otherwise by its size and hash. Returns the area, empty when it cannot be
// made (nothing is resumed then).
std::string PrepareResumeArea(const std::vector<SignedFileFacts>& files);
// Deletes the program's resume area with everything in it.
void ClearResumeArea();
// Puts a file kept in the resume area where the run stages it, replacing
// what is there (the run's own reservation of the name).
bool StageResumedFile(const std::string& from, const std::string& to);

} // namespace qm
