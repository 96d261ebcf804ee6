#pragma once
// TauFileStream: a stream over a file handle it owns, as the HTTP engine
// writes its output file.
#include <windows.h>

#include <string>

#include "base/handles_win.h"
#include "framework/exceptions.h"
#include "framework/stream.h"

namespace qm {

// "Cannot create file \"%s\". %s"
class EFCreateError : public EStreamError {
    using EStreamError::EStreamError;
};

class TauFileStream : public TStream {
public:
    // Opens (CreateNew: creates or empties) the file for reading and writing,
    // shared for reading only. With UnlockAttributes a hidden or
    // read-only file is opened all the same and gets its attributes back.
    // Raises EFCreateError naming the full path and the system's reason.
    TauFileStream(const std::string& fileName, bool createNew, bool unlockAttributes);

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Size() const override;
    void SetSize(int64_t size) override;

    HANDLE Handle() const { return file_.Get(); }

private:
    FileHandle file_;
};

// The system's message for an error code, without the trailing line end.
std::string SystemErrorMessage(DWORD code);

} // namespace qm
