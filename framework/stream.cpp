/*
 * Implements the shared stream helpers on top of the virtual Read, Write, Seek and Size, plus an
 * in-memory stream over a byte vector with its own position. ReadBuffer and WriteBuffer turn a
 * short transfer into an exception, CopyFrom moves data in chunks through them, and ReadAll
 * rereads a stream from its start.
 */
#include "framework/stream.h"

#include <algorithm>
#include <cstring>

#include "framework/exceptions.h"

namespace qm {

void TStream::ReadBuffer(void* buffer, int64_t count) {
    // A zero count never calls Read, so an empty request cannot fail.
    if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
    if (count != 0 && Write(buffer, count) != count) throw EStreamError("Stream write error");
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
    // Zero means the whole source: it is rewound first, so bytes before its current position are
    // copied too.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    // The buffer is at most 64 KiB; a 10-byte copy allocates only 10 bytes.
    std::vector<uint8_t> chunk(static_cast<size_t>(std::min<int64_t>(count, 64 * 1024)));
    int64_t left = count;
    while (left > 0) {
        const int64_t n = std::min<int64_t>(left, static_cast<int64_t>(chunk.size()));
        source.ReadBuffer(chunk.data(), n);
        WriteBuffer(chunk.data(), n);
        left -= n;
    }
    return count;
}

Bytes TStream::ReadAll() {
    SetPosition(0);
    Bytes out(static_cast<size_t>(Size()));
    ReadBuffer(out.data(), static_cast<int64_t>(out.size()));
    return out;
}

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
    if (count <= 0 || pos_ >= Size()) return 0;
    const int64_t n = std::min(count, Size() - pos_);
    std::memcpy(buffer, data_.data() + pos_, static_cast<size_t>(n));
    pos_ += n;
    return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
    if (count <= 0) return 0;
    const int64_t end = pos_ + count;
    // Writing past the end grows the vector, and bytes skipped by an earlier seek beyond the end
    // are zero-filled by resize.
    if (end > Size()) data_.resize(static_cast<size_t>(end));
    std::memcpy(data_.data() + pos_, buffer, static_cast<size_t>(count));
    pos_ = end;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, SeekOrigin origin) {
    int64_t base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? pos_ : Size();
    // Seeking before the start clamps to 0, while a position beyond Size is kept as it is.
    pos_ = std::max<int64_t>(0, base + offset);
    return pos_;
}

void TMemoryStream::SetSize(int64_t size) {
    data_.resize(static_cast<size_t>(std::max<int64_t>(0, size)));
    pos_ = std::min(pos_, Size());
}

void TMemoryStream::Clear() {
    data_.clear();
    pos_ = 0;
}

} // namespace qm
