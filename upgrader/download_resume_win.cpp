#include <windows.h>

#include <algorithm>

#include "base/cng_win.h"
#include "base/files.h"
#include "base/folders.h"
#include "base/handles_win.h"
#include "base/strings.h"
#include "base/text_win.h"
#include "upgrader/download_resume.h"
#include "upgrader/helper_protocol.h"

namespace qm {
namespace {

struct FoundFile {
    std::string path;
    int64_t size;
};

// The files in folder and in its folders down to depth levels below whose
// size is that of one of files; links are not followed. The listing tells
// the sizes: no other file is opened.
void CollectFilesOfSignedSize(const std::string& folder, int depth, const std::vector<SignedFileFacts>& files,
                              std::vector<FoundFile>& found) {
    WIN32_FIND_DATAW entry{};
    FindHandle find(FindFirstFileW(Widen(folder + "*").c_str(), &entry));
    if (!find) return;
    do {
        const std::string name = Narrow(entry.cFileName);
        if (name == "." || name == ".." || (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (depth > 0) CollectFilesOfSignedSize(folder + name + "\\", depth - 1, files, found);
            continue;
        }
        const int64_t size = (static_cast<int64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
        if (std::any_of(files.begin(), files.end(), [size](const SignedFileFacts& f) { return f.size == size; }))
            found.push_back({folder + name, size});
    } while (FindNextFileW(find.Get(), &entry));
}

// The one signed file of that size; null when several have it.
const SignedFileFacts* OnlyFileOfSize(const std::vector<SignedFileFacts>& files, int64_t size) {
    const SignedFileFacts* only = nullptr;
    for (const SignedFileFacts& f : files) {
        if (f.size != size) continue;
        if (only && only->sha256 != f.sha256) return nullptr;
        only = &f;
    }
    return only;
}

// A whole file that an earlier run staged and that can be one of files (by
// its size, and by its hash where the size is not enough) becomes that
// file's resume file.
void KeepEarlierRunFiles(const std::string& area, const std::vector<SignedFileFacts>& files) {
    std::vector<FoundFile> staged;
    // <runs>\<run>\<name> and <runs>\<run>\queued\<key>\<name>.
    CollectFilesOfSignedSize(RunsFolder(GetTempDir(), ProgramFileName()), 3, files, staged);
    for (const FoundFile& file : staged) {
        // The size names one file, and nothing is held for it yet: moved
        // unread, since the file is hashed whole before it is taken anyway.
        const SignedFileFacts* only = OnlyFileOfSize(files, file.size);
        if (only &&
            MoveFileExW(Widen(file.path).c_str(), Widen(ResumeFileName(area, only->sha256)).c_str(), 0) != FALSE)
            continue;
        int64_t hashed = 0;
        Sha256Digest digest{};
        if (!Sha256OfFile(file.path, hashed, digest)) continue;
        for (const SignedFileFacts& f : files) {
            if (f.size != hashed || f.sha256 != digest) continue;
            MoveFileExW(Widen(file.path).c_str(), Widen(ResumeFileName(area, digest)).c_str(),
                        MOVEFILE_REPLACE_EXISTING);
            break;
        }
    }
}

} // namespace

std::string PrepareResumeArea(const std::vector<SignedFileFacts>& files) {
    const std::string folder = ResumeFolder(GetTempDir(), ProgramFileName());
    CreateDirectoryW(Widen(folder).c_str(), nullptr);
    if (!DirectoryExists(folder)) return {};
    std::vector<Sha256Digest> hashes;
    for (const SignedFileFacts& f : files) hashes.push_back(f.sha256);
    // Only files named for a hash are ever read from here; the rest goes.
    for (const std::string& name : FileNamesIn(folder))
        if (!IsResumeFileOf(name, hashes)) ForceDeleteFile(folder + name);
    KeepEarlierRunFiles(folder, files);
    return folder;
}

void ClearResumeArea() { DeleteFolderTree(ResumeFolder(GetTempDir(), ProgramFileName())); }

bool StageResumedFile(const std::string& from, const std::string& to) {
    return MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

} // namespace qm
