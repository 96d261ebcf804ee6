/*
 * Saves the list's non-empty values to a file on Windows. WriteValues calls the open callback only
 * at the first value, so the file is created, replacing any earlier one, only when there is
 * something to write. A failure to create or write the file becomes an exception, and that
 * exception becomes a false result.
 */
#include <windows.h>

#include <optional>

#include "base/handles_win.h"
#include "base/text_win.h"
#include "upgrader/util/tau_string_list.h"

namespace qm {
namespace {

// Appends to an open file; a failed write raises like any stream.
class FileWriteStream : public TStream {
public:
    explicit FileWriteStream(HANDLE file) : file_(file) {}
    int64_t Read(void*, int64_t) override { return 0; }
    // Returns the count WriteFile reports, or 0 when there is nothing to write or the call fails,
    // so the caller sees a short write.
    int64_t Write(const void* buffer, int64_t count) override {
        DWORD written = 0;
        if (count <= 0 || !WriteFile(file_, buffer, static_cast<DWORD>(count), &written, nullptr)) return 0;
        return written;
    }
    int64_t Seek(int64_t, SeekOrigin) override { return 0; }
    int64_t Size() const override { return 0; }
    void SetSize(int64_t) override {}

private:
    HANDLE file_;
};

} // namespace

bool TauStringList::SaveValuesToFile(const std::string& fileName) const {
    // Declared before the stream, so the stream is destroyed first and the handle is closed last,
    // when the function returns.
    FileHandle file;
    // Stays empty until the file exists; the stream outlives the callback for the rest of
    // WriteValues.
    std::optional<FileWriteStream> stream;
    try {
        WriteValues([&]() -> TStream& {
            file.Reset(CreateFileW(Widen(fileName).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
            if (!file) throw EStreamError("Cannot create file " + fileName);
            stream.emplace(file.Get());
            return *stream;
        });
    } catch (const Exception&) {
        return false;
    }
    return true;
}

} // namespace qm
