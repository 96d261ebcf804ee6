#pragma once
// A picture held as the bytes of a device-independent bitmap file; stored in
// descriptions as its binary "Data" property.
#include "framework/persistent.h"

namespace qm {

class TPicture : public TPersistent {
    QM_CLASS_INFO
public:
    bool Empty() const { return data_.empty(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitCount() const { return bitCount_; }
    const Bytes& Data() const { return data_; }
    // Differs after every change of the picture and between any two
    // pictures, so that what is made from the bytes can be kept until then.
    uint64_t Revision() const { return revision_; }
    // Takes the bytes of a BMP file; bytes that are no bitmap leave the picture empty.
    bool LoadFromBytes(const Bytes& bmp);
    void Clear();

    void Assign(const TPersistent* source) override;
    void DefineProperties(std::vector<BinaryProperty>& props) override;

private:
    Bytes data_;
    int width_ = 0;
    int height_ = 0;
    int bitCount_ = 0;
    uint64_t revision_ = NextRevision();

    static uint64_t NextRevision();
};

// Reads the size of a BMP file's image; false when the header is not sound.
bool ReadBitmapHeader(const Bytes& bmp, int& width, int& height, int& bitCount);

} // namespace qm
