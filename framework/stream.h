#pragma once
// Byte streams: the abstract stream and an in-memory one.
#include <cstdint>
#include <vector>

#include "framework/persistent.h"

namespace qm {

enum class SeekOrigin { Begin, Current, End };

class TStream : public TObject {
public:
    virtual int64_t Read(void* buffer, int64_t count) = 0;
    virtual int64_t Write(const void* buffer, int64_t count) = 0;
    virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;
    virtual int64_t Size() const = 0;
    virtual void SetSize(int64_t size) = 0;

    int64_t Position() { return Seek(0, SeekOrigin::Current); }
    void SetPosition(int64_t pos) { Seek(pos, SeekOrigin::Begin); }
    // Like Read and Write, but a short transfer raises EReadError / EStreamError.
    void ReadBuffer(void* buffer, int64_t count);
    void WriteBuffer(const void* buffer, int64_t count);
    // Copies count bytes from source's position; count 0 copies all of source
    // from its start. Returns the bytes copied.
    int64_t CopyFrom(TStream& source, int64_t count);
    Bytes ReadAll();
};

class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(Bytes data) : data_(std::move(data)) {}

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Size() const override { return static_cast<int64_t>(data_.size()); }
    void SetSize(int64_t size) override;
    void Clear();

    const Bytes& Data() const { return data_; }
    const uint8_t* Memory() const { return data_.data(); }
    // Reserves room so that writes up to size do not reallocate.
    void Reserve(int64_t size) { data_.reserve(static_cast<size_t>(size)); }

private:
    Bytes data_;
    int64_t pos_ = 0;
};

} // namespace qm
